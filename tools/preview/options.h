#pragma once
// The command line of torvenix-preview.
#include <memory>
#include <string>
#include <vector>

#include "tools/preview/paper_stock.h"
#include "tools/preview/text_look.h"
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
  TextLook text = TextLook::Dots;  // --text dots|smooth
  std::shared_ptr<const PaperStock> customPaper;  // --paper WxH, which `stock` then names

  // Label sheets.
  std::string sheet;            // "BRAND PART" of a template, empty: no sheet
  const PaperStock* labels = nullptr;  // the continuous labels the job is cut into
  int start = 1;                // the first label of the first sheet, from 1
  bool fit = true;              // scale a label's ink down into its sheet label
  bool alignmentPage = false;   // draw the alignment page instead of a job
  std::string templateQuery;    // --list-templates: the words to look for
  double feedScale = 1;         // distances down the page scaled by this
  bool strict = false;          // ink off the stock makes the run fail
};

constexpr double kMinDpi = 30;
constexpr double kMaxDpi = 600;

constexpr double kMinFeedPercent = 90;
constexpr double kMaxFeedPercent = 110;

enum class ParseOutcome { Run, Help, Version, ListTemplates, Error };

// On Error, `error` holds a one-line message for stderr.
ParseOutcome parseOptions(const std::vector<std::string>& arguments, Options& options, std::string& error);

// The default output for `input`: its name with .pdf in place of its
// extension, or with "-preview.pdf" when that would be the input itself.
std::string defaultOutputFor(const std::string& input);

// A length such as "0.25in", "6mm" or "-3.5mm" in model units.
bool parseLength(const std::string& text, Units& length);

// A paper size "WxH" with a unit on each length or after both: "229x162mm",
// "9.5inx4.125in", "8.5x11in".
bool parsePaperSize(const std::string& text, Units& width, Units& length);

std::string helpText();

}  // namespace tvx::preview
