#pragma once
// Character widths in proportional mode.
#include <cstdint>

#include "tools/preview/units.h"

namespace tvx::preview {

// Width of `code` in proportional spacing at normal width, not condensed.
Units proportionalWidth(uint8_t code);

}  // namespace tvx::preview
