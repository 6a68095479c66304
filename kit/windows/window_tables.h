#pragma once
// The fixed tables of the window kit: frame and divider characters, the
// frame styles it accepts and where a shadow falls. Characters are CP437.
#include <array>
#include <cstdint>
#include <string_view>

namespace tvx::window_tables {

// Frame line B of a frame style: 0 blank, 1 single, 2 double.
struct FrameCharacters {
  uint8_t topLeft;
  uint8_t topRight;
  uint8_t horizontal;
  uint8_t vertical;
  uint8_t bottomLeft;
  uint8_t bottomRight;
};

inline constexpr std::array<FrameCharacters, 3> kFrameCharacters{{
    {32, 32, 32, 32, 32, 32},        // blank: spaces in the window colour
    {218, 191, 196, 179, 192, 217},  // single line
    {201, 187, 205, 186, 200, 188},  // double line
}};

// Divider lines, three characters (left end, middle, right end) per entry,
// entry B * 3 + D for frame line B and divider kind D (0 blank, 1 single,
// 2 double). The ends replace the frame's vertical characters and join them.
inline constexpr std::array<uint8_t, 27> kDividerCharacters{
    32,  32, 32,  32,  196, 32,  32,  205, 32,   // blank frame
    179, 32, 179, 195, 196, 180, 198, 205, 181,  // single frame
    186, 32, 186, 199, 196, 182, 204, 205, 185,  // double frame
};

// A frame style is accepted when its decimal digits followed by "*" occur in
// this text: every title-bar style 100..142 is spelled out, and the styles
// below 100 are their tails (11 is found in "111*", 2 in "142*").
inline constexpr std::string_view kValidFrameStyles =
    "140*141*142*130*131*132*120*121*122*110*111*112*100*101*102*";

// Where the shadow of position S (1 to 4) falls: a strip two cells wide
// beside the frame and a strip one row deep above or below it, both shifted
// two columns towards the shadow side.
struct ShadowPlacement {
  bool right;  // the column strip lies right of the frame (else left)
  bool below;  // the row strip lies below the frame (else above)
};

inline constexpr std::array<ShadowPlacement, 5> kShadowPlacements{{
    {true, true},    // 0: no shadow (not used)
    {true, true},    // 1: right and below
    {false, true},   // 2: left and below
    {false, false},  // 3: left and above
    {true, false},   // 4: right and above
}};

inline constexpr int kShadowWidth = 2;

}  // namespace tvx::window_tables
