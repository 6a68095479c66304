#pragma once
// The notation in which the catalogue writes its bit-image strips, so that a
// table row reads like the pattern it stands for: decimal byte values
// separated by blanks, "N*v" for N times the value v, and "N*( ... )" for N
// times a group, groups nesting. "7*(0 0 3*(65 99) 0 0)" is seven times
// 0 0 65 99 65 99 65 99 0 0.
#include <cstdint>
#include <string_view>
#include <vector>

namespace tvx {

// Expands a pattern. A malformed pattern (a stray character, an unclosed
// group, a value above 255) expands to what was read before the fault.
std::vector<uint8_t> expandStripPattern(std::string_view pattern);

}  // namespace tvx
