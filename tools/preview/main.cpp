// torvenix-preview: draws what TORVENIX sent to its printer.
#include <fcntl.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstring>
#include <iostream>
#include <memory>
#include <new>
#include <span>
#include <system_error>
#include <vector>

#include "tools/preview/alignment_page.h"
#include "tools/preview/escp_interpreter.h"
#include "tools/preview/ink_bounds.h"
#include "tools/preview/label_templates.h"
#include "tools/preview/memory_limit.h"
#include "tools/preview/options.h"
#include "tools/preview/output_file.h"
#include "tools/preview/output_files.h"
#include "tools/preview/page_adjustments.h"
#include "tools/preview/sheet_pages.h"
#include "tools/preview/template_search.h"
#include "tools/preview/temporary_files.h"
#include "torvenix/version.h"

// fontconfig keeps its font patterns in caches that live until the process
// ends; under LeakSanitizer they would be reported as leaks of every run.
extern "C" __attribute__((used)) const char* __lsan_default_suppressions() {
  return "leak:libfontconfig.so\n";
}

namespace {

using namespace tvx::preview;

constexpr const char* kProgram = "torvenix-preview";
constexpr size_t kMaxReportedLines = 100;

// Reads all of `fd`; on failure returns the reason.
std::string readAll(int fd, std::vector<uint8_t>& bytes) {
  struct stat status;
  const bool known = ::fstat(fd, &status) == 0;
  if (known && S_ISDIR(status.st_mode)) return std::strerror(EISDIR);
  // A file is held once at its size, not grown by doubling (which needs up
  // to three times its size while a copy is made).
  if (known && S_ISREG(status.st_mode) && status.st_size > 0)
    bytes.reserve(static_cast<size_t>(status.st_size));
  uint8_t buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got == 0) return "";
    if (got < 0) {
      if (errno == EINTR) continue;
      return std::strerror(errno);
    }
    bytes.insert(bytes.end(), buffer, buffer + got);
  }
}

// Reads all of `fd`, the input named `name`; false when that failed, told.
bool readInput(int fd, const std::string& name, std::vector<uint8_t>& bytes) {
  std::string failure;
  try {
    failure = fd < 0 ? std::strerror(errno) : readAll(fd, bytes);
  } catch (const std::bad_alloc&) {
    failure = outOfMemoryText();
  }
  if (failure.empty()) return true;
  std::cerr << kProgram << ": cannot read " << name << ": " << failure << "\n";
  return false;
}

// Lays the job out into `sink`; what stopped it short, empty when nothing did.
std::string interpretWithin(std::span<const uint8_t> bytes, PrinterFamily family, const PageSetup& setup,
                            PageSink& sink, Interpretation& job) {
  try {
    job = interpretEscp(bytes, family, setup, sink);
    return job.limit;
  } catch (const std::bad_alloc&) {
    return outOfMemoryText();
  } catch (const std::system_error& error) {  // no thread could be started, for one
    return error.what();
  }
}

int tellOutcome(const Interpretation& job, const WriteResult& written, const std::string& limit,
                const char* page = "page") {
  if (!written.ok) std::cerr << kProgram << ": " << written.error << "\n";
  if (job.pageLimitReached) {
    std::cerr << kProgram << ": the job feeds more than " << kMaxPages << " pages; the rest is not shown\n";
  }
  if (!limit.empty()) std::cerr << kProgram << ": " << limit << "; the job is shown up to there\n";
  if (!written.files.empty()) {
    const size_t pages = written.pages;
    std::cerr << kProgram << ": " << pages << " " << page << (pages == 1 ? "" : "s") << " written to "
              << written.files.front();
    if (written.files.size() > 1) std::cerr << " ... " << written.files.back();
    std::cerr << "\n";
  }
  return written.ok && limit.empty() ? 0 : 1;
}

void reportSkipped(const Interpretation& job) {
  for (size_t i = 0; i < job.diagnostics.size() && i < kMaxReportedLines; ++i) {
    std::cerr << kProgram << ": byte " << job.diagnostics[i].offset << ": " << job.diagnostics[i].message
              << "\n";
  }
  if (job.skippedCommands > kMaxReportedLines) {
    std::cerr << kProgram << ": ... and " << job.skippedCommands - kMaxReportedLines << " more\n";
  }
  if (job.skippedCommands > 0) {
    std::cerr << kProgram << ": " << job.skippedCommands << " command"
              << (job.skippedCommands == 1 ? "" : "s") << " skipped\n";
  }
}

int listTemplates(const std::string& query) {
  const TemplateDatabase database = loadTemplateDirectory();
  if (database.templates.empty()) {
    for (const std::string& problem : database.problems) std::cerr << kProgram << ": " << problem << "\n";
    return 1;
  }
  const std::vector<const LabelTemplate*> found = searchTemplates(database, query);
  for (const LabelTemplate* t : found) std::cout << templateLine(*t) << "\n";
  if (found.empty()) {
    std::cerr << kProgram << ": no label sheet matches '" << query << "'\n";
    return 1;
  }
  return 0;
}

int usageError(const std::string& error) {
  std::cerr << kProgram << ": " << error << "\nTry '" << kProgram << " --help'.\n";
  return 2;
}

// What the job's ink did that the user should know: scaled to fit, or off
// a label or the paper. Returns whether ink fell off the stock.
bool reportInk(int offStock, const PaperStock& stock, const SheetTally* plan) {
  auto count = [](int n, const char* what) {
    return std::to_string(n) + " " + what + (n == 1 ? "" : "s") + (n == 1 ? " has" : " have");
  };
  if (plan && plan->scaled > 0) {
    std::cerr << kProgram << ": " << plan->scaled << " label" << (plan->scaled == 1 ? "" : "s")
              << " scaled down to fit the sheet's labels (to " << std::lround(plan->smallest * 100)
              << " % at the least)\n";
  }
  if (plan && plan->outsideMargin > 0) {
    std::cerr << kProgram << ": " << count(plan->outsideMargin, "label")
              << " ink outside the sheet label's margin, " << plan->outsideLabel
              << " of them off the label\n";
  }
  if (offStock > 0) {
    std::cerr << kProgram << ": " << count(offStock, stock.kind == StockKind::Labels ? "label" : "page")
              << (stock.kind == StockKind::Labels ? " ink off the label\n" : " ink off the paper\n");
  }
  return offStock > 0 || (plan && plan->outsideLabel > 0);
}

// The sheet named by --sheet, or an error for the command line.
const LabelTemplate* findSheet(const TemplateDatabase& database, const Options& options, std::string& error) {
  if (database.templates.empty()) {
    error = database.problems.empty() ? "no label sheets are installed" : database.problems.front();
    return nullptr;
  }
  const LabelTemplate* sheet = templateByName(database, options.sheet);
  if (!sheet) {
    error = "unknown label sheet '" + options.sheet + "' (see torvenix-preview --list-templates " +
            options.sheet + ")";
  } else if (options.start > sheet->labelsPerSheet()) {
    error = "--start " + std::to_string(options.start) + ": " + sheet->name() + " has " +
            std::to_string(sheet->labelsPerSheet()) + " labels";
    sheet = nullptr;
  }
  return sheet;
}

// Label sheets and the alignment page, as PNG images or a PDF.
std::unique_ptr<ComposedWriter> composedWriter(const PaperStock& paper, const Options& options,
                                               const WriteOptions& writing) {
  return outputKindOf(options.output) == OutputKind::Pdf
             ? composedPdf(paper.width, paper.pageLength, options.output)
             : composedPngs(paper.width, paper.pageLength, options.dpi, options.output, writing);
}

// Where the job's pages go: onto label sheets, or adjusted for the stock
// to the writer of its pages.
struct JobOutput {
  std::unique_ptr<PageWriter> writer;
  std::unique_ptr<PageAdjuster> adjuster;
  std::unique_ptr<ComposedWriter> sheetOut;
  std::unique_ptr<SheetWriter> sheets;
  PageSink& sink() { return sheets ? static_cast<PageSink&>(*sheets) : *adjuster; }
  WriteResult finish() { return sheets ? sheets->finish() : writer->finish(); }
};

JobOutput jobOutput(const Options& options, const LabelTemplate* sheet, const PaperStock& printedOn,
                    const PaperStock& sheetPaper, const WriteOptions& writing) {
  JobOutput output;
  if (sheet) {
    output.sheetOut = composedWriter(sheetPaper, options, writing);
    output.sheets =
        std::make_unique<SheetWriter>(printedOn, sheetPaper,
                                      SheetRequest{sheet, options.start, options.fit, options.offsetX,
                                                   options.offsetY, options.feedScale},
                                      options.outline, options.text, *output.sheetOut);
    return output;
  }
  output.writer = outputKindOf(options.output) == OutputKind::Pdf
                      ? pdfWriter(*options.stock, options.output, writing)
                      : pngWriter(*options.stock, options.dpi, options.output, writing);
  output.adjuster = std::make_unique<PageAdjuster>(*output.writer, *options.stock, options.feedScale);
  return output;
}

}  // namespace

int main(int argc, char** argv) {
  std::ios::sync_with_stdio(false);
  // Two malloc arenas, not one a thread, each of which reserves 64 MB of
  // address space: the workers share them, and a limit set with ulimit -v
  // goes to the pages.
  ::mallopt(M_ARENA_MAX, 2);
  Options options;
  std::string error;
  const std::vector<std::string> arguments(argv + 1, argv + argc);
  switch (parseOptions(arguments, options, error)) {
    case ParseOutcome::Help: std::cout << helpText(); return 0;
    case ParseOutcome::Version: std::cout << kProgram << " " << tvx::kVersion << "\n"; return 0;
    case ParseOutcome::ListTemplates: return listTemplates(options.templateQuery);
    case ParseOutcome::Error: return usageError(error);
    case ParseOutcome::Run: break;
  }

  TemplateDatabase database;
  const LabelTemplate* sheet = nullptr;
  if (!options.sheet.empty()) {
    database = loadTemplateDirectory();
    sheet = findSheet(database, options, error);
    if (!sheet) return usageError(error);
  }
  const PaperStock sheetPaper = sheet ? sheetStock(*sheet) : *options.stock;
  if (options.alignmentPage) {
    removeTemporariesOnSignals();
    AlignmentPage page(sheetPaper, (sheet ? sheet->name() + " " : std::string()) + "alignment page",
                       options.offsetX, options.offsetY, options.feedScale);
    const std::unique_ptr<ComposedWriter> out = composedWriter(sheetPaper, options, {});
    out->addPage(
        [&](cairo_t* cr, double scale, const PaintColours& colours) { page.draw(cr, scale, colours); });
    return tellOutcome({}, out->finish(), "");
  }

  const bool fromStdin = options.input.empty() || options.input == "-";
  const std::string inputName = fromStdin ? "standard input" : options.input;
  const int fd = fromStdin ? STDIN_FILENO : ::open(options.input.c_str(), O_RDONLY | O_CLOEXEC);
  std::vector<uint8_t> bytes;
  if (!readInput(fd, inputName, bytes)) return 1;

  // Sheets take the job as printed on continuous labels; envelopes as laid
  // out for a #10 envelope.
  const bool envelope = options.stock->kind == StockKind::Envelope;
  const PaperStock& printedOn = sheet ? *options.labels : envelope ? layoutEnvelope() : *options.stock;
  PageSetup setup = pageSetupFor(printedOn);
  if (!sheet) {
    setup.originX += options.offsetX;
    setup.originY += options.offsetY;
  }

  const bool pdf = outputKindOf(options.output) == OutputKind::Pdf;
  // The printer's bytes are never written over by their own preview (the
  // PNG names are known only at the end, and checked then).
  if (pdf && sameFile(fd, options.output)) {
    std::cerr << kProgram << ": " << options.output << " is the input " << inputName
              << "; choose another -o\n";
    return 1;
  }
  removeTemporariesOnSignals();
  if (!prepareFonts()) {
    std::cerr << kProgram << ": " << outOfMemoryText() << "; nothing is written\n";
    return 1;
  }
  WriteOptions writing;
  writing.outline = options.outline;
  writing.text = options.text;
  writing.inputFd = fd;
  writing.inputName = inputName;
  JobOutput output = jobOutput(options, sheet, printedOn, sheetPaper, writing);
  Interpretation job;
  const std::string limit = interpretWithin(bytes, options.family, setup, output.sink(), job);
  const WriteResult written = output.finish();
  if (fd != STDIN_FILENO) ::close(fd);
  reportSkipped(job);
  const bool off = reportInk(output.adjuster ? output.adjuster->inkOffStock() : 0, *options.stock,
                             output.sheets ? &output.sheets->tally() : nullptr);
  const int status = tellOutcome(job, written, limit, sheet ? "sheet" : "page");
  return status == 0 && off && options.strict ? 1 : status;
}
