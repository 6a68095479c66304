#include "tools/preview/proportional_widths.h"

namespace tvx::preview {
namespace {

// Widths of the codes 32 to 126 in 1/360 inch, close to those of the
// proportional faces of ESC/P printers (narrow i, l and punctuation, wide M
// and W, 30 for most lower case). Every width is a multiple of 3, so it is
// also a whole number of 1/120-inch dots for 9-pin printers.
constexpr uint8_t kWidths[95] = {
    30, 18, 24, 36, 30, 36, 36, 18, 24, 24, 30, 30, 18, 30, 18, 30,  //  !"#$%&'()*+,-./
    30, 30, 30, 30, 30, 30, 30, 30, 30, 30, 18, 18, 30, 30, 30, 30,  // 0-9 :;<=>?
    36, 36, 36, 36, 36, 36, 33, 36, 36, 24, 30, 36, 33, 42, 36, 36,  // @A-O
    33, 36, 36, 30, 33, 36, 36, 42, 36, 36, 30, 24, 30, 24, 30, 30,  // P-Z [\]^_
    18, 30, 30, 27, 30, 30, 24, 30, 30, 18, 18, 30, 18, 42, 30, 30,  // `a-o
    30, 30, 24, 27, 24, 30, 30, 42, 30, 30, 27, 24, 18, 24, 30,      // p-z {|}~
};

// Graphics and accented letters keep the pica cell so that box lines join.
constexpr Units kPicaWidth = 36;

}  // namespace

Units proportionalWidth(uint8_t code) {
  const int w = code >= 32 && code <= 126 ? kWidths[code - 32] : kPicaWidth;
  return w * (kUnitsPerInch / 360);
}

}  // namespace tvx::preview
