#pragma once
// The font menu's windows and texts. The arrows (25, 24) and the Enter
// symbol (17, 196, 217) are PC characters.
#include <array>
#include <string_view>

#include "kit/windows/screen_pieces.h"

namespace tvx::font_menu_texts {

inline constexpr WindowPlace kHelpWindow = {8, 17, 25, 42, 8, 112, 1};
inline constexpr std::array<std::string_view, 6> kHelpLines = {
    "Use \x19\x18 to select.    Plus(+) to mark", "and minus(-) to un-mark selection.",
    "Use \x11\xC4\xD9 to enter selections.",      "ESC to exit with no selections.",
    "CAUTION! Some combinations are not",         "compatible.  Consult manual.",
};
inline constexpr std::array<Highlight, 6> kHelpKeys = {{
    {"\x19\x18", 18, 32},
    {"+", 18, 54},
    {"-", 19, 39},
    {"\x11\xC4\xD9", 20, 36},
    {"ESC", 21, 30},
    {"CAUTION!", 22, 29},
}};

inline constexpr WindowPlace kMenuWindow = {9, 5, 6, 16, 16, 79, 111};
inline constexpr std::string_view kMenuTitle = "  FONT MENU";
inline constexpr PlacedText kMenuHeading = {"FONT MENU", 6, 9, 14, 4};

// Foreground 30: blinking yellow.
inline constexpr WindowPlace kTooManyWindow = {16, 11, 25, 30, 4, 15, 2};
inline constexpr std::array<PlacedText, 2> kTooManyTexts = {{
    {"Too many selections", 12, 30, 30, 0},
    {"Press any key to continue", 13, 27, 14, 0},
}};

}  // namespace tvx::font_menu_texts
