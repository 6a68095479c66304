#include "tools/preview/options.h"

#include <getopt.h>

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "tools/preview/output_files.h"
#include "tools/preview/printer_family.h"

namespace tvx::preview {
namespace {

constexpr double kMillimetresPerInch = 25.4;
constexpr double kMaxOffsetInches = 10;  // more than that is off any paper

bool parseDpi(const std::string& text, double& dpi) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < kMinDpi || value > kMaxDpi) return false;
  dpi = value;
  return true;
}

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

enum LongOnly { kPrinter = 256, kPaper, kDpi, kOffset, kNoOutline, kVersion };

constexpr option kLongOptions[] = {
    {"printer", required_argument, nullptr, kPrinter},
    {"paper", required_argument, nullptr, kPaper},
    {"dpi", required_argument, nullptr, kDpi},
    {"offset", required_argument, nullptr, kOffset},
    {"no-outline", no_argument, nullptr, kNoOutline},
    {"output", required_argument, nullptr, 'o'},
    {"help", no_argument, nullptr, 'h'},
    {"version", no_argument, nullptr, kVersion},
    {nullptr, 0, nullptr, 0},
};

}  // namespace

bool parseLength(const std::string& text, Units& length) {
  if (text.size() < 3) return false;
  const std::string unit = text.substr(text.size() - 2);
  const std::string number = text.substr(0, text.size() - 2);
  double value = 0;
  const auto [end, ec] =
      std::from_chars(number.data(), number.data() + number.size(), value, std::chars_format::fixed);
  if (ec != std::errc() || end != number.data() + number.size() || number.empty()) return false;
  double inches = 0;
  if (unit == "in") {
    inches = value;
  } else if (unit == "mm") {
    inches = value / kMillimetresPerInch;
  } else {
    return false;
  }
  if (!(std::abs(inches) <= kMaxOffsetInches)) return false;
  length = static_cast<Units>(std::lround(inches * kUnitsPerInch));
  return true;
}

std::string defaultOutputFor(const std::string& input) {
  const size_t slash = input.find_last_of('/');
  const size_t dot = input.find_last_of('.');
  const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
  const std::string stem = hasExtension ? input.substr(0, dot) : input;
  const std::string output = stem + ".pdf";
  // A capture file that is itself named .pdf keeps its bytes.
  return output == input ? stem + "-preview.pdf" : output;
}

std::string helpText() {
  std::string text =
      "Usage: torvenix-preview [OPTION]... [FILE]\n"
      "Draws the pages that an ESC/P dot-matrix printer would print from what\n"
      "TORVENIX sent to \"LPT1:\" (a capture file such as LPT1.PRN; standard input\n"
      "when FILE is - or missing), at their true size, as PNG images or a PDF.\n"
      "\n"
      "  --printer 9pin|24pin   the printer family (default 24pin)\n"
      "  --paper STOCK          the paper (default sheet):\n";
  for (const PaperStock& stock : paperStocks()) {
    text += "                           ";
    text += stock.name;
    text += std::string(14 - std::string(stock.name).size(), ' ');
    text += stock.description;
    text += "\n";
  }
  text +=
      "  --offset X,Y           move the job X right and Y down on the paper, in\n"
      "                         inches or millimetres: --offset 0.1in,-3mm\n"
      "  --no-outline           leave out the faint outline of the stock, for\n"
      "                         printing the PDF on the stock itself\n"
      "  --dpi N                resolution of PNG images, 30 to 600 (default 180)\n"
      "  -o, --output FILE      FILE.png: one image per page (FILE-1.png ... FILE-9.png,\n"
      "                         FILE-01.png ... for 10 to 99 pages, so that they\n"
      "                         sort); FILE.pdf: one document; -: the PDF on\n"
      "                         standard output. Default: FILE with .pdf\n"
      "  -h, --help             show this help and exit\n"
      "      --version          show the version and exit\n"
      "\n"
      "Commands the preview does not know, or that the input cuts off, are skipped\n"
      "and reported on standard error with their byte offset.\n"
      "Exit status: 0 pages written, 1 input or output failed, 2 bad usage.\n";
  return text;
}

ParseOutcome parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error) {
  options.stock = stockByName("sheet");
  std::vector<std::string> words{"torvenix-preview"};
  words.insert(words.end(), arguments.begin(), arguments.end());
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  argv.push_back(nullptr);
  const int argc = static_cast<int>(words.size());

  optind = 0;  // a fresh scan: GNU getopt starts over and reads the environment again
  opterr = 0;  // the messages below name the mistake in our words
  const std::string shortOptions = ":o:h";
  bool help = false;
  for (int c; (c = getopt_long(argc, argv.data(), shortOptions.c_str(), kLongOptions, nullptr)) != -1;) {
    const std::string value = optarg ? optarg : "";
    switch (c) {
      case kPrinter: {
        const auto family = familyByName(value);
        if (!family) {
          error = "unknown printer '" + value + "' (use 9pin or 24pin)";
          return ParseOutcome::Error;
        }
        options.family = *family;
        break;
      }
      case kPaper:
        options.stock = stockByName(value);
        if (!options.stock) {
          error = "unknown paper '" + value + "' (use " + stockNames() + ")";
          return ParseOutcome::Error;
        }
        break;
      case kDpi:
        if (!parseDpi(value, options.dpi)) {
          error = "bad --dpi '" + value + "' (a whole number from 30 to 600)";
          return ParseOutcome::Error;
        }
        break;
      case kOffset:
        if (!parseOffset(value, options)) {
          error = "bad --offset '" + value + "' (X,Y in inches or millimetres, such as 0.1in,-3mm)";
          return ParseOutcome::Error;
        }
        break;
      case kNoOutline: options.outline = false; break;
      case 'o': options.output = value; break;
      case 'h': help = true; break;
      case kVersion: return help ? ParseOutcome::Help : ParseOutcome::Version;
      case ':':
        error = "option " + std::string(argv[optind - 1]) + " needs a value";
        return ParseOutcome::Error;
      default:
        error = "unknown option " + (optopt > 0 && optopt < 256
                                         ? "-" + std::string(1, static_cast<char>(optopt))
                                         : std::string(argv[optind - 1]));
        return ParseOutcome::Error;
    }
  }
  if (help) return ParseOutcome::Help;
  if (optind < argc) options.input = argv[optind++];
  if (optind < argc) {
    error = "more than one input file: " + options.input + ", " + argv[optind];
    return ParseOutcome::Error;
  }
  const bool fromStdin = options.input.empty() || options.input == "-";
  if (options.output.empty()) {
    if (fromStdin) {
      error = "reading standard input needs -o FILE.png, -o FILE.pdf or -o -";
      return ParseOutcome::Error;
    }
    options.output = defaultOutputFor(options.input);
  }
  if (outputKindOf(options.output) == OutputKind::Unknown) {
    error = "output file " + options.output + " must end in .png or .pdf (or be - for standard output)";
    return ParseOutcome::Error;
  }
  return ParseOutcome::Run;
}

}  // namespace tvx::preview
