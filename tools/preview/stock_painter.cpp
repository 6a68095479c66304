#include "tools/preview/stock_painter.h"

#include <cmath>

namespace tvx::preview {
namespace {

constexpr Units in(int n, int d = 1) { return inchFraction(n, d); }

void roundedRectangle(cairo_t* cr, double x, double y, double w, double h, double r) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, x + w - r, y + r, r, -M_PI / 2, 0);
  cairo_arc(cr, x + w - r, y + h - r, r, 0, M_PI / 2);
  cairo_arc(cr, x + r, y + h - r, r, M_PI / 2, M_PI);
  cairo_arc(cr, x + r, y + r, r, M_PI, 3 * M_PI / 2);
  cairo_close_path(cr);
}

void drawLabels(cairo_t* cr, const PaperStock& stock) {
  // Tractor holes every half inch, a quarter inch in from each edge.
  const double holeRadius = in(5, 64);
  for (Units y = in(1, 4); y < stock.pageLength; y += in(1, 2)) {
    for (Units x : {in(1, 4), stock.width - in(1, 4)}) {
      cairo_new_sub_path(cr);
      cairo_arc(cr, x, y, holeRadius, 0, 2 * M_PI);
    }
  }
  for (Units top = stock.labelTop; top + stock.labelHeight <= stock.pageLength; top += stock.labelPitch) {
    roundedRectangle(cr, stock.labelLeft, top, stock.labelWidth, stock.labelHeight, in(1, 16));
  }
}

void drawEnvelope(cairo_t* cr, const PaperStock& stock) {
  // The stamp's corner, as a reminder of which edge is the top.
  const double w = in(3, 4), h = in(7, 8), margin = in(1, 4);
  cairo_rectangle(cr, stock.width - margin - w, margin, w, h);
}

}  // namespace

void drawStockOutline(cairo_t* cr, const PaperStock& stock, Units lineWidth) {
  cairo_save(cr);
  cairo_set_line_width(cr, lineWidth);
  cairo_new_path(cr);
  const double inset = lineWidth / 2.0;
  cairo_rectangle(cr, inset, inset, stock.width - lineWidth, stock.pageLength - lineWidth);
  switch (stock.kind) {
    case StockKind::Labels: drawLabels(cr, stock); break;
    case StockKind::Envelope: drawEnvelope(cr, stock); break;
    case StockKind::Sheet: break;
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace tvx::preview
