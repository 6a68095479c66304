#pragma once
// Character widths in proportional mode, one table per printer family.
#include <cstdint>

#include "tools/preview/units.h"

namespace tvx::preview {

// Widths of the codes 32 to 126 in `unit`; the others keep the pica cell.
struct ProportionalWidths {
  Units unit;
  const uint8_t* widths;  // 95 of them
};

extern const ProportionalWidths kNinePinProportional;
extern const ProportionalWidths kTwentyFourPinProportional;

// Width of `code` at normal width, not condensed.
Units proportionalWidth(const ProportionalWidths& table, uint8_t code);

}  // namespace tvx::preview
