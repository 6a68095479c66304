#pragma once
// Lengths on the paper. One unit is 1/2160 inch: the smallest length that
// every ESC/P step divides exactly (1/60, 1/72, 1/80, 1/90, 1/120, 1/180,
// 1/216, 1/240, 1/360 and 1/720 inch), so positions add up without
// rounding and a test can compare them for equality.
#include <cstdint>

namespace tvx::preview {

using Units = int32_t;

constexpr Units kUnitsPerInch = 2160;

// n/d inch; d must divide 2160.
constexpr Units inchFraction(int n, int d) { return n * (kUnitsPerInch / d); }

enum class PrinterFamily { NinePin, TwentyFourPin };

}  // namespace tvx::preview
