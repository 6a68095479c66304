#pragma once
// The ESC/P interpreter: takes the bytes TORVENIX sent to the printer and
// lays out what a 9-pin or 24-pin printer would print, page by page.
//
// It never fails: an unknown command is skipped (by its length where the
// command is known), a command cut off by the end of the input is dropped,
// and each such case is reported with its byte offset while the rest of the
// job is laid out as usual. Work and output are bounded by the input size:
// every byte is read once, and a job that prints past kMaxPages pages is
// stopped there.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "tools/preview/page_model.h"
#include "tools/preview/paper_stock.h"

namespace tvx::preview {

struct Diagnostic {
  size_t offset = 0;  // of the ESC (or other byte) the message is about
  std::string message;
};

struct Interpretation {
  Document document;
  std::vector<Diagnostic> diagnostics;  // the first kMaxStoredDiagnostics
  size_t skippedCommands = 0;           // all of them
  bool pageLimitReached = false;        // the job printed past kMaxPages pages
};

constexpr size_t kMaxStoredDiagnostics = 1000;
constexpr int kMaxPages = 2000;

Interpretation interpretEscp(std::span<const uint8_t> bytes, PrinterFamily family, const PageSetup& setup);

}  // namespace tvx::preview
