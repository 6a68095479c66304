#include "tools/preview/sheet_pages.h"

#include <algorithm>
#include <cmath>

#include "tools/preview/stock_painter.h"

namespace tvx::preview {

Units outlineWidthFor(double scale) {
  return std::max<Units>(inchFraction(1, 144), static_cast<Units>(std::ceil(1.0 / scale)));
}

SheetPages::SheetPages(const Sheet& sheet, const std::vector<Page>& labels, const PaperStock& labelStock,
                       const PaperStock& sheetStock, const SheetPlan& plan, bool outline, TextLook text)
    : labels_(labels), sheetStock_(sheetStock), plan_(plan), outline_(outline),
      renderer_(sheet, labelStock, false, text) {}

void SheetPages::drawPage(cairo_t* cr, size_t index, double scale, const PaintColours& colours) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);
  if (outline_) {
    cairo_set_source_rgba(cr, colours.outline[0], colours.outline[1], colours.outline[2], colours.outline[3]);
    drawStockOutline(cr, sheetStock_, outlineWidthFor(scale));
  }
  for (const Placement& label : plan_.sheets[index].labels) {
    cairo_save(cr);
    cairo_translate(cr, label.x, label.y);
    cairo_scale(cr, label.scale, label.scale);
    cairo_translate(cr, 0, -label.bandTop);
    // The renderer sets its own scale from device units.
    cairo_scale(cr, 1 / scale, 1 / scale);
    renderer_.draw(cr, labels_[label.sourcePage], scale);
    cairo_restore(cr);
  }
  cairo_restore(cr);
}

}  // namespace tvx::preview
