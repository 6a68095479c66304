/*
 * Builds text only and touches neither disk nor printer. The preview and the printout both limit
 * the count to the names the table holds and lay each name out through printoutField.
 */
#include "printdir/directory_listing.h"

#include <algorithm>

#include "printer/escp.h"

namespace tvx {
namespace {

constexpr size_t kShortName = 4;
using escp::kCondensedOff;
using escp::kCondensedOn;
using escp::kEighthInchLines;
using escp::kLineEnd;
using escp::kSixthInchLines;

}  // namespace

std::string directorySearchPattern(const std::string& directoryName) {
  return directoryName + (directoryName.size() < kShortName ? "*.*" : "\\*.*");
}

std::string printoutField(const std::string& name) {
  std::string field = name.substr(0, kPrintoutNameWidth);
  field.resize(kPrintoutNameWidth + kPrintoutNameGap, ' ');
  return field;
}

std::vector<std::string> previewLines(const std::vector<std::string>& names, int count) {
  std::vector<std::string> lines;
  // An empty table makes the limit -1 and no line is made; 100 names are cut to 60, in 15 lines.
  const int shown = std::min({count, kPreviewMostNames, static_cast<int>(names.size()) - 1});
  for (int number = 1; number <= shown; ++number) {
    if ((number - 1) % kPreviewNamesPerLine == 0) lines.emplace_back();
    lines.back() += printoutField(names[static_cast<size_t>(number)]);
  }
  return lines;
}

std::string printoutText(const std::string& directoryName, const std::vector<std::string>& names, int count) {
  count = std::min(count, static_cast<int>(names.size()) - 1);
  std::string text;
  // max keeps a count of -1 from becoming a huge size_t.
  text.reserve(static_cast<size_t>(std::max(count, 0)) * (kPrintoutNameWidth + kPrintoutNameGap + 1) + 64);
  text += kCondensedOn;
  text += kDirectoryOf + directoryName + kLineEnd;
  text += kEighthInchLines;
  for (int number = 1; number <= count; ++number) {
    text += printoutField(names[static_cast<size_t>(number)]);
    if (number % kPrintoutNamesPerLine == 0) text += kLineEnd;
  }
  text += kCondensedOff;
  text += kSixthInchLines;
  // With 7 names this ends the row of the seventh; with 6 that row is already ended, so an empty
  // one follows.
  text += kLineEnd;
  return text;
}

}  // namespace tvx
