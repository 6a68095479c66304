// The options of each kind of `torvenix print`, as tables, and the checks
// that their values pass: the same limits the screens keep on what is typed.
#include <algorithm>
#include <cctype>
#include <functional>
#include <map>

#include "borders/border_catalogue.h"
#include "labels/font_table.h"
#include "platform/cp437.h"
#include "print_command/field_text.h"
#include "print_command/option_table.h"
#include "print_command/print_command.h"

namespace tvx {
namespace {

// Turns the words after `torvenix print` into a checked PrintRequest, a help text or one error
// message. parsePrintCommand picks the parser of the kind named first and joins its option rows to
// the common ones. Once the options are through without an error, it calls the parser's finish
// step, which judges what a single option cannot: operands, combinations, missing values and lines
// from standard input. Handlers and finish steps report through the returned string, where empty
// means accepted. Files and directories named here are not opened; that is left to the run.
constexpr size_t kLabelWidth = 30;          // the label screens' fields
constexpr size_t kReturnAddressWidth = 24;  // the return address's fields
constexpr int kMostCopies = 99;             // the two-digit copies answer
constexpr int kReturnAddressLines = 3;
constexpr char kHalfInchOnEnvelope[] =
    "the one and one-half inch label does not print on envelopes; use --size 1 for any envelope";

// The cast to unsigned char matters: std::tolower is undefined for negative values other than EOF,
// which a plain char above 127 may give.
std::string lowered(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

std::string listed(const std::vector<std::string>& names) {
  std::string text;
  for (const std::string& name : names) text += (text.empty() ? "" : ", ") + name;
  return text;
}

// Accepts one or two digits only, so "07" gives 7, while "", "0", "+5" and "100" are refused. On
// refusal copies keeps its value.
std::string parseCopies(const std::string& value, int& copies) {
  // The length test also protects std::stoi below, which throws on text without digits or on a
  // number too large for an int.
  const bool digits =
      !value.empty() && value.size() <= 2 &&
      std::all_of(value.begin(), value.end(), [](unsigned char c) { return std::isdigit(c); });
  const int count = digits ? std::stoi(value) : 0;
  if (count < 1 || count > kMostCopies) return "'" + value + "' is not a number of copies from 1 to 99";
  copies = count;
  return "";
}

// The match is exact, so "9PIN" is refused, unlike border and font names, which match in any case.
std::string parsePins(const std::string& value, std::optional<PrinterPins>& pins) {
  if (value == "9pin") pins = PrinterPins::kNine;
  else if (value == "24pin") pins = PrinterPins::kTwentyFour;
  else return "'" + value + "' is not a printer: 9pin or 24pin";
  return "";
}

// A border of one of the two menus by its menu name, in any case.
template <size_t N>
std::string parseBorder(const std::string& value, const std::array<int, N>& list, int& borderNumber) {
  // Gathers the names passed over, so that when the loop ends without a match it holds the whole
  // menu except Custom, ready for the message.
  std::vector<std::string> names;
  for (int number : list) {
    // The result of findBorder is used without a check, so each number in a menu list must have an
    // entry in the catalogue.
    const std::string name(findBorder(number)->menuName);
    if (number == kCustomBorderNumber) {
      // Custom gets its own reason instead of the general message, and the continue keeps it out
      // of the names offered.
      if (lowered(value) == lowered(name))
        return "the Custom border is made in the custom border editor and lasts only while torvenix runs";
      continue;
    }
    if (lowered(value) == lowered(name)) {
      borderNumber = number;
      return "";
    }
    names.push_back(name);
  }
  return "'" + value + "' is not a border of this list: " + listed(names);
}

std::vector<OptionRow> commonRows() {
  return {
      {"lpt1", 0, true,
       [](PrintRequest& r, const std::string& v) {
         // An empty target in the request stands for the default LPT1.PRN, so an empty value is
         // refused rather than quietly meaning the default. The handlers return std::string
         // explicitly because a lambda without a declared return type needs the same type at every
         // return.
         if (v.empty()) return std::string("needs a value");
         r.printerTarget = v;
         return std::string();
       }},
      {"dry-run", 0, false,
       [](PrintRequest& r, const std::string&) {
         r.dryRun = true;
         return std::string();
       }},
  };
}

// What a kind reads besides its options: its operands and, for lines given
// on no option, standard input.
struct KindParser {
  // The handlers and finish hold references to the request and to the choices passed to the parser
  // function, so a KindParser must not outlive either.
  std::vector<OptionRow> rows;
  std::function<std::string(PrintRequest&, const std::vector<std::string>& operands,
                            const StandardInput& input)>
      finish;
};

// The lines of --line options or, without them, of standard input; a
// terminal there is not read.
bool givenLines(const std::vector<std::string>& options, const StandardInput& input,
                std::vector<std::string>& lines, std::string& error) {
  // One --line is enough to leave standard input untouched, even `--line ""`, which counts as a
  // given line.
  if (!options.empty()) {
    lines = options;
    return true;
  }
  // Asks for one byte more than the limit, so that text which is too long shows itself as such
  // instead of looking like text that just fits.
  const std::optional<std::string> text = input(kLongestLinesText + 1);
  if (!text) {
    error = "no lines: give them with --line TEXT or on standard input";
    return false;
  }
  // No value here means too much text; empty input that is not a terminal takes this path too and
  // is not the "no lines" case above.
  std::optional<std::vector<std::string>> read = textLines(*text);
  if (!read) {
    error = "standard input holds more than a label's lines";
    return false;
  }
  lines = std::move(*read);
  return true;
}

// Names only the first stray operand; an empty result means there were none.
std::string noOperands(const std::vector<std::string>& operands) {
  return operands.empty() ? "" : "unexpected argument '" + operands.front() + "'";
}

// --- label ---
struct LabelChoices {
  // Holds what the request alone cannot tell finish: the raw lines before they are fitted to the
  // label, and whether an option was given at all. A given `--copies 1`, for instance, must still
  // clash with --envelope.
  std::vector<std::string> lines;
  std::vector<int> fonts;
  bool copiesGiven = false;
  bool envelope = false;
};

std::string parseFont(const std::string& value, std::vector<int>& fonts) {
  const std::vector<FontCommand>& table = fontTable();
  for (size_t i = 0; i < table.size(); ++i) {
    if (lowered(value) != lowered(table[i].menuText)) continue;
    // Fonts are kept as menu positions counted from 1: the table's first entry, index 0, becomes
    // item 1. This is why sorting the numbers later yields the menu's order.
    const int item = static_cast<int>(i) + 1;
    // A font named twice is kept once, so repeats do not use up the limit; only a further
    // different font beyond kMostFonts is refused.
    if (std::find(fonts.begin(), fonts.end(), item) == fonts.end()) fonts.push_back(item);
    if (static_cast<int>(fonts.size()) > kMostFonts) return "too many selections: at most 6 fonts";
    return "";
  }
  return "'" + value + "' is not a font of the font menu: " + listed(fontMenuTexts());
}

KindParser labelParser(LabelChoices& c) {
  KindParser parser;
  parser.rows = {
      {"line", 0, true,
       [&c](PrintRequest&, const std::string& v) {
         c.lines.push_back(v);
         return std::string();
       }},
      {"size", 0, true,
       [](PrintRequest& r, const std::string& v) {
         if (v == "1") r.label.size = LabelSize::ENTRYONE;
         else if (v == "1.5") r.label.size = LabelSize::ENTRYTWO;
         else return "'" + v + "' is not a label size: 1 or 1.5 (inches)";
         return std::string();
       }},
      {"font", 0, true, [&c](PrintRequest&, const std::string& v) { return parseFont(v, c.fonts); }},
      {"copies", 0, true,
       [&c](PrintRequest& r, const std::string& v) {
         c.copiesGiven = true;
         return parseCopies(v, r.label.copies);
       }},
      {"envelope", 0, true,
       [&c](PrintRequest& r, const std::string& v) {
         c.envelope = true;
         if (v == "lower-right") r.label.placement = Placement::kLowerRight;
         else if (v == "top-centre") r.label.placement = Placement::kTopCentre;
         else return "'" + v + "' is not a place on the envelope: lower-right or top-centre";
         return std::string();
       }},
  };
  parser.finish = [&c](PrintRequest& r, const std::vector<std::string>& operands,
                       const StandardInput& input) {
    if (std::string error = noOperands(operands); !error.empty()) return error;
    // Size and envelope are compared here and not in their handlers, so `--envelope lower-right
    // --size 1` and the reverse order are judged alike.
    const bool oneInch = r.label.size == LabelSize::ENTRYONE;
    if (c.envelope && !oneInch) return std::string(kHalfInchOnEnvelope);
    if (c.envelope && c.copiesGiven) return std::string("an envelope is printed once: no --copies");
    std::sort(c.fonts.begin(), c.fonts.end());  // they go out in the menu's order
    r.label.fonts = c.fonts;
    // The size fixes the number of fields, 5 for the one inch label and 8 for the larger, and must
    // be settled before the lines are filled in.
    r.label.lines.assign(oneInch ? 5 : 8, "");
    std::string error;
    std::vector<std::string> lines;
    // The results of both calls need no separate handling, since a failure of either leaves its
    // reason in error, which is returned below.
    if (givenLines(c.lines, input, lines, error))
      fillFields(lines, kLabelWidth, false, "line", r.label.lines, error);
    return error;
  };
  return parser;
}

// --- return-labels ---
struct ReturnChoices {
  std::vector<std::string> lines;
  bool copiesGiven = false;
  bool envelope = false;
};

OptionRow borderRow(int& borderNumber) {
  return {"border", 0, true, [&borderNumber](PrintRequest&, const std::string& v) {
            return parseBorder(v, kStandardBorderList, borderNumber);
          }};
}
// Writes to the same number as --border, as the two menus are two ways to choose one border; if
// both are given, the handler that runs last decides.
OptionRow extraBorderRow(int& borderNumber) {
  return {"extra-border", 0, true, [&borderNumber](PrintRequest&, const std::string& v) {
            return parseBorder(v, kTwentyFourPinBorderList, borderNumber);
          }};
}

KindParser returnLabelsParser(PrintRequest& request, ReturnChoices& c) {
  // Handlers and finish write straight into the request through this reference, so the request
  // must stay in place until finish has run.
  ReturnLabelsRequest& job = request.returnLabels;
  KindParser parser;
  parser.rows = {
      {"line", 0, true,
       [&c](PrintRequest&, const std::string& v) {
         c.lines.push_back(v);
         return std::string();
       }},
      borderRow(job.borderNumber),
      extraBorderRow(job.borderNumber),
      {"printer", 0, true, [&job](PrintRequest&, const std::string& v) { return parsePins(v, job.pins); }},
      {"copies", 0, true,
       [&c, &job](PrintRequest&, const std::string& v) {
         c.copiesGiven = true;
         return parseCopies(v, job.copies);
       }},
      {"envelope", 0, true,
       [&c, &job](PrintRequest&, const std::string& v) {
         c.envelope = true;
         if (v == "upper-left") job.stock = ReturnAddressStock::kEnvelope;
         else if (v == "top-centre") job.stock = ReturnAddressStock::kEnvelopeTopCentre;
         else return "'" + v + "' is not a place on the envelope: upper-left or top-centre";
         return std::string();
       }},
  };
  parser.finish = [&c, &job](PrintRequest&, const std::vector<std::string>& operands,
                             const StandardInput& input) {
    if (std::string error = noOperands(operands); !error.empty()) return error;
    // Required for envelopes as well as labels. The run dereferences pins without testing it, so
    // no return-labels request may get past this point without a value.
    if (!job.pins)
      return std::string("--printer 9pin or 24pin is needed: the labels' line spacing depends on it");
    if (c.envelope && c.copiesGiven) return std::string("an envelope is printed once: no --copies");
    // The lines are fitted in a vector first and copied only on success. job.lines is an array of
    // three, so kReturnAddressLines must not grow beyond its size.
    std::vector<std::string> fields(kReturnAddressLines);
    std::string error;
    std::vector<std::string> lines;
    if (!givenLines(c.lines, input, lines, error)) return error;
    if (!fillFields(lines, kReturnAddressWidth, false, "line", fields, error)) return error;
    std::copy(fields.begin(), fields.end(), job.lines.begin());
    return std::string();
  };
  return parser;
}

// --- envelope ---
KindParser envelopeParser(PrintRequest& request) {
  EnvelopeRequest& job = request.envelope;
  KindParser parser;
  parser.rows = {
      {"from", 0, true,
       [&job](PrintRequest&, const std::string& v) {
         job.returnAddressFile = v;
         return std::string();
       }},
      {"to", 0, true,
       [&job](PrintRequest&, const std::string& v) {
         job.addresseeFile = v;
         return std::string();
       }},
      borderRow(job.borderNumber),
      extraBorderRow(job.borderNumber),
      {"printer", 0, true, [&job](PrintRequest&, const std::string& v) { return parsePins(v, job.pins); }},
  };
  parser.finish = [&job](PrintRequest&, const std::vector<std::string>& operands, const StandardInput&) {
    if (std::string error = noOperands(operands); !error.empty()) return error;
    // An empty `--to ""` is caught here too. --from may be left out: the run then reads no file
    // for the return address and leaves its lines blank.
    if (job.addresseeFile.empty()) return std::string("--to FILE is needed: the addressee");
    return std::string();
  };
  return parser;
}

// --- mailing-list ---
KindParser mailingListParser(PrintRequest& request) {
  MailingListRequest& job = request.mailingList;
  KindParser parser;
  parser.rows = {
      {"all", 0, false,
       [&job](PrintRequest&, const std::string&) {
         job.all = true;
         return std::string();
       }},
      {"from", 0, true,
       [&job](PrintRequest&, const std::string& v) {
         // Converted to CP437 like the operands below, so that the run compares both with the
         // directory's names in the same character set. An empty name is refused because an empty
         // from means starting at the first entry.
         job.from = cp437::fromUtf8(v);
         return v.empty() ? std::string("needs an entry's NAME") : std::string();
       }},
      {"dir", 0, true,
       [](PrintRequest& r, const std::string& v) {
         r.directory = v;
         return v.empty() ? std::string("needs a DIRECTORY") : std::string();
       }},
  };
  parser.finish = [&job](PrintRequest&, const std::vector<std::string>& operands, const StandardInput&) {
    // Exactly one way of choosing is accepted: --all with names would be contradictory, and
    // neither would leave nothing to print.
    if (job.all && !operands.empty()) return std::string("--all prints every entry: name no entries with it");
    if (!job.all && operands.empty()) return std::string("name the entries to print, or give --all");
    // Names are passed on in the order given, repeats included; the run turns them into a set of
    // rows, so each entry prints once and in list order.
    for (const std::string& name : operands) job.names.push_back(cp437::fromUtf8(name));
    return std::string();
  };
  return parser;
}

// --- directory ---
constexpr size_t kDirectoryNameWidth = 24;  // the "Load Dir" name field

// This kind adds no options of its own; rows stays empty and its single operand carries
// everything.
KindParser directoryParser() {
  KindParser parser;
  parser.finish = [](PrintRequest& r, const std::vector<std::string>& operands, const StandardInput&) {
    if (operands.size() != 1) return std::string("name one directory: torvenix print directory PATH");
    std::string error;
    const std::optional<std::string> name = fieldText(operands.front(), kDirectoryNameWidth, error);
    // Two failures meet here: a name that fieldText rejects, with its reason in error, and one
    // that comes out empty, for which the word "empty" is supplied.
    if (!name || name->empty()) return "PATH: " + (error.empty() ? std::string("empty") : error);
    r.directoryName = *name;
    return std::string();
  };
  return parser;
}

// The keys are matched exactly, case included. A new kind needs an entry here, a case in the
// switch of parsePrintCommand and a place in the messages that list the kinds.
const std::map<std::string, PrintKind>& kindNames() {
  static const std::map<std::string, PrintKind> names = {{"label", PrintKind::kLabel},
                                                         {"return-labels", PrintKind::kReturnLabels},
                                                         {"envelope", PrintKind::kEnvelope},
                                                         {"mailing-list", PrintKind::kMailingList},
                                                         {"directory", PrintKind::kDirectory}};
  return names;
}

// Works on its own copy, so the caller's kind name and whatever the options had already filled in
// are returned along with the error.
ParsedPrintCommand failed(ParsedPrintCommand parsed, const std::string& message) {
  parsed.outcome = ParsedPrintCommand::Outcome::kError;
  parsed.text = message;
  return parsed;
}

}  // namespace

// Stands in for standard input with fixed text. Each call starts again at the beginning and
// returns at most the bytes asked for; empty text is still a value, unlike the terminal's answer.
StandardInput textInput(std::string text) {
  return [text = std::move(text)](size_t most) { return std::optional<std::string>(text.substr(0, most)); };
}

// Returns no value whatever the size asked for, which givenLines takes as no lines given.
StandardInput terminalInput() {
  return [](size_t) { return std::optional<std::string>(); };
}

ParsedPrintCommand parsePrintCommand(const std::vector<std::string>& arguments,
                                     const StandardInput& standardInput) {
  ParsedPrintCommand parsed;
  if (arguments.empty())
    return failed(parsed, "print: name what to print: " +
                              std::string("label, return-labels, envelope, mailing-list or directory"));
  const std::string& kindName = arguments.front();
  if (kindName == "--help" || kindName == "-h") {
    parsed.outcome = ParsedPrintCommand::Outcome::kHelp;
    parsed.text = printHelp("");
    return parsed;
  }
  const auto kind = kindNames().find(kindName);
  if (kind == kindNames().end())
    return failed(parsed,
                  "print: '" + kindName +
                      "' is not a kind of job: label, return-labels, envelope, mailing-list or directory");
  parsed.kindName = kindName;
  PrintRequest& request = parsed.request;
  request.kind = kind->second;

  // These must be declared in this scope, not inside the switch: the handlers and finish refer to
  // them and run only after it.
  LabelChoices label;
  ReturnChoices returnLabels;
  KindParser parser;
  switch (request.kind) {
    case PrintKind::kLabel: parser = labelParser(label); break;
    case PrintKind::kReturnLabels: parser = returnLabelsParser(request, returnLabels); break;
    case PrintKind::kEnvelope: parser = envelopeParser(request); break;
    case PrintKind::kMailingList: parser = mailingListParser(request); break;
    case PrintKind::kDirectory: parser = directoryParser(); break;
  }
  std::vector<OptionRow> rows = commonRows();
  rows.insert(rows.end(), parser.rows.begin(), parser.rows.end());
  // Leaves out the kind name, so that it is not taken for an operand.
  const std::vector<std::string> rest(arguments.begin() + 1, arguments.end());
  ParsedArguments options = parseArguments(rest, rows, request);
  // Tested before the error, so a request for help is answered even if an error was noted as well.
  if (options.help) {
    parsed.outcome = ParsedPrintCommand::Outcome::kHelp;
    parsed.text = printHelp(kindName);
    return parsed;
  }
  const std::string prefix = "print " + kindName + ": ";
  if (!options.error.empty()) return failed(parsed, prefix + options.error);
  // Runs only after the options passed, since it relies on their values and may consume standard
  // input; a command with a bad option leaves that input unread.
  if (std::string error = parser.finish(request, options.operands, standardInput); !error.empty())
    return failed(parsed, prefix + error);
  parsed.outcome = ParsedPrintCommand::Outcome::kRun;
  return parsed;
}

}  // namespace tvx
