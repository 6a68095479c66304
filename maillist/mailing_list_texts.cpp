#include "maillist/mailing_list_texts.h"

// Keyboard symbols of the PC character set.
#define TVX_DOWN_UP "\x19\x18"          // arrows down and up
#define TVX_ENTER_SYMBOL "\x11\xC4\xD9"  // the ENTER key's hooked arrow

namespace tvx::mailing_list_texts {

// Text fields on rows 6 to 10 from column 44, 30 wide, black on white, any
// character.
const std::array<std::string_view, 6> kFieldRows = {
    " 7, 6, 44, 30, 112, 99, \"\"", " 7, 7, 44, 30, 112, 99, \"\"",  " 7, 8, 44, 30, 112, 99, \"\"",
    " 7, 9, 44, 30, 112, 99, \"\"", " 7, 10, 44, 30, 112, 99, \"\"", " 9999",
};

const std::array<PlacedText, 8> kPanelTexts = {{
    {"[ LIST OPEN: ", 5, 39, 11, 1},
    {"Mailing List #1 ", 5, 51, 14, 1},
    {"]", 5, 67, 11, 1},
    {"Enter name", 6, 33, 11, 1},
    {"and address", 7, 32, 11, 1},
    {"information", 8, 32, 11, 1},
    {"Will Print", 12, 53, 11, 1},
    {" == One inch Labels == ", 13, 47, 14, 1},
}};

const std::array<PlacedText, 2> kPickListTexts = {{
    {" Select and ENTER ", 6, 6, 11, 0},
    {" ESC to Cancel ", 21, 7, 14, 1},
}};

const std::array<PlacedText, 2> kSaveTexts = {{
    {"-- Name of file to save. --", 13, 26, 15, 1},
    {".ML6", 15, 42, 0, 7},
}};

const std::array<std::string_view, 4> kMarkHelpLines = {
    "Use " TVX_DOWN_UP " to select, plus(+) to mark and",
    "minus(-) to un-mark selections.  Use " TVX_ENTER_SYMBOL,
    "to enter marked selections for printing.",
    "ESC to exit with no selections.",
};

const std::array<Highlight, 5> kMarkHelpKeys = {{
    {TVX_DOWN_UP, 19, 37},
    {"+", 19, 56},
    {TVX_ENTER_SYMBOL, 20, 68},
    {"-", 20, 37},
    {"ESC", 22, 36},
}};

const PrintDialogueLayout kPositionDialogue = {
    {kPrintDialogueWindow, 14, 18, 45, 9, 27, 11},
    0,
    {
        {"Position labels for printing", 16, 24, 15, 1},
        {"When printer is ready press", 18, 24, 15, 1},
        {"ENTER", 18, 52, 14, 1},
        {"To cancel printing press", 20, 24, 15, 1},
        {"ESC", 20, 49, 14, 1},
    },
};

}  // namespace tvx::mailing_list_texts

#undef TVX_DOWN_UP
#undef TVX_ENTER_SYMBOL
