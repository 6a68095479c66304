#include "tools/preview/sheet_pages.h"

#include <algorithm>
#include <cmath>

#include "tools/preview/stock_painter.h"

namespace tvx::preview {

Units outlineWidthFor(double scale) {
  return std::max<Units>(inchFraction(1, 144), static_cast<Units>(std::ceil(1.0 / scale)));
}

SheetWriter::SheetWriter(const PaperStock& labelStock, const PaperStock& sheetStock,
                         const SheetRequest& request, bool outline, TextLook text, ComposedWriter& out)
    : labelStock_(labelStock), sheetStock_(sheetStock), request_(request), outline_(outline), text_(text),
      out_(out) {}

void SheetWriter::takePage(const Sheet& sheet, Page&& page) {
  sheet_ = sheet;
  if (!renderer_) renderer_ = std::make_unique<PageRenderer>(sheet, labelStock_, false, text_);
  // Each mark goes with the label whose pitch its top starts in.
  std::vector<Page> labels(static_cast<size_t>(labelsPerPage(labelStock_)));
  for (const Glyph& glyph : page.glyphs) {
    const InkBox box = inkOf(sheet, glyph);
    if (box.empty()) continue;
    Page& label = labels[static_cast<size_t>(labelAt(labelStock_, box.top))];
    // A label keeps the page's downloaded shapes, so its glyphs' indexes hold.
    if (glyph.userShape >= 0 && label.shapes.empty()) label.shapes = page.shapes;
    label.glyphs.add(glyph);
  }
  page.dots.forEach(
      [&](const Dot& dot) { labels[static_cast<size_t>(labelAt(labelStock_, dot.y))].dots.add(dot); });
  page = Page{};
  const long first = pagesTaken_++ * labelsPerPage(labelStock_);
  for (size_t i = 0; i < labels.size(); ++i) {
    // A blank label keeps its place on the sheet and draws nothing.
    if (!labels[i].empty()) place(first + static_cast<long>(i), std::move(labels[i]));
  }
}

void SheetWriter::place(long index, Page&& label) {
  const Placement placement = placeLabel(sheet_, label, index, labelStock_, request_, tally_);
  // The sheets before this label's are done, blank ones too.
  while (current_ < placement.sheet) {
    drawSheet();
    ++current_;
  }
  labels_.emplace_back(placement, std::move(label));
}

void SheetWriter::drawSheet() {
  out_.addPage([&](cairo_t* cr, double scale, const PaintColours& colours) {
    cairo_save(cr);
    cairo_scale(cr, scale, scale);
    if (outline_) {
      cairo_set_source_rgba(cr, colours.outline[0], colours.outline[1], colours.outline[2],
                            colours.outline[3]);
      drawStockOutline(cr, sheetStock_, outlineWidthFor(scale));
    }
    for (const auto& [placement, label] : labels_) {
      cairo_save(cr);
      cairo_translate(cr, placement.x, placement.y);
      cairo_scale(cr, placement.scale, placement.scale);
      cairo_translate(cr, 0, -placement.bandTop);
      // The renderer sets its own scale from device units.
      cairo_scale(cr, 1 / scale, 1 / scale);
      renderer_->draw(cr, label, scale);
      cairo_restore(cr);
    }
    cairo_restore(cr);
  });
  labels_.clear();
  ++drawn_;
}

WriteResult SheetWriter::finish() {
  if (!labels_.empty() || drawn_ == 0) drawSheet();
  return out_.finish();
}

}  // namespace tvx::preview
