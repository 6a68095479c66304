#include "tools/preview/page_renderer.h"

#include <algorithm>
#include <cmath>

#include "tools/preview/stock_painter.h"

namespace tvx::preview {
namespace {

// A fresh black ribbon, and the stock's outline in a faint blue under it.
constexpr double kInkColour[4] = {0.08, 0.08, 0.10, 1};
constexpr double kOutlineColour[4] = {0.72, 0.80, 0.92, 1};
// The same as darkness for greyscale images.
constexpr double kInkDarkness[4] = {0, 0, 0, 0.92};
constexpr double kOutlineDarkness[4] = {0, 0, 0, 0.2};
constexpr Units kOutlineWidth = inchFraction(1, 144);

void addDot(cairo_t* cr, const Dot& dot, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, dot.x + radius, dot.y + radius, radius, 0, 2 * M_PI);
}

}  // namespace

int pixelsFor(Units length, double dpi) {
  return std::max(1, static_cast<int>(std::lround(length * dpi / kUnitsPerInch)));
}

PageRenderer::PageRenderer(const Document& document, const PaperStock& stock, bool outline)
    : document_(document), stock_(stock), outline_(outline), text_(document) {}

void PageRenderer::draw(cairo_t* cr, size_t index, double scale) {
  paint(cr, index, scale, {{kInkColour[0], kInkColour[1], kInkColour[2], kInkColour[3]},
                           {kOutlineColour[0], kOutlineColour[1], kOutlineColour[2],
                            kOutlineColour[3]}});
}

void PageRenderer::paint(cairo_t* cr, size_t index, double scale, const Colours& colours) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);

  // The outline never gets thinner than one device pixel, so it shows.
  if (outline_) {
    const double* outline = colours.outline;
    cairo_set_source_rgba(cr, outline[0], outline[1], outline[2], outline[3]);
    drawStockOutline(cr, stock_, std::max<Units>(kOutlineWidth, static_cast<Units>(1.0 / scale)));
  }

  if (index < document_.pages.size()) {
    const Page& page = document_.pages[index];
    const double* ink = colours.ink;
    cairo_set_source_rgba(cr, ink[0], ink[1], ink[2], ink[3]);
    const double radius = document_.dotDiameter / 2.0;
    cairo_new_path(cr);
    for (const Dot& dot : page.dots) addDot(cr, dot, radius);
    for (const Glyph& glyph : page.glyphs) {
      for (const Dot& dot : userGlyphDots(document_, glyph)) addDot(cr, dot, radius);
    }
    cairo_fill(cr);
    text_.draw(cr, page.glyphs);
  }
  cairo_restore(cr);
}

Surface PageRenderer::image(size_t index, double dpi) {
  // A fresh image surface is all zeros: blank paper.
  Surface surface(cairo_image_surface_create(CAIRO_FORMAT_A8, pixelsFor(stock_.width, dpi),
                                             pixelsFor(stock_.pageLength, dpi)));
  cairo_t* cr = cairo_create(surface.get());
  paint(cr, index, dpi / kUnitsPerInch,
        {{0, 0, 0, kInkDarkness[3]}, {0, 0, 0, kOutlineDarkness[3]}});
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace tvx::preview
