#pragma once
// Writing the rendered pages: PNG images, one file per page, or one PDF
// document with a page for each.
#include <string>
#include <vector>

#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"

namespace tvx::preview {

struct WriteResult {
  bool ok = true;
  std::string error;
  std::vector<std::string> files;
};

// A job of one page goes to `path` itself; more pages go to `path` with the
// page number before the extension, padded so that the names sort in page
// order: out.png -> out-01.png ... out-12.png.
std::vector<std::string> pngFileNames(const std::string& path, size_t pages);

// `outline`: draw the stock's outline faintly under the print.
WriteResult writePngPages(const Document& document, const PaperStock& stock, double dpi,
                          const std::string& path, bool outline = true);
// `path` "-" is standard output.
WriteResult writePdf(const Document& document, const PaperStock& stock, const std::string& path,
                     bool outline = true);

enum class OutputKind { Png, Pdf, Unknown };
OutputKind outputKindOf(const std::string& path);

}  // namespace tvx::preview
