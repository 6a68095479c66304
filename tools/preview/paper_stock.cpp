/*
 * Keeps the table of known paper stocks and turns a stock into the measures the interpreter needs.
 * The table is built once and shared by reference, and a lookup by name returns a pointer into it,
 * so callers own nothing. A paper of another size comes back by value and is not added to the
 * table.
 */
#include "tools/preview/paper_stock.h"

namespace tvx::preview {
namespace {

// A fraction of an inch in model units: in(17, 2) is 8 1/2 inches, in(11) is 11.
constexpr Units in(int n, int d = 1) { return inchFraction(n, d); }
// Whole millimetres, to the nearest unit (25.4 mm to the inch).
constexpr Units mm(int n) { return (n * 21600 + 127) / 254; }

// Label carriers are 4 1/2 inches wide with a half-inch tractor strip on
// each side; labels are 3 1/2 inches wide with 1/16 inch between them.
// Built on first use, so that other static objects may look stocks up.
std::vector<PaperStock> makeStocks() {
  // Initializers must follow the field order of PaperStock; label fields left out stay 0. A label
  // page is a whole number of pitches, 11 / 1 = 11 labels or 10 1/2 / 1 1/2 = 7, so no label
  // straddles two pages. Pitch is label height plus gap: 15/16 + 1/16 = 1 inch.
  return {
      {.name = "sheet",
       .description = "plain 8 1/2 x 11 inch sheet",
       .kind = StockKind::Sheet,
       .width = in(17, 2),
       .pageLength = in(11),
       .originX = in(1, 4),
       .originY = in(1, 4)},
      {.name = "letter",
       .description = "US letter sheet, 8 1/2 x 11 inch",
       .kind = StockKind::Sheet,
       .width = in(17, 2),
       .pageLength = in(11),
       .originX = in(1, 4),
       .originY = in(1, 4)},
      {.name = "a4",
       .description = "A4 sheet, 210 x 297 mm",
       .kind = StockKind::Sheet,
       .width = mm(210),
       .pageLength = mm(297),
       .originX = in(1, 4),
       .originY = in(1, 4)},
      {.name = "label-1in",
       .description = "continuous one-inch labels, 3 1/2 x 15/16 inch",
       .kind = StockKind::Labels,
       .width = in(9, 2),
       .pageLength = in(11),
       .originX = in(5, 8),
       .originY = in(1, 16),
       .labelLeft = in(1, 2),
       .labelTop = in(1, 32),
       .labelWidth = in(7, 2),
       .labelHeight = in(15, 16),
       .labelPitch = in(1)},
      {.name = "label-1.5in",
       .description = "continuous one-and-one-half-inch labels, 3 1/2 x 1 7/16 inch",
       .kind = StockKind::Labels,
       .width = in(9, 2),
       .pageLength = in(21, 2),
       .originX = in(5, 8),
       .originY = in(1, 16),
       .labelLeft = in(1, 2),
       .labelTop = in(1, 32),
       .labelWidth = in(7, 2),
       .labelHeight = in(23, 16),
       .labelPitch = in(3, 2)},
      // Envelopes go in with their long edge across the carriage.
      {.name = "envelope-10",
       .description = "#10 envelope, 9 1/2 x 4 1/8 inch",
       .kind = StockKind::Envelope,
       .width = in(19, 2),
       .pageLength = in(33, 8),
       .originX = in(1, 4),
       .originY = in(1, 4)},
      {.name = "dl",
       .description = "DL envelope, 220 x 110 mm",
       .kind = StockKind::Envelope,
       .width = mm(220),
       .pageLength = mm(110),
       .originX = in(1, 4),
       .originY = in(1, 4)},
      {.name = "c5",
       .description = "C5 envelope, 229 x 162 mm",
       .kind = StockKind::Envelope,
       .width = mm(229),
       .pageLength = mm(162),
       .originX = in(1, 4),
       .originY = in(1, 4)},
      {.name = "c6",
       .description = "C6 envelope, 162 x 114 mm",
       .kind = StockKind::Envelope,
       .width = mm(162),
       .pageLength = mm(114),
       .originX = in(1, 4),
       .originY = in(1, 4)},
  };
}

}  // namespace

const std::vector<PaperStock>& paperStocks() {
  static const std::vector<PaperStock> stocks = makeStocks();
  return stocks;
}

// Matches the whole name, case included, and gives null for a name not in the table. The pointer
// stays good until static objects are destroyed, as the table never changes.
const PaperStock* stockByName(std::string_view name) {
  for (const PaperStock& stock : paperStocks()) {
    if (name == stock.name) return &stock;
  }
  return nullptr;
}

PaperStock customStock(Units width, Units length) {
  // Strictly wider, so a square of 5 x 5 inches is a sheet.
  const bool envelope = width > length;
  return {.name = "",
          .description = envelope ? "envelope" : "sheet",
          .kind = envelope ? StockKind::Envelope : StockKind::Sheet,
          .width = width,
          .pageLength = length,
          .originX = in(1, 4),
          .originY = in(1, 4)};
}

PageSetup pageSetupFor(const PaperStock& stock) {
  // Filled by position: the order must match PageSetup, whose fields share one type, so a swap
  // would still compile.
  return {stock.width, stock.pageLength, stock.originX, stock.originY, kPrintableWidth};
}

}  // namespace tvx::preview
