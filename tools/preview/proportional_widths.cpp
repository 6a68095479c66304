#include "tools/preview/proportional_widths.h"

namespace tvx::preview {
namespace {

// clang-format off
// 9-pin (FX class): in 1/120 inch, the units of the 12-column character
// matrix, as the FX manuals' width table gives them (space 12, " 8, 1 8,
// , 7); no character is wider than the 12 columns of the pica cell.
constexpr uint8_t kNinePin[95] = {
    12,  5,  8, 12, 12, 12, 12,  5,  6,  6, 12, 12,  7, 12,  6, 10,  //  !"#$%&'()*+,-./
    12,  8, 12, 12, 12, 12, 12, 12, 12, 12,  6,  6, 10, 12, 10, 12,  // 0-9 :;<=>?
    12, 12, 12, 12, 12, 12, 12, 12, 12,  8, 11, 12, 11, 12, 12, 12,  // @A-O
    12, 12, 12, 12, 12, 12, 12, 12, 12, 12, 12,  8, 10,  8, 12, 12,  // P-Z [\]^_
     5, 12, 12, 11, 12, 12, 10, 12, 12,  8, 10, 11,  8, 12, 12, 12,  // `a-o
    12, 12, 11, 11, 10, 12, 12, 12, 12, 12, 12,  9,  5,  9, 12,      // p-z {|}~
};

// 24-pin (LQ class): in 1/360 inch (narrow i, l and punctuation, wide M and
// W, 30 for most lower case), with " and # 30 as the reference gives them.
constexpr uint8_t kTwentyFourPin[95] = {
    30, 18, 30, 30, 30, 36, 36, 18, 24, 24, 30, 30, 18, 30, 18, 30,  //  !"#$%&'()*+,-./
    30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 18, 18, 30, 30, 30, 30,  // 0-9 :;<=>?
    36, 36, 36, 36, 36, 36, 33, 36, 36, 24, 30, 36, 33, 42, 36, 36,  // @A-O
    33, 36, 36, 30, 33, 36, 36, 42, 36, 36, 30, 24, 30, 24, 30, 30,  // P-Z [\]^_
    18, 30, 30, 27, 30, 30, 24, 30, 30, 18, 18, 30, 18, 42, 30, 30,  // `a-o
    30, 30, 24, 27, 24, 30, 30, 42, 30, 30, 27, 24, 18, 24, 30,      // p-z {|}~
};
// clang-format on

}  // namespace

const ProportionalWidths kNinePinProportional{inchFraction(1, 120), kNinePin};
const ProportionalWidths kTwentyFourPinProportional{inchFraction(1, 360), kTwentyFourPin};

Units proportionalWidth(const ProportionalWidths& table, uint8_t code) {
  // Graphics and accented letters keep the pica cell so that box lines join.
  if (code < 32 || code > 126) return inchFraction(1, 10);
  return table.widths[code - 32] * table.unit;
}

}  // namespace tvx::preview
