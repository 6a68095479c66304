#include "borders/border_catalogue.h"

#include <cctype>

#include "borders/border_pattern.h"
#include "borders/border_rows.h"

namespace tvx {
namespace {

// In a bit-image byte, 128 is the top dot and 1 the bottom dot (ESC L).
// The line borders put short uprights at both ends, pointing down from the
// top strip and up from the bottom strip; the chevrons of the two strips
// point opposite ways. The other borders print the same strip at both edges.
constexpr std::array<BorderEntry, kBorderCount> kCatalogue = {{
    {1, "Single Line", StripKind::kBitImage, "63 63 171*32 63 63", "252 252 171*4 252 252", 0},
    {2, "Double Line", StripKind::kBitImage, "127 127 64 64 95 95 163*80 95 95 64 64 127 127",
     "254 254 2 2 250 250 163*10 250 250 2 2 254 254", 0},
    {3, "Chevron", StripKind::kBitImage, "7*(0 0 3*(65 99 119 62 28 8 0) 0 0)",
     "7*(0 0 3*(8 28 62 119 99 65 0) 0 0)", 0},
    {4, "Box-in-Box", StripKind::kBitImage, "7*(2*(127 65 65 93 5*85 93 65 65) 127)",
     "7*(2*(127 65 65 93 5*85 93 65 65) 127)", 0},
    {5, "Small Chain", StripKind::kBitImage, "7*(2*(4*8 20 20 4*34 42 28) 8)",
     "7*(2*(4*8 20 20 4*34 42 28) 8)", 0},
    {6, "Rope", StripKind::kBitImage, "7*(4*(33 34 38 25 17 33) 33)", "7*(4*(33 34 38 25 17 33) 33)", 0},
    {7, "Sine Wave", StripKind::kDownloadedCharacter, "", "", '#'},
    {8, "Small Chain", StripKind::kDownloadedCharacter, "", "", '/'},
    {9, "Rope", StripKind::kDownloadedCharacter, "", "", '1'},
    // Seven times the 25 columns of CustomBorderColumns.
    {10, "Custom", StripKind::kBitImage, "", "", 0},
}};

// The numbers of one text row, in order; anything but digits separates them.
void appendRowNumbers(std::string_view row, std::vector<uint8_t>& out) {
  int value = -1;
  for (char c : row) {
    if (std::isdigit(static_cast<unsigned char>(c))) {
      value = (value < 0 ? 0 : value * 10) + (c - '0');
      if (value > 255) value = 255;
    } else if (value >= 0) {
      out.push_back(static_cast<uint8_t>(value));
      value = -1;
    }
  }
  if (value >= 0) out.push_back(static_cast<uint8_t>(value));
}

}  // namespace

const BorderEntry* findBorder(int borderNumber) {
  if (borderNumber < 1 || borderNumber > kBorderCount) return nullptr;
  return &kCatalogue[borderNumber - 1];
}

std::vector<uint8_t> bitImageStrip(int borderNumber, int edge, const BorderState& borders) {
  const BorderEntry* border = findBorder(borderNumber);
  if (border == nullptr || border->kind != StripKind::kBitImage) return {};
  std::vector<uint8_t> strip;
  if (borderNumber == kCustomBorderNumber) {
    strip.reserve(kStripColumns);
    for (int repeat = 0; repeat < kStripColumns / kCustomBorderColumnCount; ++repeat)
      for (const std::string& entry : borders.CustomBorderColumns) strip.push_back(customColumnValue(entry));
  } else {
    strip = expandStripPattern(edge == kTopEdge ? border->topPattern : border->bottomPattern);
  }
  // The ESC L header announces exactly 175 columns; the printer would take
  // whatever follows as pattern if fewer came, so the count is kept whatever
  // a table holds.
  strip.resize(kStripColumns, 0);
  return strip;
}

std::vector<uint8_t> downloadedCharacterTable(int borderNumber) {
  const BorderEntry* border = findBorder(borderNumber);
  if (border == nullptr || border->kind != StripKind::kDownloadedCharacter) return {};
  std::vector<uint8_t> table;
  table.reserve(kDownloadedTableBytes);
  const int firstRow = (borderNumber - kFirstDownloadedBorder) * kRowsPerDownloadedCharacter;
  for (int row = firstRow; row < firstRow + kRowsPerDownloadedCharacter; ++row)
    appendRowNumbers(kDownloadedCharacterRows[row], table);
  // The definition header promises 37 columns of three bytes.
  table.resize(kDownloadedTableBytes, 0);
  return table;
}

}  // namespace tvx
