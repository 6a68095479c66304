#include "tools/preview/output_files.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <mutex>
#include <thread>

#include "tools/preview/output_file.h"
#include "tools/preview/page_renderer.h"
#include "tools/preview/png_writer.h"

namespace tvx::preview {
namespace {

// Pages are rendered side by side; each worker holds one page image, and
// together they stay within this much memory.
constexpr size_t kImageMemoryBudget = size_t{512} << 20;
constexpr unsigned kMaxWorkers = 8;

std::string lowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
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

WriteResult writePngPages(const Document& document, const PaperStock& stock, double dpi,
                          const std::string& path, bool outline) {
  WriteResult result;
  result.files = pngFileNames(path, document.pages.size());
  const size_t imageBytes = static_cast<size_t>(pixelsFor(stock.width, dpi)) *
                            static_cast<size_t>(pixelsFor(stock.pageLength, dpi)) * 4;
  const size_t byMemory = std::max<size_t>(1, kImageMemoryBudget / std::max<size_t>(imageBytes, 1));
  const unsigned workers = static_cast<unsigned>(std::min<size_t>(
      {std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers, byMemory, result.files.size()}));

  std::atomic<size_t> next{0};
  std::mutex errorLock;
  auto work = [&] {
    PageRenderer renderer(document, stock, outline);
    for (size_t page; (page = next++) < result.files.size();) {
      Surface image = renderer.image(page, dpi);
      OutputFile file;
      std::string failure;
      if (file.open(result.files[page], failure)) {
        failure = writeGreyPng(image.get(), file.stream());
        if (failure.empty()) file.commit(failure);
      }
      if (!failure.empty()) {
        next = result.files.size();  // the rest would fail the same way
        std::lock_guard lock(errorLock);
        if (result.ok) {
          result.ok = false;
          result.error = "cannot write " + result.files[page] + ": " + failure;
        }
      }
    }
  };
  std::vector<std::thread> threads;
  for (unsigned i = 1; i < workers; ++i) threads.emplace_back(work);
  work();
  for (std::thread& thread : threads) thread.join();
  return result;
}

WriteResult writePdf(const Document& document, const PaperStock& stock, const std::string& path,
                     bool outline) {
  WriteResult result;
  const std::string shown = path == "-" ? "standard output" : path;
  OutputFile file;
  std::string failure;
  if (!file.open(path, failure)) {
    result.ok = false;
    result.error = "cannot write " + shown + ": " + failure;
    return result;
  }
  // cairo reports a short write as a write error, and the page loop stops.
  struct Sink {
    FILE* stream;
    int error = 0;
  } sink{file.stream(), 0};
  auto write = [](void* closure, const unsigned char* data, unsigned int length) {
    Sink& to = *static_cast<Sink*>(closure);
    if (std::fwrite(data, 1, length, to.stream) == length) return CAIRO_STATUS_SUCCESS;
    to.error = errno;
    return CAIRO_STATUS_WRITE_ERROR;
  };
  constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
  cairo_surface_t* surface = cairo_pdf_surface_create_for_stream(write, &sink, stock.width * kPointsPerUnit,
                                                                 stock.pageLength * kPointsPerUnit);
  cairo_t* cr = cairo_create(surface);
  PageRenderer renderer(document, stock, outline);
  for (size_t page = 0; page < document.pages.size(); ++page) {
    renderer.draw(cr, page, kPointsPerUnit);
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
  if (!failure.empty()) {
    result.ok = false;
    result.error = "cannot write " + shown + ": " + failure;
  } else {
    result.files.push_back(shown);
  }
  return result;
}

}  // namespace tvx::preview
