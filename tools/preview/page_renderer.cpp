#include "tools/preview/page_renderer.h"

#include <algorithm>
#include <cmath>

#include "tools/preview/stock_painter.h"

namespace tvx::preview {
namespace {

constexpr double kInk[] = {0.08, 0.08, 0.10};          // a fresh black ribbon
constexpr double kOutline[] = {0.72, 0.80, 0.92};      // faint blue, under the print
constexpr Units kOutlineWidth = inchFraction(1, 144);

void addDot(cairo_t* cr, const Dot& dot, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, dot.x + radius, dot.y + radius, radius, 0, 2 * M_PI);
}

}  // namespace

int pixelsFor(Units length, double dpi) {
  return std::max(1, static_cast<int>(std::lround(length * dpi / kUnitsPerInch)));
}

PageRenderer::PageRenderer(const Document& document, const PaperStock& stock)
    : document_(document), stock_(stock), text_(document) {}

void PageRenderer::draw(cairo_t* cr, size_t index, double scale) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);

  // The outline never gets thinner than one device pixel, so it shows.
  cairo_set_source_rgb(cr, kOutline[0], kOutline[1], kOutline[2]);
  drawStockOutline(cr, stock_, std::max<Units>(kOutlineWidth, static_cast<Units>(1.0 / scale)));

  if (index < document_.pages.size()) {
    const Page& page = document_.pages[index];
    cairo_set_source_rgb(cr, kInk[0], kInk[1], kInk[2]);
    const double radius = document_.dotDiameter / 2.0;
    cairo_new_path(cr);
    for (const Dot& dot : page.dots) addDot(cr, dot, radius);
    for (const Glyph& glyph : page.glyphs) {
      if (glyph.userShape < 0 ||
          glyph.userShape >= static_cast<int32_t>(document_.userShapes.size()))
        continue;
      for (const Dot& dot : userGlyphDots(glyph, document_.userShapes[glyph.userShape]))
        addDot(cr, dot, radius);
    }
    cairo_fill(cr);
    text_.draw(cr, page.glyphs);
  }
  cairo_restore(cr);
}

Surface PageRenderer::image(size_t index, double dpi) {
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_RGB24, pixelsFor(stock_.width, dpi),
                                             pixelsFor(stock_.pageLength, dpi)));
  cairo_t* cr = cairo_create(surface.get());
  cairo_set_source_rgb(cr, 1, 1, 1);
  cairo_paint(cr);
  draw(cr, index, dpi / kUnitsPerInch);
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace tvx::preview
