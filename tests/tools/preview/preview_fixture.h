#pragma once
// Shared helpers of the preview tests: interpreting a job on a stock, and
// reading marks back with their positions from the top of the first page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/tools/preview/torvenix_jobs.h"
#include "tools/preview/escp_interpreter.h"
#include "tools/preview/paper_stock.h"

namespace tvx::preview::testing {

inline Interpretation run(const jobs::Bytes& bytes, PrinterFamily family, const char* stock = "sheet") {
  return interpretEscp(bytes, family, pageSetupFor(*stockByName(stock)));
}

// A mark on the paper: a dot (code -1) or a character, with y counted from
// the top of the first page.
struct Mark {
  Units x = 0;
  Units y = 0;
  int code = -1;
  auto operator<=>(const Mark&) const = default;
};

std::vector<Mark> dotMarks(const Document& document);    // bit-image dots
std::vector<Mark> glyphMarks(const Document& document);  // characters, by cell
std::vector<Mark> userDotMarks(const Document& document);  // dots of downloaded characters

inline const char* familyName(PrinterFamily family) {
  return family == PrinterFamily::NinePin ? "9pin" : "24pin";
}

}  // namespace tvx::preview::testing
