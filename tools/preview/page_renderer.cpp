#include "tools/preview/page_renderer.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "tools/preview/dot_fonts.h"
#include "tools/preview/dot_raster.h"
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
// Up to this many dots a page draws each dot as a vector shape; past it the
// dots are stamped into pixels, at the image's own resolution or, in a
// PDF, at 360 dpi: three pixels across a 24-pin dot, five across a 9-pin one.
// A PDF draws downloaded characters as images always.
constexpr size_t kVectorDotLimit = 20000;
constexpr double kPdfDotDpi = 360;

void addDot(cairo_t* cr, const Dot& dot, double radius) {
  cairo_new_sub_path(cr);
  cairo_arc(cr, dot.x + radius, dot.y + radius, radius, 0, 2 * M_PI);
}

}  // namespace

// An image surface, or std::bad_alloc where cairo could not make one (its
// pixels would be a null pointer).
Surface imageSurface(cairo_format_t format, int width, int height) {
  Surface surface(cairo_image_surface_create(format, width, height));
  if (cairo_surface_status(surface.get()) != CAIRO_STATUS_SUCCESS) throw std::bad_alloc();
  return surface;
}

int pixelsFor(Units length, double dpi) {
  return std::max(1, static_cast<int>(std::lround(length * dpi / kUnitsPerInch)));
}

PageRenderer::PageRenderer(const Sheet& sheet, const PaperStock& stock, bool outline, TextLook look)
    : document_(sheet), stock_(stock), outline_(outline), look_(look), text_(sheet), textDots_(sheet) {}

PageRenderer::~PageRenderer() = default;

void PageRenderer::draw(cairo_t* cr, const Page& page, double scale) {
  paint(cr, page, scale,
        {{kInkColour[0], kInkColour[1], kInkColour[2], kInkColour[3]},
         {kOutlineColour[0], kOutlineColour[1], kOutlineColour[2], kOutlineColour[3]}},
        nullptr);
}

void PageRenderer::drawDots(cairo_t* cr, const Page& page, double scale, cairo_surface_t* image) {
  const double radius = document_.dotDiameter / 2.0;
  const bool textDots = look_ == TextLook::Dots && !page.glyphs.empty();
  if (image && !textDots && dotsOn(page) <= kVectorDotLimit) {
    cairo_new_path(cr);
    page.dots.forEach([&](const Dot& dot) { addDot(cr, dot, radius); });
    for (const Glyph& glyph : page.glyphs) {
      forEachUserGlyphDot(document_, page, glyph, [&](const Dot& dot) { addDot(cr, dot, radius); });
    }
    cairo_fill(cr);
    return;
  }
  if (image) {
    // Straight into the page's own pixels, under the text still to come.
    cairo_surface_flush(image);
    const PixelArea area{cairo_image_surface_get_data(image), cairo_image_surface_get_stride(image),
                         cairo_image_surface_get_width(image), cairo_image_surface_get_height(image)};
    // The text's dots go in with the others, each position stamped once.
    MoreDots text;
    if (textDots) {
      text = [&](const DotVisitor& visit) {
        for (const Glyph& glyph : page.glyphs) textDots_.forEachDot(glyph, visit);
      };
    }
    stampDots(document_, page, scale * kUnitsPerInch, static_cast<uint8_t>(kInkDarkness[3] * 255), area, true,
              text);
    cairo_surface_mark_dirty(image);
    return;
  }
  // A vector document: bit-image dots as shapes while they are few, else as
  // one image of the inked band; each downloaded character as one image
  // per shape, which the document holds once however often it is printed
  // (as shapes, a character of 24 x 255 dots would cost 100 KB each time).
  if (page.dots.size() <= kVectorDotLimit) {
    cairo_new_path(cr);
    page.dots.forEach([&](const Dot& dot) { addDot(cr, dot, radius); });
    cairo_fill(cr);
  } else {
    drawDotImage(cr, page);
  }
  drawUserGlyphImages(cr, page);
  if (textDots) {
    if (!dotFonts_) dotFonts_ = std::make_unique<DotFonts>(document_);
    dotFonts_->draw(cr, page.glyphs.items());
  }
}

void PageRenderer::drawUserGlyphImages(cairo_t* cr, const Page& page) {
  const double unitsPerPixel = kUnitsPerInch / kPdfDotDpi;
  for (const Glyph& glyph : page.glyphs) {
    if (glyph.userShape < 0) continue;
    if (glyph.userShape >= static_cast<int32_t>(page.shapes.size())) continue;
    StampKey key{page.shapes[glyph.userShape], glyph.widthScale, glyph.heightScale, glyph.columnPitch};
    auto found = stamps_.find(key);
    if (found == stamps_.end()) {
      const GlyphStamp stamp = glyphStamp(document_, page, glyph, kPdfDotDpi);
      Surface surface;
      if (stamp.width > 0) {
        surface = imageSurface(CAIRO_FORMAT_A8, stamp.width, stamp.height);
        uint8_t* to = cairo_image_surface_get_data(surface.get());
        const int stride = cairo_image_surface_get_stride(surface.get());
        for (int y = 0; y < stamp.height; ++y) {
          std::copy_n(stamp.pixels.data() + static_cast<size_t>(y) * stamp.width, stamp.width,
                      to + static_cast<size_t>(y) * stride);
        }
        cairo_surface_mark_dirty(surface.get());
      }
      found = stamps_.emplace(std::move(key), Stamp{stamp.left, stamp.top, std::move(surface)}).first;
    }
    const Stamp& stamp = found->second;
    if (!stamp.surface) continue;
    cairo_save(cr);
    cairo_translate(cr, glyph.x + stamp.left, glyph.y + stamp.top);
    cairo_scale(cr, unitsPerPixel, unitsPerPixel);
    // Painted as a source, the stamp is one image in the document that
    // every use refers to; as a mask it would be written out each time.
    cairo_set_source_surface(cr, stamp.surface.get(), 0, 0);
    cairo_paint(cr);
    cairo_restore(cr);
  }
}

void PageRenderer::drawDotImage(cairo_t* cr, const Page& page) {
  // A layer over the dots' own band of the page, not the whole page.
  const DotSet::Box bounds = page.dots.bounds();
  const double scale = kPdfDotDpi / kUnitsPerInch;
  const int margin = static_cast<int>(std::ceil(document_.dotDiameter * scale)) + 2;
  const int left = std::max(0, static_cast<int>(std::floor(bounds.left * scale)) - 1);
  const int top = std::max(0, static_cast<int>(std::floor(bounds.top * scale)) - 1);
  const int right =
      std::min(pixelsFor(stock_.width, kPdfDotDpi), static_cast<int>(bounds.right * scale) + margin);
  const int bottom =
      std::min(pixelsFor(stock_.pageLength, kPdfDotDpi), static_cast<int>(bounds.bottom * scale) + margin);
  if (right <= left || bottom <= top) return;
  // One bit a pixel: an eighth of the bytes to compress, and at 360 dpi the
  // dot's round edge needs no shades.
  Surface inked = imageSurface(CAIRO_FORMAT_A1, right - left, bottom - top);
  cairo_surface_flush(inked.get());
  const BitArea area{reinterpret_cast<uint32_t*>(cairo_image_surface_get_data(inked.get())),
                     cairo_image_surface_get_stride(inked.get()) / 4,
                     right - left,
                     bottom - top,
                     left,
                     top};
  stampDotBits(document_, page, kPdfDotDpi, area);
  cairo_surface_mark_dirty(inked.get());
  cairo_save(cr);
  const double unitsPerPixel = kUnitsPerInch / kPdfDotDpi;
  cairo_scale(cr, unitsPerPixel, unitsPerPixel);
  cairo_mask_surface(cr, inked.get(), left, top);
  cairo_restore(cr);
}

void PageRenderer::paint(cairo_t* cr, const Page& page, double scale, const Colours& colours,
                         cairo_surface_t* image) {
  cairo_save(cr);
  cairo_scale(cr, scale, scale);

  // The outline never gets thinner than one device pixel, so it shows.
  if (outline_) {
    const double* outline = colours.outline;
    cairo_set_source_rgba(cr, outline[0], outline[1], outline[2], outline[3]);
    drawStockOutline(cr, stock_, std::max<Units>(kOutlineWidth, static_cast<Units>(1.0 / scale)));
  }

  const double* ink = colours.ink;
  cairo_set_source_rgba(cr, ink[0], ink[1], ink[2], ink[3]);
  drawDots(cr, page, scale, image);
  text_.draw(cr, page.glyphs.items(), look_ == TextLook::Smooth);
  cairo_restore(cr);
}

Surface PageRenderer::image(const Page& page, double dpi) {
  // A fresh image surface is all zeros: blank paper.
  Surface surface =
      imageSurface(CAIRO_FORMAT_A8, pixelsFor(stock_.width, dpi), pixelsFor(stock_.pageLength, dpi));
  cairo_t* cr = cairo_create(surface.get());
  paint(cr, page, dpi / kUnitsPerInch, {{0, 0, 0, kInkDarkness[3]}, {0, 0, 0, kOutlineDarkness[3]}},
        surface.get());
  cairo_destroy(cr);
  cairo_surface_flush(surface.get());
  return surface;
}

}  // namespace tvx::preview
