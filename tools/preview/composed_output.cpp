/*
 * Collects pages painted by callbacks into one PDF or a set of PNG files, behind a common writer
 * interface. addPage() hands each callback a cairo context, the scale from model units to that
 * output's units, and its colours. The PDF is streamed into a single file as cairo produces it,
 * while each PNG page is painted on its own image and written to its own file. Errors on the way
 * are not returned by addPage(): they stop further pages and come out in the result of finish(),
 * which is called once after the last page.
 */
#include "tools/preview/composed_output.h"

#include <cairo-pdf.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "tools/preview/output_file.h"
#include "tools/preview/page_renderer.h"
#include "tools/preview/png_writer.h"

namespace tvx::preview {
namespace {

// The colours of the job's own pages: a black ribbon over a faint blue
// outline in a PDF, the same as darkness in a greyscale image.
constexpr PaintColours kPdfColours = {{0.08, 0.08, 0.10, 1}, {0.72, 0.80, 0.92, 1}};
// The image surface holds alpha alone, so only the fourth number of each colour counts: 0.92 gives
// about 235 of 255.
constexpr PaintColours kImageColours = {{0, 0, 0, 0.92}, {0, 0, 0, 0.2}};
constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;

class ComposedPdf final : public ComposedWriter {
 public:
  ComposedPdf(Units width, Units length, const std::string& path)
      : shown_(path == "-" ? "standard output" : path) {
    // After a failed open `cr_` stays null, which turns addPage() into a no-op and leaves finish()
    // to report the reason.
    if (!file_.open(path, failure_)) return;
    // cairo keeps `this` for its write callback, so the object must stay where it is until the
    // surface is closed.
    surface_ =
        cairo_pdf_surface_create_for_stream(write, this, width * kPointsPerUnit, length * kPointsPerUnit);
    cr_ = cairo_create(surface_);
  }
  // Without a finish() the surface is closed here but nothing is committed. cairo may still write
  // while closing, which works because `file_` is destroyed only after this body.
  ~ComposedPdf() override { close(); }

  void addPage(const PagePainting& paint) override {
    if (!cr_ || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
    paint(cr_, kPointsPerUnit, kPdfColours);
    cairo_show_page(cr_);
    ++pages_;
  }

  WriteResult finish() override {
    WriteResult result;
    if (cr_) {
      // cairo writes the end of the PDF while the surface is being finished, so closing must come
      // before the commit, and its status covers those last writes.
      const cairo_status_t status = close();
      if (status != CAIRO_STATUS_SUCCESS) {
        // The system's reason, when write() caught one, says more than cairo's general write
        // error.
        failure_ = error_ ? std::strerror(error_) : cairo_status_to_string(status);
      } else {
        file_.commit(failure_);
      }
    }
    if (!failure_.empty()) {
      result.ok = false;
      result.error = "cannot write " + shown_ + ": " + failure_;
    } else {
      result.files.push_back(shown_);
      result.pages = pages_;
    }
    return result;
  }

 private:
  // cairo reports a short write as a write error, and drawing stops.
  static cairo_status_t write(void* closure, const unsigned char* data, unsigned int length) {
    auto& to = *static_cast<ComposedPdf*>(closure);
    if (std::fwrite(data, 1, length, to.file_.stream()) == length) return CAIRO_STATUS_SUCCESS;
    // Kept at once, since later calls may change errno before finish() reads it.
    to.error_ = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }
  cairo_status_t close() {
    if (!cr_) return CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    // Read after finishing, to include errors from the last writes, and before the surface is
    // given up.
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return status;
  }

  std::string shown_;
  OutputFile file_;
  std::string failure_;
  int error_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  size_t pages_ = 0;
};

// Each page drawn and written to a hidden file as it comes; the names,
// which depend on how many pages there are, given at the end.
class ComposedPngs final : public ComposedWriter {
 public:
  ComposedPngs(Units width, Units length, double dpi, const std::string& path, const WriteOptions& options)
      : width_(width), length_(length), dpi_(dpi), path_(path), options_(options) {}

  void addPage(const PagePainting& paint) override {
    // Stopping at the first failure keeps `files_` an unbroken run from the first page.
    if (!failure_.empty()) return;
    // A fresh image surface is all zeros: blank paper.
    Surface image = imageSurface(CAIRO_FORMAT_A8, pixelsFor(width_, dpi_), pixelsFor(length_, dpi_));
    cairo_t* cr = cairo_create(image.get());
    paint(cr, dpi_ / kUnitsPerInch, kImageColours);
    // The context is released and the surface flushed before the pixels are read, so that all
    // drawing has reached them.
    cairo_destroy(cr);
    cairo_surface_flush(image.get());
    auto file = std::make_unique<OutputFile>();
    if (file->openHidden(path_, failure_)) {
      failure_ = writeGreyPng(image.get(), file->stream());
      if (failure_.empty()) file->close(failure_);
    }
    if (failure_.empty()) files_.push_back(std::move(file));
  }

  WriteResult finish() override {
    WriteResult result;
    if (!failure_.empty()) {  // the page after those written
      result.ok = false;
      // If three pages were written and the fourth failed, this names the last of four files.
      result.error = "cannot write " + pngFileNames(path_, files_.size() + 1).back() + ": " + failure_;
    }
    return commitPngPages(files_, path_, options_, std::move(result));
  }

 private:
  Units width_;
  Units length_;
  double dpi_;
  std::string path_;
  WriteOptions options_;
  std::string failure_;
  std::vector<std::unique_ptr<OutputFile>> files_;
};

}  // namespace

std::unique_ptr<ComposedWriter> composedPdf(Units width, Units length, const std::string& path) {
  return std::make_unique<ComposedPdf>(width, length, path);
}

// No file is opened until the first addPage(), so a bad path shows up only in finish().
std::unique_ptr<ComposedWriter> composedPngs(Units width, Units length, double dpi, const std::string& path,
                                             const WriteOptions& options) {
  return std::make_unique<ComposedPngs>(width, length, dpi, path, options);
}

}  // namespace tvx::preview
