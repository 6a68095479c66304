#pragma once
// Draws pages of the page model with cairo: the stock outline faintly,
// then every dot as a round printer dot at its true place, then the text.
#include <cairo.h>

#include <memory>

#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"
#include "tools/preview/text_painter.h"

namespace tvx::preview {

struct SurfaceDeleter {
  void operator()(cairo_surface_t* surface) const { cairo_surface_destroy(surface); }
};
using Surface = std::unique_ptr<cairo_surface_t, SurfaceDeleter>;

class PageRenderer {
 public:
  // `outline`: draw the stock's outline faintly under the print.
  PageRenderer(const Document& document, const PaperStock& stock, bool outline = true);

  // Draws page `index` on `cr`, `scale` device units to one model unit, in
  // true colours on white paper. The caller has cleared the background.
  void draw(cairo_t* cr, size_t index, double scale);

  // The page as a greyscale image at `dpi` pixels per inch: an A8 surface
  // whose values are how dark each pixel is (0 is white paper).
  Surface image(size_t index, double dpi);

 private:
  struct Colours {
    double ink[4];
    double outline[4];
  };
  void paint(cairo_t* cr, size_t index, double scale, const Colours& colours);

  const Document& document_;
  const PaperStock& stock_;
  bool outline_;
  TextPainter text_;
};

// Image size in pixels of a length at `dpi`.
int pixelsFor(Units length, double dpi);

}  // namespace tvx::preview
