/*
 * Holds the fixed wording of the custom border screen; notice lines get their rows from their
 * order, help texts carry their own positions.
 */
#include "border_editor/custom_border_texts.h"

namespace tvx::custom_border_texts {

// The seventh line lands on row 11 with "Custom" at column 12, where kNoticeHighlight rewrites it.
const std::array<std::string_view, 12> kNoticeLines = {
    "Your Custom border", "will be saved in",   "memory only.  You", "can use it in the",
    "return address or",  "envelope printing.", "Select Custom in",  "Standard borders.",
    "It will be lost if", "you return to this", "editing screen or", "exit the program.",
};

// The arrow gap here starts at 32 + 20 = 52, the column given in kHelpHighlights.
const std::array<PlacedText, 4> kHelpLines = {{
    {"Use direction keys (    ) to position cursor", 21, 32},
    {"Spacebar to mark or un-mark -- For speed marking", 22, 30},
    {"or un-marking press Ctrl while using left ( ) or", 23, 30},
    {"right ( ) keys -- ESC or ENTER to return to MENU", 24, 30},
}};

// The arrows inside the brackets are the PC characters 24 (up), 25 (down),
// 27 (left) and 26 (right).
const std::array<PlacedText, 6> kHelpHighlights = {{
    {"\x18\x19\x1b\x1a", 21, 52},
    {"Spacebar", 22, 30},
    {"\x1b", 23, 73},
    {"\x1a", 24, 37},
    {"ESC", 24, 48},
    {"ENTER", 24, 55},
}};

}  // namespace tvx::custom_border_texts
