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
  std::string output;  // empty: the input's name with .pdf
  std::string input;   // empty or "-": standard input
};

constexpr double kMinDpi = 30;
constexpr double kMaxDpi = 600;

enum class ParseOutcome { Run, Help, Error };

// On Error, `error` holds a one-line message for stderr.
ParseOutcome parseOptions(const std::vector<std::string>& arguments, Options& options,
                          std::string& error);

std::string helpText();

}  // namespace tvx::preview
