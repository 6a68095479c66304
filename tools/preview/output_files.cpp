#include "tools/preview/output_files.h"

#include <cairo-pdf.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>

#include "tools/preview/output_file.h"
#include "tools/preview/page_renderer.h"

namespace tvx::preview {
namespace {

std::string lowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;

// One document, its pages drawn as they come.
class PdfDocument final : public PageWriter {
 public:
  PdfDocument(const PaperStock& stock, const std::string& path, const WriteOptions& options)
      : stock_(stock), shown_(path == "-" ? "standard output" : path), outline_(options.outline),
        text_(options.text) {
    if (!file_.open(path, failure_)) return;
    surface_ = cairo_pdf_surface_create_for_stream(write, this, stock.width * kPointsPerUnit,
                                                   stock.pageLength * kPointsPerUnit);
    cr_ = cairo_create(surface_);
  }
  ~PdfDocument() override { close(); }

  void takePage(const Sheet& sheet, Page&& page) override {
    if (!cr_ || cairo_surface_status(surface_) != CAIRO_STATUS_SUCCESS) return;
    if (!renderer_) renderer_ = std::make_unique<PageRenderer>(sheet, stock_, outline_, text_);
    renderer_->draw(cr_, page, kPointsPerUnit);
    cairo_show_page(cr_);
    ++pages_;
    page = Page{};
  }

  WriteResult finish() override {
    WriteResult result;
    if (cr_) {
      const cairo_status_t status = close();
      if (status != CAIRO_STATUS_SUCCESS) {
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
    auto& to = *static_cast<PdfDocument*>(closure);
    if (std::fwrite(data, 1, length, to.file_.stream()) == length) return CAIRO_STATUS_SUCCESS;
    to.error_ = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  }

  cairo_status_t close() {
    if (!cr_) return CAIRO_STATUS_SUCCESS;
    cairo_destroy(cr_);
    cr_ = nullptr;
    cairo_surface_finish(surface_);
    const cairo_status_t status = cairo_surface_status(surface_);
    cairo_surface_destroy(surface_);
    surface_ = nullptr;
    return status;
  }

  const PaperStock& stock_;
  const std::string shown_;
  const bool outline_;
  const TextLook text_;
  OutputFile file_;
  std::string failure_;
  int error_ = 0;
  size_t pages_ = 0;
  cairo_surface_t* surface_ = nullptr;
  cairo_t* cr_ = nullptr;
  std::unique_ptr<PageRenderer> renderer_;
};

WriteResult writeAll(const Document& document, PageWriter& writer) {
  for (const Page& page : document.pages) writer.takePage(document, Page(page));
  return writer.finish();
}

}  // namespace

OutputKind outputKindOf(const std::string& path) {
  if (path == "-") return OutputKind::Pdf;  // standard output takes the document
  const std::string ext = lowerExtension(path);
  if (ext == ".png") return OutputKind::Png;
  if (ext == ".pdf") return OutputKind::Pdf;
  return OutputKind::Unknown;
}

std::vector<std::string> pngFileNames(const std::string& path, size_t pages) {
  if (pages <= 1) return {path};
  const std::string ext = lowerExtension(path);
  const std::string stem = path.substr(0, path.size() - ext.size());
  const std::string extension = path.substr(path.size() - ext.size());
  const size_t digits = std::to_string(pages).size();
  std::vector<std::string> names;
  for (size_t page = 1; page <= pages; ++page) {
    std::string number = std::to_string(page);
    number.insert(0, digits - number.size(), '0');
    names.push_back(stem + "-" + number + extension);
  }
  return names;
}

std::unique_ptr<PageWriter> pdfWriter(const PaperStock& stock, const std::string& path,
                                      const WriteOptions& options) {
  return std::make_unique<PdfDocument>(stock, path, options);
}

WriteResult writePngPages(const Document& document, const PaperStock& stock, double dpi,
                          const std::string& path, bool outline) {
  WriteOptions options;
  options.outline = outline;
  return writeAll(document, *pngWriter(stock, dpi, path, options));
}

WriteResult writePdf(const Document& document, const PaperStock& stock, const std::string& path,
                     bool outline) {
  WriteOptions options;
  options.outline = outline;
  return writeAll(document, *pdfWriter(stock, path, options));
}

}  // namespace tvx::preview
