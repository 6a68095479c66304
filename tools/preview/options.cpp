#include "tools/preview/options.h"

#include <charconv>

#include "tools/preview/output_files.h"
#include "tools/preview/printer_family.h"

namespace tvx::preview {
namespace {

bool parseDpi(const std::string& text, double& dpi) {
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if (value < kMinDpi || value > kMaxDpi) return false;
  dpi = value;
  return true;
}

std::string stockNames() {
  std::string names;
  for (const PaperStock& stock : paperStocks()) {
    if (!names.empty()) names += "|";
    names += stock.name;
  }
  return names;
}

}  // namespace

std::string helpText() {
  std::string text =
      "Usage: torvenix-preview [OPTION]... [FILE]\n"
      "Draws the pages that an ESC/P dot-matrix printer would print from what\n"
      "TORVENIX sent to \"LPT1:\" (a capture file such as LPT1.PRN; standard input\n"
      "when FILE is - or missing).\n"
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
      "  --dpi N                resolution of PNG images, 30 to 600 (default 180)\n"
      "  -o FILE                FILE.png: one image per page (FILE-01.png, ... when\n"
      "                         there is more than one page); FILE.pdf: one document.\n"
      "                         Default: FILE with .pdf\n"
      "  --help                 show this help and exit\n"
      "\n"
      "Commands the preview does not know, or that the input cuts off, are skipped\n"
      "and reported on standard error with their byte offset.\n"
      "Exit status: 0 pages written, 1 input or output failed, 2 bad usage.\n";
  return text;
}

ParseOutcome parseOptions(const std::vector<std::string>& arguments, Options& options,
                          std::string& error) {
  options.stock = stockByName("sheet");
  bool haveInput = false;
  for (size_t i = 0; i < arguments.size(); ++i) {
    const std::string& argument = arguments[i];
    auto value = [&](std::string& out) {
      const size_t eq = argument.find('=');
      if (argument.rfind("--", 0) == 0 && eq != std::string::npos) {
        out = argument.substr(eq + 1);
        return true;
      }
      if (i + 1 >= arguments.size()) {
        error = "option " + argument + " needs a value";
        return false;
      }
      out = arguments[++i];
      return true;
    };
    const std::string name = argument.substr(0, argument.find('='));
    std::string text;
    if (argument == "--help" || argument == "-h") {
      return ParseOutcome::Help;
    } else if (name == "--printer") {
      if (!value(text)) return ParseOutcome::Error;
      const auto family = familyByName(text);
      if (!family) {
        error = "unknown printer '" + text + "' (use 9pin or 24pin)";
        return ParseOutcome::Error;
      }
      options.family = *family;
    } else if (name == "--paper") {
      if (!value(text)) return ParseOutcome::Error;
      options.stock = stockByName(text);
      if (!options.stock) {
        error = "unknown paper '" + text + "' (use " + stockNames() + ")";
        return ParseOutcome::Error;
      }
    } else if (name == "--dpi") {
      if (!value(text)) return ParseOutcome::Error;
      if (!parseDpi(text, options.dpi)) {
        error = "bad --dpi '" + text + "' (a whole number from 30 to 600)";
        return ParseOutcome::Error;
      }
    } else if (argument == "-o" || name == "--output") {
      if (!value(options.output)) return ParseOutcome::Error;
    } else if (argument.size() > 1 && argument[0] == '-') {
      error = "unknown option " + argument;
      return ParseOutcome::Error;
    } else if (haveInput) {
      error = "more than one input file: " + options.input + ", " + argument;
      return ParseOutcome::Error;
    } else {
      options.input = argument;
      haveInput = true;
    }
  }
  const bool fromStdin = options.input.empty() || options.input == "-";
  if (options.output.empty()) {
    if (fromStdin) {
      error = "reading standard input needs -o FILE.png or -o FILE.pdf";
      return ParseOutcome::Error;
    }
    const size_t slash = options.input.find_last_of('/');
    const size_t dot = options.input.find_last_of('.');
    const bool hasExtension = dot != std::string::npos && (slash == std::string::npos || dot > slash);
    options.output = (hasExtension ? options.input.substr(0, dot) : options.input) + ".pdf";
  }
  if (outputKindOf(options.output) == OutputKind::Unknown) {
    error = "output file " + options.output + " must end in .png or .pdf";
    return ParseOutcome::Error;
  }
  return ParseOutcome::Run;
}

}  // namespace tvx::preview
