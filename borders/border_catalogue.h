#pragma once
// The catalogue of the ten borders that frame return addresses on labels and
// envelopes. Borders 1 to 6 and 10 are 8-dot bit images of 175 columns (ESC L),
// printable by every dot-matrix printer; 7 to 9 are one downloaded
// letter-quality character of 37 dot columns (ESC &), for 24-pin printers only.
// Border 10, "Custom", repeats the 25 columns left by the custom border editor.
#include <array>
#include <cstdint>
#include <string_view>
#include <vector>

#include "borders/border_state.h"

namespace tvx {

inline constexpr int kBorderCount = 10;
inline constexpr int kStripColumns = 175;           // dot columns of a bit-image strip
inline constexpr int kDownloadedColumns = 37;       // dot columns of a downloaded character
inline constexpr int kDownloadedTableBytes = 111;   // three bytes per dot column
inline constexpr int kDefaultBorderNumber = 4;      // "Box-in-Box"
inline constexpr int kCustomBorderNumber = 10;

// Which edge of the text block a strip frames.
inline constexpr int kTopEdge = 1;
inline constexpr int kBottomEdge = 2;

enum class StripKind { kBitImage, kDownloadedCharacter };

struct BorderEntry {
  int number;                   // BorderNumber, 1 to 10
  std::string_view menuName;    // the name the border menus show
  StripKind kind;
  // Bit images: the 175 bytes of each strip, written as the catalogue
  // describes them (see border_pattern.h); empty for Custom.
  std::string_view topPattern;
  std::string_view bottomPattern;
  // Downloaded characters: the character code that is redefined and printed.
  uint8_t character;
};

// The catalogue row of a border; null for a number outside 1 to 10.
const BorderEntry* findBorder(int borderNumber);

// The two border lists of the menus, item by item: the BorderNumber that
// item 1, 2, ... stands for.
inline constexpr std::array<int, 7> kStandardBorderList = {1, 2, 3, 4, 5, 6, 10};
inline constexpr std::array<int, 3> kTwentyFourPinBorderList = {7, 8, 9};

// The 175 pattern bytes of a bit-image strip (borders 1 to 6 and 10) for the
// top edge (1) or the bottom edge (any other value). Empty for any other border.
std::vector<uint8_t> bitImageStrip(int borderNumber, int edge, const BorderState& borders);

// The 111 definition bytes of a downloaded character (borders 7 to 9), read
// from the catalogue's text rows. Empty for any other border.
std::vector<uint8_t> downloadedCharacterTable(int borderNumber);

}  // namespace tvx
