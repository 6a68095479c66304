#include "tools/preview/composed_output.h"

#include <cairo-pdf.h>

#include <cerrno>
#include <cstring>

#include "tools/preview/output_file.h"
#include "tools/preview/page_renderer.h"
#include "tools/preview/png_writer.h"

namespace tvx::preview {
namespace {

// The colours of the job's own pages: a black ribbon over a faint blue
// outline in a PDF, the same as darkness in a greyscale image.
constexpr PaintColours kPdfColours = {{0.08, 0.08, 0.10, 1}, {0.72, 0.80, 0.92, 1}};
constexpr PaintColours kImageColours = {{0, 0, 0, 0.92}, {0, 0, 0, 0.2}};
constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;

}  // namespace

WriteResult writeComposedPdf(ComposedPages& pages, Units width, Units length, const std::string& path) {
  WriteResult result;
  const std::string shown = path == "-" ? "standard output" : path;
  OutputFile file;
  std::string failure;
  if (file.open(path, failure)) {
    struct Sink {
      FILE* stream;
      int error = 0;
    } sink{file.stream(), 0};
    auto write = [](void* closure, const unsigned char* data, unsigned int size) {
      Sink& to = *static_cast<Sink*>(closure);
      if (std::fwrite(data, 1, size, to.stream) == size) return CAIRO_STATUS_SUCCESS;
      to.error = errno;
      return CAIRO_STATUS_WRITE_ERROR;
    };
    cairo_surface_t* surface =
        cairo_pdf_surface_create_for_stream(write, &sink, width * kPointsPerUnit, length * kPointsPerUnit);
    cairo_t* cr = cairo_create(surface);
    for (size_t page = 0; page < pages.pageCount(); ++page) {
      pages.drawPage(cr, page, kPointsPerUnit, kPdfColours);
      cairo_show_page(cr);
      if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) break;
    }
    cairo_destroy(cr);
    cairo_surface_finish(surface);
    const cairo_status_t status = cairo_surface_status(surface);
    cairo_surface_destroy(surface);
    if (status != CAIRO_STATUS_SUCCESS) {
      failure = sink.error ? std::strerror(sink.error) : cairo_status_to_string(status);
    } else {
      file.commit(failure);
    }
  }
  if (!failure.empty()) {
    result.ok = false;
    result.error = "cannot write " + shown + ": " + failure;
  } else {
    result.files.push_back(shown);
    result.pages = pages.pageCount();
  }
  return result;
}

WriteResult writeComposedPngs(ComposedPages& pages, Units width, Units length, double dpi,
                              const std::string& path) {
  WriteResult result;
  if (pages.pageCount() > 0) result.files = pngFileNames(path, pages.pageCount());
  for (size_t page = 0; page < result.files.size(); ++page) {
    // A fresh image surface is all zeros: blank paper.
    Surface image(cairo_image_surface_create(CAIRO_FORMAT_A8, pixelsFor(width, dpi), pixelsFor(length, dpi)));
    cairo_t* cr = cairo_create(image.get());
    pages.drawPage(cr, page, dpi / kUnitsPerInch, kImageColours);
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    OutputFile file;
    std::string failure;
    if (file.open(result.files[page], failure)) {
      failure = writeGreyPng(image.get(), file.stream());
      if (failure.empty()) file.commit(failure);
    }
    if (!failure.empty()) {
      result.ok = false;
      result.error = "cannot write " + result.files[page] + ": " + failure;
      result.files.resize(page);
      break;
    }
  }
  result.pages = result.files.size();
  return result;
}

}  // namespace tvx::preview
