#pragma once
// Pages that are not one page of the job each: label sheets gathered from
// the job's continuous labels, and the alignment page. Each page is drawn
// by a function given when it is added and let go at once; the pages are
// written as PNG images or one PDF, as the job's own pages are.
#include <cairo.h>

#include <functional>
#include <memory>
#include <string>

#include "tools/preview/output_files.h"
#include "tools/preview/units.h"

namespace tvx::preview {

struct PaintColours {
  double ink[4];
  double outline[4];
};

// Draws one page on `cr`, whose user space is in device units, `scale` of
// them to one model unit.
using PagePainting = std::function<void(cairo_t* cr, double scale, const PaintColours& colours)>;

class ComposedWriter {
 public:
  virtual ~ComposedWriter() = default;
  virtual void addPage(const PagePainting& paint) = 0;
  // Puts in place what the pages added made; a failure to write one keeps
  // those before it.
  virtual WriteResult finish() = 0;
};

// Pages `width` x `length`; `options` as for the job's own pages.
std::unique_ptr<ComposedWriter> composedPdf(Units width, Units length, const std::string& path);
std::unique_ptr<ComposedWriter> composedPngs(Units width, Units length, double dpi, const std::string& path,
                                             const WriteOptions& options);

}  // namespace tvx::preview
