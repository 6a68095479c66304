#pragma once
// What the border module keeps for the whole run: the custom border that the
// editor leaves behind for the border "Custom". Owned by the program and
// handed to the editor (which writes it) and to the strip printer (which
// reads it).
#include <array>
#include <cstdint>
#include <string>

namespace tvx {

inline constexpr int kCustomBorderColumnCount = 25;

struct BorderState {
  // One decimal text per grid column, 0 to 255, top dot = 128. Empty until
  // the editor has been used in this run; an empty entry counts as 0.
  std::array<std::string, kCustomBorderColumnCount> CustomBorderColumns{};
};

// The dot column an entry stands for: surrounding blanks ignored, rounded to
// the nearest integer; anything that is not a number, and anything outside
// 0 to 255, gives a value the printer can take (0, or the nearest limit).
uint8_t customColumnValue(const std::string& entry);

}  // namespace tvx
