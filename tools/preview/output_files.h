#pragma once
// Writing the rendered pages as the interpreter hands them on: PNG images,
// one file per page, or one PDF document with a page for each. Each page is
// drawn and let go before the pages after it are laid out, so a job of any
// length holds a few pages at a time.
#include <memory>
#include <string>
#include <vector>

#include "tools/preview/escp_interpreter.h"
#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"
#include "tools/preview/text_look.h"

namespace tvx::preview {

struct WriteResult {
  bool ok = true;
  std::string error;
  std::vector<std::string> files;
  size_t pages = 0;  // pages in those files
};

// A job of one page goes to `path` itself; more pages go to `path` with the
// page number before the extension, padded so that the names sort in page
// order: out.png -> out-01.png ... out-12.png.
std::vector<std::string> pngFileNames(const std::string& path, size_t pages);

struct WriteOptions {
  bool outline = true;  // draw the stock's outline faintly under the print
  TextLook text = TextLook::Dots;
  int inputFd = -1;     // a file no output may replace (the job being read)
  std::string inputName;
};

class OutputFile;

// Puts the pages' hidden PNG files in place, in order, under the names
// pngFileNames gives for their count, after making sure that none of those
// names is the input; `result` already tells of a page after them that
// failed. A page that cannot be put in place ends it, those before it kept.
WriteResult commitPngPages(std::vector<std::unique_ptr<OutputFile>>& files, const std::string& path,
                           const WriteOptions& options, WriteResult result);

class PageWriter : public PageSink {
 public:
  // Puts in place what the pages taken so far made; a failure to write one
  // keeps those before it.
  virtual WriteResult finish() = 0;
};

// PNG images at `dpi`, drawn side by side on worker threads.
std::unique_ptr<PageWriter> pngWriter(const PaperStock& stock, double dpi, const std::string& path,
                                      const WriteOptions& options = {});
// `path` "-" is standard output.
std::unique_ptr<PageWriter> pdfWriter(const PaperStock& stock, const std::string& path,
                                      const WriteOptions& options = {});

// The pages of a document laid out whole.
WriteResult writePngPages(const Document& document, const PaperStock& stock, double dpi,
                          const std::string& path, bool outline = true);
WriteResult writePdf(const Document& document, const PaperStock& stock, const std::string& path,
                     bool outline = true);

enum class OutputKind { Png, Pdf, Unknown };
OutputKind outputKindOf(const std::string& path);

}  // namespace tvx::preview
