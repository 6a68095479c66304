#include "tools/preview/output_files.h"

#include <cairo-pdf.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <mutex>
#include <thread>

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
                          const std::string& path) {
  WriteResult result;
  result.files = pngFileNames(path, document.pages.size());
  const size_t imageBytes = static_cast<size_t>(pixelsFor(stock.width, dpi)) *
                            static_cast<size_t>(pixelsFor(stock.pageLength, dpi)) * 4;
  const size_t byMemory = std::max<size_t>(1, kImageMemoryBudget / std::max<size_t>(imageBytes, 1));
  const unsigned workers = static_cast<unsigned>(std::min<size_t>(
      {std::max(1u, std::thread::hardware_concurrency()), kMaxWorkers, byMemory,
       result.files.size()}));

  std::atomic<size_t> next{0};
  std::mutex errorLock;
  auto work = [&] {
    PageRenderer renderer(document, stock);
    for (size_t page; (page = next++) < result.files.size();) {
      Surface image = renderer.image(page, dpi);
      const std::string failure = writeGreyPng(image.get(), result.files[page]);
      if (!failure.empty()) {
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

WriteResult writePdf(const Document& document, const PaperStock& stock, const std::string& path) {
  WriteResult result;
  constexpr double kPointsPerUnit = 72.0 / kUnitsPerInch;
  cairo_surface_t* surface = cairo_pdf_surface_create(
      path.c_str(), stock.width * kPointsPerUnit, stock.pageLength * kPointsPerUnit);
  cairo_t* cr = cairo_create(surface);
  PageRenderer renderer(document, stock);
  for (size_t page = 0; page < document.pages.size(); ++page) {
    renderer.draw(cr, page, kPointsPerUnit);
    cairo_show_page(cr);
  }
  cairo_destroy(cr);
  cairo_surface_finish(surface);
  const cairo_status_t status = cairo_surface_status(surface);
  cairo_surface_destroy(surface);
  if (status != CAIRO_STATUS_SUCCESS) {
    result.ok = false;
    result.error = "cannot write " + path + ": " + cairo_status_to_string(status);
  } else {
    result.files.push_back(path);
  }
  return result;
}

}  // namespace tvx::preview
