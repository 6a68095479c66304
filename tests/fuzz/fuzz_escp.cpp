// Fuzz target for the print preview's ESC/P interpreter: any bytes, on
// either printer family and any paper, must be laid out without a crash and
// with work and output bounded by the input: at most one character per
// byte, eight dots per byte, kMaxPages pages and the stored diagnostics cap.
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

  const Interpretation result = interpretEscp(job, family, pageSetupFor(stock));

  size_t glyphs = 0, dots = 0;
  for (const Page& page : result.document.pages) {
    glyphs += page.glyphs.size();
    dots += page.dots.size();
    for (const Glyph& glyph : page.glyphs) {
      if (glyph.userShape >= static_cast<int32_t>(result.document.userShapes.size())) abort();
    }
  }
  if (result.document.pages.empty() || result.document.pages.size() > kMaxPages) abort();
  if (glyphs > job.size() || dots > 8 * job.size()) abort();
  if (result.document.userShapes.size() > job.size() / 3 + 1) abort();
  if (result.diagnostics.size() > kMaxStoredDiagnostics) abort();
  if (result.diagnostics.size() > result.skippedCommands) abort();
  return 0;
}
