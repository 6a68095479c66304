/*
 * Holds the screen tables of the mailing list as constant data, with no code that runs. Rows and
 * columns are absolute screen positions, so a text does not follow when its window is moved.
 * drawTexts goes through a table in order, and a later text covers an earlier one where they meet.
 * The header repeats the array sizes, so adding an entry means changing the number in both places,
 * while removing one without lowering it leaves an empty entry behind.
 */
#include "maillist/mailing_list_texts.h"

// Keyboard symbols of the PC character set.
#define TVX_DOWN_UP "\x19\x18"          // arrows down and up
// Three characters wide, which counts when working out columns. Escapes are resolved before
// neighbouring literals are joined, so text pasted after the macro cannot lengthen its last hex
// code.
#define TVX_ENTER_SYMBOL "\x11\xC4\xD9"  // the ENTER key's hooked arrow

namespace tvx::mailing_list_texts {

// Text fields on rows 6 to 10 from column 44, 30 wide, black on white, any
// character.
const std::array<FieldRow, 5> kFieldRows = {{
    {.code = FieldRow::kText,
     .row = 6,
     .column = 44,
     .width = 30,
     .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
    {.code = FieldRow::kText,
     .row = 7,
     .column = 44,
     .width = 30,
     .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
    {.code = FieldRow::kText,
     .row = 8,
     .column = 44,
     .width = 30,
     .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
    {.code = FieldRow::kText,
     .row = 9,
     .column = 44,
     .width = 30,
     .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
    {.code = FieldRow::kText,
     .row = 10,
     .column = 44,
     .width = 30,
     .colour = attribute(Colour::kBlack, Colour::kLightGrey)},
}};

// The order matters on row 5: the first text covers columns 39 to 51, its last blank falls on 51,
// and the second text then starts there and runs to 66, just before the bracket at 67. The three
// prompts all end at column 42, which leaves one blank column before the fields at 44.
const std::array<PlacedText, 8> kPanelTexts = {{
    {.text = "[ LIST OPEN: ",
     .row = 5,
     .column = 39,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlue},
    {.text = "Mailing List #1 ",
     .row = 5,
     .column = 51,
     .foreground = Colour::kYellow,
     .background = Colour::kBlue},
    {.text = "]", .row = 5, .column = 67, .foreground = Colour::kLightCyan, .background = Colour::kBlue},
    {.text = "Enter name",
     .row = 6,
     .column = 33,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlue},
    {.text = "and address",
     .row = 7,
     .column = 32,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlue},
    {.text = "information",
     .row = 8,
     .column = 32,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlue},
    {.text = "Will Print",
     .row = 12,
     .column = 53,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlue},
    {.text = " == One inch Labels == ",
     .row = 13,
     .column = 47,
     .foreground = Colour::kYellow,
     .background = Colour::kBlue},
}};

// The first text is 18 characters and fills the inside of the 20-wide list window, columns 6 to
// 23. The second lies on the window's bottom row, 5 + 17 - 1 = 21.
const std::array<PlacedText, 2> kPickListTexts = {{
    {.text = " Select and ENTER ",
     .row = 6,
     .column = 6,
     .foreground = Colour::kLightCyan,
     .background = Colour::kBlack},
    {.text = " ESC to Cancel ",
     .row = 21,
     .column = 7,
     .foreground = Colour::kYellow,
     .background = Colour::kBlue},
}};

// The extension is only drawn here; fileToSave appends kEntryExtension to a typed name, so the two
// must agree.
const std::array<PlacedText, 2> kSaveTexts = {{
    {.text = "-- Name of file to save. --",
     .row = 13,
     .column = 26,
     .foreground = Colour::kWhite,
     .background = Colour::kBlue},
    {.text = ".ML6", .row = 15, .column = 42, .foreground = Colour::kBlack, .background = Colour::kLightGrey},
}};

// The longest lines have 40 characters and the window has 45 columns inside its frame, on rows 19
// to 22.
const std::array<std::string_view, 4> kMarkHelpLines = {
    "Use " TVX_DOWN_UP " to select, plus(+) to mark and",
    "minus(-) to un-mark selections.  Use " TVX_ENTER_SYMBOL,
    "to enter marked selections for printing.",
    "ESC to exit with no selections.",
};

// Each key is drawn again over its place in the centred lines, so the columns depend on the
// wording. The first line has 37 characters in 45 columns and starts at 29 + 4 = 33; its arrows
// follow "Use " at 37 and its plus sign is 23 characters in, at 56.
const std::array<Highlight, 5> kMarkHelpKeys = {{
    {TVX_DOWN_UP, 19, 37},
    {"+", 19, 56},
    {TVX_ENTER_SYMBOL, 20, 68},
    {"-", 20, 37},
    {"ESC", 22, 36},
}};

// Shared by both print commands; ESC at this notice means that no label is sent. The key names
// stand one blank after their sentences: the 27 characters from column 24 end at 50, so ENTER
// starts at 52.
const PrintDialogueLayout kPositionDialogue = {
    .window = {.number = kPrintDialogueWindow,
               .row = 14,
               .column = 18,
               .width = 45,
               .height = 9,
               .colour = attribute(Colour::kLightCyan, Colour::kBlue),
               .frameStyle = Frame::kSingle + Frame::kShadowed},
    .copiesRow = 0,
    .notice =
        {
            {.text = "Position labels for printing",
             .row = 16,
             .column = 24,
             .foreground = Colour::kWhite,
             .background = Colour::kBlue},
            {.text = "When printer is ready press",
             .row = 18,
             .column = 24,
             .foreground = Colour::kWhite,
             .background = Colour::kBlue},
            {.text = "ENTER",
             .row = 18,
             .column = 52,
             .foreground = Colour::kYellow,
             .background = Colour::kBlue},
            {.text = "To cancel printing press",
             .row = 20,
             .column = 24,
             .foreground = Colour::kWhite,
             .background = Colour::kBlue},
            {.text = "ESC",
             .row = 20,
             .column = 49,
             .foreground = Colour::kYellow,
             .background = Colour::kBlue},
        },
};

}  // namespace tvx::mailing_list_texts

#undef TVX_DOWN_UP
#undef TVX_ENTER_SYMBOL
