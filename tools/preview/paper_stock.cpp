#include "tools/preview/paper_stock.h"

namespace tvx::preview {
namespace {

constexpr Units in(int n, int d = 1) { return inchFraction(n, d); }
// Whole millimetres, to the nearest unit (25.4 mm to the inch).
constexpr Units mm(int n) { return (n * 21600 + 127) / 254; }

// Label carriers are 4 1/2 inches wide with a half-inch tractor strip on
// each side; labels are 3 1/2 inches wide with 1/16 inch between them.
// Built on first use, so that other static objects may look stocks up.
std::vector<PaperStock> makeStocks() {
  return {
      {"sheet", "plain 8 1/2 x 11 inch sheet", StockKind::Sheet, in(17, 2), in(11), in(1, 4), in(1, 4)},
      {"letter", "US letter sheet, 8 1/2 x 11 inch", StockKind::Sheet, in(17, 2), in(11), in(1, 4), in(1, 4)},
      {"a4", "A4 sheet, 210 x 297 mm", StockKind::Sheet, mm(210), mm(297), in(1, 4), in(1, 4)},
      {"label-1in", "continuous one-inch labels, 3 1/2 x 15/16 inch", StockKind::Labels, in(9, 2), in(11),
       in(5, 8), in(1, 16), in(1, 2), in(1, 32), in(7, 2), in(15, 16), in(1)},
      {"label-1.5in", "continuous one-and-one-half-inch labels, 3 1/2 x 1 7/16 inch", StockKind::Labels,
       in(9, 2), in(21, 2), in(5, 8), in(1, 16), in(1, 2), in(1, 32), in(7, 2), in(23, 16), in(3, 2)},
    // Envelopes go in with their long edge across the carriage.
      {"envelope-10", "#10 envelope, 9 1/2 x 4 1/8 inch", StockKind::Envelope, in(19, 2), in(33, 8), in(1, 4),
       in(1, 4)},
      {"dl", "DL envelope, 220 x 110 mm", StockKind::Envelope, mm(220), mm(110), in(1, 4), in(1, 4)},
      {"c5", "C5 envelope, 229 x 162 mm", StockKind::Envelope, mm(229), mm(162), in(1, 4), in(1, 4)},
      {"c6", "C6 envelope, 162 x 114 mm", StockKind::Envelope, mm(162), mm(114), in(1, 4), in(1, 4)},
  };
}

}  // namespace

const std::vector<PaperStock>& paperStocks() {
  static const std::vector<PaperStock> stocks = makeStocks();
  return stocks;
}

const PaperStock* stockByName(std::string_view name) {
  for (const PaperStock& stock : paperStocks()) {
    if (name == stock.name) return &stock;
  }
  return nullptr;
}

PaperStock customStock(Units width, Units length) {
  const bool envelope = width > length;
  PaperStock stock{"",       "",      envelope ? StockKind::Envelope : StockKind::Sheet, width, length,
                   in(1, 4), in(1, 4)};
  stock.description = envelope ? "envelope" : "sheet";
  return stock;
}

PageSetup pageSetupFor(const PaperStock& stock) {
  return {stock.width, stock.pageLength, stock.originX, stock.originY, kPrintableWidth};
}

}  // namespace tvx::preview
