/*
 * Holds the wording, positions and colours of the return-address screens as plain tables, which
 * the menu and printing code hand to the drawing and question routines.
 */
#include "retlabels/return_address_texts.h"

namespace tvx::return_address_texts {

// Three text fields of 24 characters, black on light grey, no restriction.
const std::array<std::string_view, 4> kFieldRows = {
    " 7, 7, 49, 24, 112, 99, \"\"",
    " 7, 8, 49, 24, 112, 99, \"\"",
    " 7, 9, 49, 24, 112, 99, \"\"",
    " 9999",
};

const BorderMenuLayout kBorderMenuLayout = {
    {"@BORDER MENU", 5, 8, 21, 11, "  BORDER MENU  ", 6, 11, "STANDARD", 7, 14},
    {"", 6, 8, 21, 7, "  BORDER MENU  ", 7, 11, "24 PIN ONLY", 8, 13},
};

// Entries run text, row, column, foreground, background. The last two show only until a border is
// chosen, when the name window covers them.
const std::array<PlacedText, 6> kPanelTexts = {{
    {"[ Return Address label ]", 6, 43, 14, 1},
    {"Enter name", 7, 38, 11, 1},
    {"and address", 8, 37, 11, 1},
    {"information", 9, 37, 11, 1},
    {"BORDER:", 11, 39, 12, 1},
    {"Box-in-Box", 12, 39, 15, 1},
}};

// A and B are entries of their own, which gives them colour 14 beside text in 11: the highlight
// the prompt speaks of.
const std::array<PlacedText, 7> kPrinterQuestionTexts = {{
    {"-- IMPORTANT --", 8, 33, 14, 1},
    {"Please indicate which printer you are using. If you", 9, 15, 11, 1},
    {"are uncertain, consult your manual", 10, 23, 11, 1},
    {"A", 12, 30, 14, 1},
    {"- 9-pin Printer", 12, 32, 11, 1},
    {"B", 14, 30, 14, 1},
    {"- 24-pin Printer", 14, 32, 11, 1},
}};

const std::array<std::string_view, 3> kTopCentreLines = {
    "The return address will normally print in the upper",
    "left corner of the envelope.  If you wish to print in",
    "the top center of the envelope or page, press (Y).",
};

}  // namespace tvx::return_address_texts
