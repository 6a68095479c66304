/*
 * Chooses PDF or PNG from a path's extension, names the page files and feeds a document's pages to
 * a writer. Both whole-document functions build their writer and hand it to one loop, which passes
 * the pages in order and then calls finish once. The PDF writer draws each page as it arrives. PNG
 * files get their names only at the end, because the page count decides whether they are numbered
 * and how wide the number is.
 */
#include "tools/preview/output_files.h"

#include <cctype>

#include "tools/preview/composed_output.h"
#include "tools/preview/output_file.h"
#include "tools/preview/page_renderer.h"

namespace tvx::preview {
namespace {

// A dot before the last slash belongs to a directory, so "out.d/page" gives "". The result keeps
// its dot and its length in `path`, which pngFileNames relies on.
std::string lowerExtension(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  const size_t dot = path.find_last_of('.');
  if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return "";
  std::string ext = path.substr(dot);
  for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return ext;
}

// One document, its pages drawn as they come.
class PdfDocument final : public PageWriter {
 public:
  PdfDocument(const PaperStock& stock, const std::string& path, const WriteOptions& options)
      : stock_(stock), outline_(options.outline), text_(options.text),
        document_(composedPdf(stock.width, stock.pageLength, path)) {}

  void takePage(const Sheet& sheet, Page&& page) override {
    // Built from the first page's sheet and reused, so the sheets of later pages are not looked
    // at.
    if (!renderer_) renderer_ = std::make_unique<PageRenderer>(sheet, stock_, outline_, text_);
    document_->addPage(
        [&](cairo_t* cr, double scale, const PaintColours&) { renderer_->draw(cr, page, scale); });
    // The page is still the caller's object, so it is emptied here instead of staying full until
    // the caller drops it.
    page = Page{};
  }

  WriteResult finish() override { return document_->finish(); }

 private:
  // Held by reference: the stock must outlive the writer.
  const PaperStock& stock_;
  const bool outline_;
  const TextLook text_;
  std::unique_ptr<ComposedWriter> document_;
  std::unique_ptr<PageRenderer> renderer_;
};

WriteResult writeAll(const Document& document, PageWriter& writer) {
  for (const Page& page : document.pages) writer.takePage(document, Page(page));
  return writer.finish();
}

}  // namespace

WriteResult commitPngPages(std::vector<std::unique_ptr<OutputFile>>& files, const std::string& path,
                           const WriteOptions& options, WriteResult result) {
  const std::vector<std::string> names = pngFileNames(path, files.size());
  for (const std::string& name : names) {
    // Every name is checked before the first file is placed, so a clash on page 3 leaves pages 1
    // and 2 unplaced too.
    if (options.inputFd >= 0 && sameFile(options.inputFd, name)) {
      result.ok = false;
      result.error = name + " is the input " + options.inputName + "; choose another -o";
      files.clear();  // the hidden files are removed
      return result;
    }
  }
  for (size_t page = 0; page < files.size(); ++page) {
    std::string failure;
    if (!files[page]->commitAs(names[page], failure)) {
      result.ok = false;
      result.error = "cannot write " + names[page] + ": " + failure;
      break;
    }
    result.files.push_back(names[page]);
  }
  // Counts only files in place: if the second of three fails, this is 1.
  result.pages = result.files.size();
  files.clear();  // the hidden files not put in place are removed
  return result;
}

OutputKind outputKindOf(const std::string& path) {
  if (path == "-") return OutputKind::Pdf;  // standard output takes the document
  const std::string ext = lowerExtension(path);
  if (ext == ".png") return OutputKind::Png;
  if (ext == ".pdf") return OutputKind::Pdf;
  return OutputKind::Unknown;
}

std::vector<std::string> pngFileNames(const std::string& path, size_t pages) {
  if (pages <= 1) return {path};
  // Only the length of the lowered extension is used; the text comes from `path`, so page 1 of 12
  // for "Out.PNG" is "Out-01.PNG".
  const std::string ext = lowerExtension(path);
  const std::string stem = path.substr(0, path.size() - ext.size());
  const std::string extension = path.substr(path.size() - ext.size());
  const size_t digits = std::to_string(pages).size();
  std::vector<std::string> names;
  for (size_t page = 1; page <= pages; ++page) {
    std::string number = std::to_string(page);
    // Cannot underflow, since `page` never exceeds `pages`.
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
