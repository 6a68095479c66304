/*
 * Turns command-line words into a filled Options, or into one line of text that says what is
 * wrong. Options are applied in the order of a getopt_long scan; only when it has ended are
 * combinations checked, the remaining defaults filled in and the operands taken, since these
 * depend on the whole line. The value parsers accept a text only when all of it was consumed.
 * getopt's global optind carries the end of the scan to the operand step, so two threads must not
 * parse at once. After an error the Options may be partly changed.
 */
#include "tools/preview/options.h"

#include <getopt.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "tools/preview/output_files.h"
#include "tools/preview/printer_family.h"

namespace tvx::preview {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kMaxOffsetInches = 10;  // more than that is off any paper

// The percentage becomes a factor: "99.2" gives 0.992. The fixed format stops at an exponent, so
// "1e2" leaves characters over and is refused.
bool parsePercent(const std::string& text, double& scale) {
  double value = 0;
  const auto [end, ec] =
      std::from_chars(text.data(), text.data() + text.size(), value, std::chars_format::fixed);
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  // Written as a negated range test so that NaN, which from_chars can read from "nan", fails it
  // too.
  if (!(value >= kMinFeedPercent && value <= kMaxFeedPercent)) return false;
  scale = value / 100;
  return true;
}

// Label numbers run from 1 to 1000. `start` is written before its range is tested, so a refused
// "0" still leaves 0 there.
bool parseStart(const std::string& text, int& start) {
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), start);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && start >= 1 &&
         start <= 1000;
}

// Read as a whole number, so "180.5" stops at the point and is refused; `dpi` changes only on
// success. Empty text needs no test of its own, as from_chars reports an error for it.
bool parseDpi(const std::string& text, double& dpi) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < kMinDpi || value > kMaxDpi) return false;
  dpi = value;
  return true;
}

// A number and its unit, "in" or "mm", in inches.
bool inchesOf(const std::string& text, double& inches) {
  if (text.size() < 3) return false;
  const std::string unit = text.substr(text.size() - 2);
  const std::string number = text.substr(0, text.size() - 2);
  double value = 0;
  const auto [end, ec] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != number.data() + number.size() || number.empty()) return false;
  if (unit == "in") {
    inches = value;
  } else if (unit == "mm") {
    inches = value / kMillimetresPerInch;
  } else {
    return false;
  }
  // from_chars also reads "inf" and "nan", so "infin" would get this far as an infinite number of
  // inches.
  return std::isfinite(inches);
}

// Splits at the first comma; another one lands in the second half and makes it fail. "0.1in,-3mm"
// gives 0.1 inch right and about 0.118 inch up, since positive Y is down. offsetX may already be
// set when Y is refused.
bool parseOffset(const std::string& text, Options& options) {
  const size_t comma = text.find(',');
  if (comma == std::string::npos) return false;
  return parseLength(text.substr(0, comma), options.offsetX) &&
         parseLength(text.substr(comma + 1), options.offsetY);
}

std::string stockNames() {
  std::string names;
  for (const PaperStock& stock : paperStocks()) {
    if (!names.empty()) names += "|";
    names += stock.name;
  }
  return names;
}

// These values start at 256 so that they cannot be taken for the characters getopt_long returns:
// the short options, ':' and '?'. unknownOptionName relies on the same border.
enum LongOnly {
  kPrinter = 256,
  kPaper,
  kDpi,
  kOffset,
  kNoOutline,
  kSheet,
  kLabel,
  kStart,
  kNoFit,
  kScaleFeed,
  kAlignmentPage,
  kListTemplates,
  kStrict,
  kText,
};

// With a null flag, getopt_long returns the last field, so --output comes back as 'o' just like -o
// and one case serves both. The all-zero entry ends the table and must stay last. A new option
// needs an entry here and a case in applyOption, or in readOptions if it is only noted.
constexpr option kLongOptions[] = {
    {"printer", required_argument, nullptr, kPrinter},
    {"paper", required_argument, nullptr, kPaper},
    {"dpi", required_argument, nullptr, kDpi},
    {"offset", required_argument, nullptr, kOffset},
    {"no-outline", no_argument, nullptr, kNoOutline},
    {"output", required_argument, nullptr, 'o'},
    {"sheet", required_argument, nullptr, kSheet},
    {"label", required_argument, nullptr, kLabel},
    {"start", required_argument, nullptr, kStart},
    {"no-fit", no_argument, nullptr, kNoFit},
    {"scale-feed", required_argument, nullptr, kScaleFeed},
    {"alignment-page", no_argument, nullptr, kAlignmentPage},
    {"list-templates", no_argument, nullptr, kListTemplates},
    {"strict", no_argument, nullptr, kStrict},
    {"text", required_argument, nullptr, kText},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, 'V'},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

// Both signs are allowed up to 10 inches, and `length` is left alone on failure. The limit is
// tested before rounding, which keeps the value passed to lround bounded.
bool parseLength(const std::string& text, Units& length) {
  double inches = 0;
  if (!inchesOf(text, inches) || !(std::abs(inches) <= kMaxOffsetInches)) return false;
  length = static_cast<Units>(std::lround(inches * kUnitsPerInch));
  return true;
}

// Each side gets its own unit and is read by inchesOf, so units can be mixed. `width` and `length`
// are written before the limits are tested and can hold a refused size when this returns false.
bool parsePaperSize(const std::string& text, Units& width, Units& length) {
  const size_t x = text.find('x');
  if (x == std::string::npos) return false;
  std::string across = text.substr(0, x);
  const std::string down = text.substr(x + 1);
  // "8.5x11in": the unit after both lengths.
  if (!across.empty() && std::isdigit(static_cast<unsigned char>(across.back())) && down.size() > 2) {
    // For "8.5x11in" the last two characters of "11in" make "8.5" into "8.5in"; in "9.5inx4.125in"
    // the first half ends in a letter and is used as it is.
    across += down.substr(down.size() - 2);
  }
  double w = 0, h = 0;
  if (!inchesOf(across, w) || !inchesOf(down, h)) return false;
  width = static_cast<Units>(std::lround(w * kUnitsPerInch));
  length = static_cast<Units>(std::lround(h * kUnitsPerInch));
  return width >= kMinPaperSide && width <= kMaxPaperSide && length >= kMinPaperSide &&
         length <= kMaxPaperSide;
}

// A dot starts an extension only after the last slash: "LPT1.PRN" gives "LPT1.pdf",
// "jobs.old/LPT1" gives "jobs.old/LPT1.pdf", and "a.pdf" gives "a-preview.pdf".
std::string defaultOutputFor(const std::string& input) {
  const size_t slash = input.find_last_of('/');
  const size_t dot = input.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExtension ? input.substr(0, dot) : input;
  const std::string output = stem + ".pdf";
  // A capture file that is itself named .pdf keeps its bytes.
  return output == input ? stem + "-preview.pdf" : output;
}

// The paper list is built from paperStocks(), so a new stock shows up without an edit here; the
// ranges and defaults in the text are typed in and have to be kept equal to the constants and to
// Options.
std::string helpText() {
  std::string text =
      "Usage: torvenix-preview [OPTION]... [FILE]\n"
      "       torvenix-preview --list-templates [WORDS]...\n"
      "       torvenix-preview --alignment-page [--sheet 'BRAND PART' | --paper STOCK] [-o FILE]\n"
      "Draws the pages that an ESC/P dot-matrix printer would print from what\n"
      "TORVENIX sent to \"LPT1:\" (a capture file such as LPT1.PRN; standard input\n"
      "when FILE is - or missing), at their true size, as PNG images or a PDF.\n"
      "\n"
      "  --printer 9pin|24pin   the printer family (default 24pin)\n"
      "  --paper STOCK          the paper (default sheet):\n";
  size_t longest = 0;
  for (const PaperStock& stock : paperStocks()) longest = std::max(longest, stock.name.size());
  for (const PaperStock& stock : paperStocks()) {
    text += "                           ";
    text += stock.name;
    // Pads to two columns past the longest name: with a longest of 9, a name of 5 gets 6 blanks.
    // `longest` is the maximum over the same list, so the subtraction cannot wrap.
    text += std::string(longest + 2 - stock.name.size(), ' ');
    text += stock.description;
    text += "\n";
  }
  text +=
      "                           WxH, such as 229x162mm or 8.5x11in: a sheet of that\n"
      "                           size, or an envelope when it is wider than long\n"
      "  --sheet 'BRAND PART'   put each continuous label onto the next label of a\n"
      "                         label sheet from the gLabels templates: --sheet 'Avery 5160'\n"
      "  --label 1in|1.5in      the continuous labels the job is cut into (default 1in)\n"
      "  --start N              begin at label N of the first sheet (default 1)\n"
      "  --no-fit               keep each label true size where it does not fit its\n"
      "                         sheet label (else it is scaled down into the margin)\n"
      "  --list-templates [WORDS]  list the label sheets matching all WORDS (brand,\n"
      "                         part number, label size in mm or inches), best first\n"
      "  --alignment-page       draw the sheet's (or paper's) labels, corners and\n"
      "                         rulers, to print and lay over the real stock\n"
      "  --offset X,Y           move the job X right and Y down on the paper, in\n"
      "                         inches or millimetres: --offset 0.1in,-3mm\n"
      "  --scale-feed PERCENT   scale distances down the page, 90 to 110, for a\n"
      "                         printer that feeds long (99.2 for 0.8 % long) or short\n"
      "  --strict               fail (status 1) when ink falls off a label or the paper\n"
      "  --no-outline           leave out the faint outline of the stock, for\n"
      "                         printing the PDF on the stock itself\n"
      "  --dpi N                resolution of PNG images, 30 to 600 (default 180)\n"
      "  --text dots|smooth     text in the printer's own dots (default), or in\n"
      "                         smooth fonts, as a laser printer would print it\n"
      "  -o, --output FILE      FILE.png: one image per page (FILE-1.png ... FILE-9.png,\n"
      "                         FILE-01.png ... for 10 to 99 pages, so that they\n"
      "                         sort); FILE.pdf: one document; -: the PDF on\n"
      "                         standard output. Default: FILE with .pdf\n"
      "  -h, --help             show this help and exit\n"
      "  -V, --version          show the version and exit\n"
      "\n"
      "Commands the preview does not know, or that the input cuts off, are skipped\n"
      "and reported on standard error with their byte offset, and so is ink that\n"
      "falls off a label or the paper.\n"
      "Exit status: 0 pages written, 1 input or output failed (or, with --strict,\n"
      "ink off the stock), 2 bad usage.\n";
  return text;
}

namespace {

// Named stocks are tried first, then a size. `stock` is a plain pointer, so for a size it points
// into customPaper, whose shared ownership keeps it valid, in copies of Options too.
bool choosePaper(const std::string& value, Options& options, std::string& error) {
  options.stock = stockByName(value);
  if (options.stock) return true;
  Units width = 0, length = 0;
  if (parsePaperSize(value, width, length)) {
    auto custom = std::make_shared<PaperStock>(customStock(width, length));
    custom->name = value;
    options.customPaper = custom;
    options.stock = custom.get();
    return true;
  }
  error = "unknown paper '" + value + "' (use " + stockNames() + ", or WxH such as 229x162mm, 1 to 24 in)";
  return false;
}

// One option and its value into `options`; false with `error` on a mistake.
bool applyOption(int c, const std::string& value, Options& options, std::string& error) {
  // Cases that can fail set `error` themselves; the default leaves it alone, and readOptions then
  // reports an unknown option if it is empty.
  switch (c) {
    case kPrinter: {
      const auto family = familyByName(value);
      if (family) options.family = *family;
      if (!family) error = "unknown printer '" + value + "' (use 9pin or 24pin)";
      return family.has_value();
    }
    case kPaper: return choosePaper(value, options, error);
    case kDpi:
      if (parseDpi(value, options.dpi)) return true;
      error = "bad --dpi '" + value + "' (a whole number from 30 to 600)";
      return false;
    case kOffset:
      if (parseOffset(value, options)) return true;
      error = "bad --offset '" + value + "' (X,Y in inches or millimetres, such as 0.1in,-3mm)";
      return false;
    case kScaleFeed:
      if (parsePercent(value, options.feedScale)) return true;
      error = "bad --scale-feed '" + value + "' (a percentage from 90 to 110, such as 99.2)";
      return false;
    case kLabel:
      options.labels = value == "1in"     ? stockByName("label-1in")
                       : value == "1.5in" ? stockByName("label-1.5in")
                                          : nullptr;
      if (!options.labels) error = "bad --label '" + value + "' (use 1in or 1.5in)";
      return options.labels != nullptr;
    case kStart:
      if (parseStart(value, options.start)) return true;
      error = "bad --start '" + value + "' (a label number from 1)";
      return false;
    case kSheet: options.sheet = value; return true;
    case kNoOutline: options.outline = false; return true;
    case kNoFit: options.fit = false; return true;
    case kAlignmentPage: options.alignmentPage = true; return true;
    case kStrict: options.strict = true; return true;
    case kText:
      if (value == "dots" || value == "smooth") {
        options.text = value == "dots" ? TextLook::Dots : TextLook::Smooth;
        return true;
      }
      error = "bad --text '" + value + "' (use dots or smooth)";
      return false;
    case 'o': options.output = value; return true;
    default: return false;
  }
}

// What the options ask for that goes together, and the output's name.
bool checkCombination(const Options& options, std::string& error) {
  if (!options.sheet.empty() && options.customPaper) {
    error = "--sheet and --paper " + options.stock->name + " both name the paper; give one";
    return false;
  }
  // Default values stand for "not given", so an explicit --start 1 passes without --sheet. The
  // message names the first of the three that applies, in the order label, start, no-fit.
  if (options.sheet.empty() && (options.labels || options.start != 1 || !options.fit)) {
    error = std::string(options.labels       ? "--label"
                        : options.start != 1 ? "--start"
                                             : "--no-fit") +
            " goes with --sheet 'BRAND PART'";
    return false;
  }
  return true;
}

// The input file and the output's name.
bool takeOperands(const std::vector<std::string>& operands, Options& options, std::string& error) {
  if (!operands.empty()) options.input = operands[0];
  if (operands.size() > 1) {
    error = "more than one input file: " + options.input + ", " + operands[1];
    return false;
  }
  if (options.alignmentPage && !options.input.empty()) {
    error = "--alignment-page reads no input (" + options.input + ")";
    return false;
  }
  const bool fromStdin = options.input.empty() || options.input == "-";
  if (options.output.empty()) {
    // Tested before standard input, because an alignment page has an empty input too and would
    // otherwise be refused for lack of -o.
    if (options.alignmentPage) {
      options.output = "alignment.pdf";
    } else if (fromStdin) {
      error = "reading standard input needs -o FILE.png, -o FILE.pdf or -o -";
      return false;
    } else {
      options.output = defaultOutputFor(options.input);
    }
  }
  if (outputKindOf(options.output) == OutputKind::Unknown) {
    error = "output file " + options.output + " must end in .png or .pdf (or be - for standard output)";
    return false;
  }
  return true;
}

// How getopt's last unknown option was written: "-x" for a short one, the
// word as given for a long one.
std::string unknownOptionName(const char* word) {
  // optopt holds the character of a refused short option, which matters in a group such as -xo,
  // where the word alone would not tell. For an unknown long option getopt_long sets it to 0, so
  // the word is used.
  return optopt > 0 && optopt < 256 ? "-" + std::string(1, static_cast<char>(optopt)) : std::string(word);
}

// The options of the command line, applied to `options` as they come;
// help, version and the template list are only noted. False, with `error`,
// at the first that is wrong.
bool readOptions(int argc, char** argv, Options& options, std::string& error, bool& help, bool& version,
                 bool& list) {
  optind = 0;  // a fresh scan: GNU getopt starts over and reads the environment again
  opterr = 0;  // the messages below name the mistake in our words
  // The leading colon makes getopt_long return ':' for a missing value, which tells it apart from
  // '?' for an unknown option.
  const std::string shortOptions = ":o:hV";
  for (int c; (c = getopt_long(argc, argv, shortOptions.c_str(), kLongOptions, nullptr)) != -1;) {
    const std::string value = optarg ? optarg : "";
    // The scan goes on after these, so a mistake later on the line still wins: --help --dpi 5 is
    // an error, not the help text.
    if (c == 'h' || c == 'V' || c == kListTemplates) {
      (c == 'h' ? help : c == 'V' ? version : list) = true;
      continue;
    }
    if (c == ':') {
      error = "option " + std::string(argv[optind - 1]) + " needs a value";
      return false;
    }
    if (c == '?' || !applyOption(c, value, options, error)) {
      if (error.empty()) error = "unknown option " + unknownOptionName(argv[optind - 1]);
      return false;
    }
  }
  return true;
}

}  // namespace

// Help, version and the template list win in that order when several are given, and they return
// before combinations and operands are checked.
ParseOutcome parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  options.stock = stockByName("sheet");
  std::vector<std::string> words{"torvenix-preview"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  // getopt_long wants writable char pointers. They point into `words`, which must not grow from
  // here on, or they would dangle.
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  bool help = false, version = false, list = false;
  if (!readOptions(argc, argv.data(), options, error, help, version, list)) return ParseOutcome::Error;
  if (help) return ParseOutcome::Help;
  if (version) return ParseOutcome::Version;
  if (list) {
    // All words from optind on are search words, however many there are: the operands Avery and
    // 5160 become "Avery 5160".
    for (int i = optind; i < argc; ++i)
      options.templateQuery += std::string(options.templateQuery.empty() ? "" : " ") + argv[i];
    return ParseOutcome::ListTemplates;
  }
  if (!checkCombination(options, error)) return ParseOutcome::Error;
  // Filled in only after checkCombination, which takes a non-null `labels` for a --label that was
  // given and would refuse a run without --sheet.
  if (!options.labels) options.labels = stockByName("label-1in");
  const std::vector<std::string> operands(argv.begin() + optind, argv.begin() + argc);
  return takeOperands(operands, options, error) ? ParseOutcome::Run : ParseOutcome::Error;
}

}  // namespace tvx::preview
