/*
 * Holds the font menu's layout as constants that runFontMenu draws from: the help box, then the
 * marking list, and the warning only when more than six fonts are marked. Highlights and placed
 * texts give screen cells, not offsets in a window, so moving a window means moving its texts too.
 */
#pragma once
// The font menu's windows and texts. The arrows (25, 24) and the Enter
// symbol (17, 196, 217) are PC characters.
#include <array>
#include <string_view>

#include "kit/windows/screen_pieces.h"

namespace tvx::font_menu_texts {

inline constexpr WindowPlace kHelpWindow = {.number = 8,
                                            .row = 17,
                                            .column = 25,
                                            .width = 42,
                                            .height = 8,
                                            .colour = attribute(Colour::kBlack, Colour::kLightGrey),
                                            .frameStyle = Frame::kSingle};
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

// The 16 rows from row 5 hold the title on 6, the divider on 7, the twelve fonts on 8 to 19 and
// the bottom line on 20.
inline constexpr WindowPlace kMenuWindow = {.number = 9,
                                            .row = 5,
                                            .column = 6,
                                            .width = 16,
                                            .height = 16,
                                            .colour = attribute(Colour::kWhite, Colour::kRed),
                                            .frameStyle = Frame::kSingle + Frame::kShadowed +
                                                          Frame::kTitleBar};
inline constexpr std::string_view kMenuTitle = "  FONT MENU";
// Rewrites the window title in yellow on the same cells: the two blanks in kMenuTitle put its
// first letter at column 9 too.
inline constexpr PlacedText kMenuHeading = {
    .text = "FONT MENU", .row = 6, .column = 9, .foreground = Colour::kYellow, .background = Colour::kRed};

// Foreground 30: blinking yellow.
inline constexpr WindowPlace kTooManyWindow = {.number = 16,
                                               .row = 11,
                                               .column = 25,
                                               .width = 30,
                                               .height = 4,
                                               .colour = attribute(Colour::kWhite, Colour::kBlack),
                                               .frameStyle = Frame::kDouble};
inline constexpr std::array<PlacedText, 2> kTooManyTexts = {{
    {.text = "Too many selections",
     .row = 12,
     .column = 30,
     .foreground = Colour::kYellow + Colour::kBlinking,
     .background = Colour::kBlack},
    {.text = "Press any key to continue",
     .row = 13,
     .column = 27,
     .foreground = Colour::kYellow,
     .background = Colour::kBlack},
}};

}  // namespace tvx::font_menu_texts
