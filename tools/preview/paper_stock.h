#pragma once
// The paper the job is printed on. Continuous stock is cut into preview
// pages of a whole number of labels, about the 11 inches of a fan-fold
// form; a sheet or an envelope is one page each. The print origin is where
// the first column of the first line lands when the paper is put in as
// TORVENIX asks (labels lined up under the head, envelopes at the top left).
#include <string>
#include <string_view>
#include <vector>

#include "tools/preview/units.h"

namespace tvx::preview {

enum class StockKind { Sheet, Labels, Envelope };

struct LabelTemplate;

struct PaperStock {
  std::string name;  // as given to --paper
  std::string description;
  StockKind kind;
  Units width;
  Units pageLength;
  Units originX;
  Units originY;
  // Labels only: where the labels sit on the carrier and how far apart.
  Units labelLeft = 0;
  Units labelTop = 0;
  Units labelWidth = 0;
  Units labelHeight = 0;
  Units labelPitch = 0;
  // Label sheets: the labels on the sheet.
  const LabelTemplate* sheet = nullptr;
};

// Narrow-carriage printers print 8 inches (80 pica columns) at most.
constexpr Units kPrintableWidth = 8 * kUnitsPerInch;

const std::vector<PaperStock>& paperStocks();
const PaperStock* stockByName(std::string_view name);

// What the interpreter needs to know of the paper.
struct PageSetup {
  Units pageWidth = 0;
  Units pageLength = 0;
  Units originX = 0;
  Units originY = 0;
  Units printableWidth = kPrintableWidth;
};

PageSetup pageSetupFor(const PaperStock& stock);

// A paper of the user's size: an envelope when it is wider than long (fed
// long edge first, as the envelope stocks are), else a sheet; the print
// origin a quarter inch in from the top-left corner, as on those.
PaperStock customStock(Units width, Units length);

// Paper sizes the preview takes, in model units.
constexpr Units kMinPaperSide = kUnitsPerInch;
constexpr Units kMaxPaperSide = 24 * kUnitsPerInch;

}  // namespace tvx::preview
