#pragma once
// Pages that are not one page of the job each: label sheets gathered from
// the job's continuous labels, and the alignment page. Each page draws
// itself; these write them as PNG images or one PDF, as the job's pages are.
#include <cairo.h>

#include <string>

#include "tools/preview/output_files.h"
#include "tools/preview/units.h"

namespace tvx::preview {

struct PaintColours {
  double ink[4];
  double outline[4];
};

class ComposedPages {
 public:
  virtual ~ComposedPages() = default;
  virtual size_t pageCount() const = 0;
  // Draws page `index` on `cr`, whose user space is in device units,
  // `scale` of them to one model unit.
  virtual void drawPage(cairo_t* cr, size_t index, double scale, const PaintColours& colours) = 0;
};

WriteResult writeComposedPdf(ComposedPages& pages, Units width, Units length, const std::string& path);
WriteResult writeComposedPngs(ComposedPages& pages, Units width, Units length, double dpi,
                              const std::string& path);

}  // namespace tvx::preview
