#pragma once
// The ESC/P interpreter: takes the bytes TORVENIX sent to the printer and
// lays out what a 9-pin or 24-pin printer would print, page by page.
//
// It never fails: an unknown command is skipped (by its length where the
// command is known), a command cut off by the end of the input is dropped,
// and each such case is reported with its byte offset while the rest of the
// job is laid out as usual. Work and output are bounded by the input size:
// every byte is read once, a page is handed on as soon as the paper has
// fed past it, and a job that prints past kMaxPages pages is stopped there.
// What no input may exceed (the characters of one page, the dots of
// downloaded characters) stops the job where it is reached, with the limit
// named.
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
  Document document;                    // its pages unless a sink took them
  size_t pageCount = 0;                 // pages laid out
  std::vector<Diagnostic> diagnostics;  // the first kMaxStoredDiagnostics
  size_t skippedCommands = 0;           // all of them
  bool pageLimitReached = false;        // the job printed past kMaxPages pages
  std::string limit;                    // what stopped the job, empty when nothing did
};

constexpr size_t kMaxStoredDiagnostics = 1000;
constexpr int kMaxPages = 2000;
// Distinct characters on one page: a page of condensed text on the finest
// line spacing holds fewer than 400,000.
constexpr size_t kMaxGlyphsPerPage = 500'000;
// Dots struck by downloaded characters in one job, each distinct character
// counted once per page: as many as 50 MB of bit images can strike.
constexpr size_t kMaxUserGlyphDots = 400'000'000;

// Takes each page once the printer is done with it, in page order.
class PageSink {
 public:
  virtual ~PageSink() = default;
  virtual void takePage(const Sheet& sheet, Page&& page) = 0;
};

// Every page into the result's document.
Interpretation interpretEscp(std::span<const uint8_t> bytes, PrinterFamily family, const PageSetup& setup);
// Every page to `sink`, none kept.
Interpretation interpretEscp(std::span<const uint8_t> bytes, PrinterFamily family, const PageSetup& setup,
                             PageSink& sink);

}  // namespace tvx::preview
