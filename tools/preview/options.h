#pragma once
// The command line of torvenix-preview.
#include <string>
#include <vector>

#include "tools/preview/paper_stock.h"
#include "tools/preview/units.h"

namespace tvx::preview {

struct Options {
  PrinterFamily family = PrinterFamily::TwentyFourPin;
  const PaperStock* stock = nullptr;  // the plain sheet unless chosen
  double dpi = 180;
  std::string output;  // the input's name with .pdf unless chosen; "-": standard output
  std::string input;   // empty or "-": standard input
  Units offsetX = 0;   // the job moved right on the paper, and down
  Units offsetY = 0;
  bool outline = true;  // draw the stock's outline under the print
};

constexpr double kMinDpi = 30;
constexpr double kMaxDpi = 600;

enum class ParseOutcome { Run, Help, Version, Error };

// On Error, `error` holds a one-line message for stderr.
ParseOutcome parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

// The default output for `input`: its name with .pdf in place of its
// extension, or with "-preview.pdf" when that would be the input itself.
std::string defaultOutputFor(const std::string& input);

// A length such as "0.25in", "6mm" or "-3.5mm" in model units.
bool parseLength(const std::string& text, Units& length);

std::string helpText();

}  // namespace tvx::preview
