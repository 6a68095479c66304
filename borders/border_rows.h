#pragma once
// The border module's own text rows: the definitions of the three downloaded
// border characters, as comma-separated byte values, four rows per
// character, read afresh whenever such a strip is printed.
#include <array>
#include <string_view>

namespace tvx {

inline constexpr int kRowsPerDownloadedCharacter = 4;
inline constexpr int kFirstDownloadedBorder = 7;  // rows 0-3 are border 7, 4-7 border 8, 8-11 border 9

extern const std::array<std::string_view, 12> kDownloadedCharacterRows;

}  // namespace tvx
