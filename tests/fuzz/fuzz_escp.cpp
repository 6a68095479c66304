// Fuzz target for the print preview's ESC/P interpreter: any bytes, on
// either printer family and any paper, must be laid out without a crash and
// with work and output bounded by the input: at most one character per
// byte, eight dots per byte, kMaxPages pages and the stored diagnostics cap,
// every page whole in itself when it is handed on.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "tools/preview/escp_interpreter.h"

using namespace tvx::preview;

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  // The first byte picks the printer and the paper; the rest is the job.
  const uint8_t selector = data[0];
  const auto& stocks = paperStocks();
  const PrinterFamily family = selector & 1 ? PrinterFamily::NinePin : PrinterFamily::TwentyFourPin;
  const PaperStock& stock = stocks[(selector >> 1) % stocks.size()];
  const std::span<const uint8_t> job(data + 1, size - 1);

  // Each page is checked as it is handed on, and let go, as the program does.
  struct Check : PageSink {
    size_t pages = 0, glyphs = 0, dots = 0, shapes = 0;
    void takePage(const Sheet&, Page&& page) override {
      ++pages;
      glyphs += page.glyphs.size();
      dots += page.dots.size();
      shapes += page.shapes.size();
      if (page.glyphs.size() > kMaxGlyphsPerPage) abort();
      for (const Glyph& glyph : page.glyphs) {
        if (glyph.userShape >= static_cast<int32_t>(page.shapes.size())) abort();
      }
    }
  } check;
  const Interpretation result = interpretEscp(job, family, pageSetupFor(stock), check);

  if (check.pages == 0 || check.pages > kMaxPages || check.pages != result.pageCount) abort();
  if (check.glyphs > job.size() || check.dots > 8 * job.size()) abort();
  if (check.shapes > job.size() / 3 + 1) abort();
  if (result.diagnostics.size() > kMaxStoredDiagnostics) abort();
  if (result.diagnostics.size() > result.skippedCommands) abort();
  return 0;
}
