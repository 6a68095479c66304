/*
 * Builds the outline as one cairo path and strokes it once: drawStockOutline adds the paper's
 * edge, lets the helper for the stock's kind add its shapes, then draws them all in one line
 * width. The helpers never stroke. Round shapes open a sub-path first, since cairo_arc would
 * otherwise draw a line from the last point.
 */
#include "tools/preview/stock_painter.h"

#include <algorithm>
#include <cmath>

#include "tools/preview/label_templates.h"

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
  // Only labels that fit whole are drawn: 15/16 inch labels at a 1 inch pitch from the top of an
  // 11 inch page end with one at 10 inches. The pitch must be above 0 for the loop to end.
  for (Units top = stock.labelTop; top + stock.labelHeight <= stock.pageLength; top += stock.labelPitch) {
    roundedRectangle(cr, stock.labelLeft, top, stock.labelWidth, stock.labelHeight, in(1, 16));
  }
}

void drawSheetLabels(cairo_t* cr, const LabelTemplate& t) {
  for (int i = 0; i < t.labelsPerSheet(); ++i) {
    double x = 0, y = 0;
    t.labelCorner(i, x, y);
    addLabelShape(cr, t, x, y);
  }
}

void drawEnvelope(cairo_t* cr, const PaperStock& stock) {
  // The stamp's corner, as a reminder of which edge is the top.
  const double w = in(3, 4), h = in(7, 8), margin = in(1, 4);
  cairo_rectangle(cr, stock.width - margin - w, margin, w, h);
}

}  // namespace

void addLabelShape(cairo_t* cr, const LabelTemplate& t, double x, double y) {
  const double w = t.labelWidth, h = t.labelHeight;
  if (t.shape == LabelShape::Rectangle) {
    // At most half the shorter side, or the corner arcs would overlap: a 40 by 20 label with
    // radius 15 gets 10.
    const double r = std::min({t.cornerRadius, w / 2, h / 2});
    if (r > 0) {
      roundedRectangle(cr, x, y, w, h, r);
    } else {
      cairo_rectangle(cr, x, y, w, h);
    }
    return;
  }
  cairo_new_sub_path(cr);
  // Restoring the scale leaves the ellipse's points where they are but keeps the later stroke even
  // in width.
  cairo_save(cr);
  cairo_translate(cr, x + w / 2, y + h / 2);
  cairo_scale(cr, w / 2, h / 2);
  cairo_arc(cr, 0, 0, 1, 0, 2 * M_PI);
  cairo_restore(cr);
}

void drawStockOutline(cairo_t* cr, const PaperStock& stock, Units lineWidth) {
  cairo_save(cr);
  cairo_set_line_width(cr, lineWidth);
  cairo_new_path(cr);
  const double inset = lineWidth / 2.0;
  cairo_rectangle(cr, inset, inset, stock.width - lineWidth, stock.pageLength - lineWidth);
  switch (stock.kind) {
    case StockKind::Labels: drawLabels(cr, stock); break;
    case StockKind::Envelope: drawEnvelope(cr, stock); break;
    case StockKind::Sheet:
      if (stock.sheet) drawSheetLabels(cr, *stock.sheet);
      break;
  }
  cairo_stroke(cr);
  cairo_restore(cr);
}

}  // namespace tvx::preview
