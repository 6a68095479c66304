#pragma once
// Draws pages of the page model with cairo: the stock outline faintly,
// then every dot as a round printer dot at its true place (as pixels on a
// page dense with dots), then the text.
#include <cairo.h>

#include <map>
#include <memory>
#include <tuple>

#include "tools/preview/dot_raster.h"
#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"
#include "tools/preview/text_dots.h"
#include "tools/preview/text_painter.h"

namespace tvx::preview {

class DotFonts;

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

class PageRenderer {
 public:
  // `outline`: draw the stock's outline faintly under the print; `look`:
  // the text in the printer's dots or in smooth fonts.
  PageRenderer(const Sheet& sheet, const PaperStock& stock, bool outline = true,
               TextLook look = TextLook::Dots);
  ~PageRenderer();
  PageRenderer(const PageRenderer&) = delete;
  PageRenderer& operator=(const PageRenderer&) = delete;

  // Draws `page` on `cr`, `scale` device units to one model unit, in true
  // colours on white paper. The caller has cleared the background.
  void draw(cairo_t* cr, const Page& page, double scale);

  // The page as a greyscale image at `dpi` pixels per inch: an A8 surface
  // whose values are how dark each pixel is (0 is white paper).
  Surface image(const Page& page, double dpi);

 private:
  struct Colours {
    double ink[4];
    double outline[4];
  };
  // `image`: the surface `cr` draws on when it is the page's own image.
  void paint(cairo_t* cr, const Page& page, double scale, const Colours& colours, cairo_surface_t* image);
  void drawDots(cairo_t* cr, const Page& page, double scale, cairo_surface_t* image);
  void drawDotImage(cairo_t* cr, const Page& page);
  void drawUserGlyphImages(cairo_t* cr, const Page& page);

  // Downloaded characters as drawn once, by shape and size.
  using StampKey = std::tuple<UserShape, uint8_t, uint8_t, Units>;
  struct Stamp {
    Units left = 0;
    Units top = 0;
    Surface surface;  // empty: a character with no dots
  };

  Sheet document_;
  const PaperStock& stock_;
  bool outline_;
  TextLook look_;
  TextPainter text_;
  TextDots textDots_;                  // the text in dots, for images
  std::unique_ptr<DotFonts> dotFonts_;  // ... and for vector documents
  std::map<StampKey, Stamp> stamps_;
};

// An image surface of `format`; std::bad_alloc when there is no memory for it.
Surface imageSurface(cairo_format_t format, int width, int height);

// Image size in pixels of a length at `dpi`.
int pixelsFor(Units length, double dpi);

}  // namespace tvx::preview
