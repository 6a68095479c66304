#pragma once
// The help box of the border lists. Characters 25 and 24 are the down and up
// arrows, 17 196 217 the Enter-key symbol of the PC character set.
#include <array>
#include <string_view>

#include "kit/windows/screen_pieces.h"

namespace tvx::border_menu_texts {

inline constexpr std::array<std::string_view, 3> kHelpLines = {
    "Use \x19\x18 to select  ",
    "\x11\xc4\xd9 to enter selection",
    "ESC to exit without saving selection",
};

inline constexpr WindowPlace kHelpWindow = {.number = 9,
                                            .row = 18,
                                            .column = 14,
                                            .width = 40,
                                            .height = 5,
                                            .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                            .frameStyle = Frame::kSingle + Frame::kShadowed};

// Rewritten red on light grey over the centred help lines.
inline constexpr std::array<Highlight, 3> kHelpHighlights = {{
    {"\x19\x18", 19, 29},
    {"\x11\xc4\xd9", 20, 23},
    {"ESC", 21, 16},
}};

}  // namespace tvx::border_menu_texts
