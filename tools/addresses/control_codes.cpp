/*
 * Overwrites the control codes of one line with spaces in place, the rule choosing which codes
 * count, and under one rule also tidies the spacing.
 */
#include "tools/addresses/control_codes.h"

namespace tvx::addresses {
namespace {

constexpr unsigned char kDelete = 127;

bool isControlCode(unsigned char code) { return code < 32 || code == kDelete; }

// The codes that would end or break a line of an entry file.
bool endsALine(unsigned char code) { return code == '\r' || code == '\n' || code == 0; }

void foldSpaces(std::string& line) {
  std::string folded;
  folded.reserve(line.size());
  for (char c : line) {
    if (c == ' ' && (folded.empty() || folded.back() == ' ')) continue;
    folded.push_back(c);
  }
  while (!folded.empty() && folded.back() == ' ') folded.pop_back();
  line.swap(folded);
}

}  // namespace

int replaceControlCodes(std::string& cp437Line, ControlCodes rule) {
  int replaced = 0;
  for (char& c : cp437Line) {
    const auto code = static_cast<unsigned char>(c);
    const bool replace = rule == ControlCodes::kKept ? endsALine(code) : isControlCode(code);
    if (!replace) continue;
    c = ' ';
    ++replaced;
  }
  // Runs only after a replacement, so a line without codes keeps its own spacing. An A, CR, LF and
  // B become A, two spaces and B, then "A B", and 2 is returned.
  if (replaced > 0 && rule == ControlCodes::kAsSpaces) foldSpaces(cp437Line);
  return replaced;
}

}  // namespace tvx::addresses
