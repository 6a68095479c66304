/*
 * Constant tables of wording and screen positions for the envelope screen. The three panel tables
 * are kept apart because the field windows are made between drawing them.
 */
#include "envelopes/envelope_texts.h"

namespace tvx::envelope_texts {

// Return address: three fields of 24; addressee: five fields of 30. Black on
// light grey, no restriction.
const std::array<std::string_view, 9> kFieldRows = {
    " 7, 7, 49, 24, 112, 99, \"\"",  " 7, 8, 49, 24, 112, 99, \"\"",  " 7, 9, 49, 24, 112, 99, \"\"",
    " 7, 13, 44, 30, 112, 99, \"\"", " 7, 14, 44, 30, 112, 99, \"\"", " 7, 15, 44, 30, 112, 99, \"\"",
    " 7, 16, 44, 30, 112, 99, \"\"", " 7, 17, 44, 30, 112, 99, \"\"", " 9999",
};

const BorderMenuLayout kBorderMenuLayout = {
    {"", 5, 6, 21, 11, " BORDER MENU ", 6, 10, "STANDARD", 7, 12},
    {"", 6, 8, 21, 7, " BORDER MENU ", 7, 12, "24 PIN ONLY", 8, 13},
};

const std::array<PlacedText, 5> kPanelTop = {{
    {"[ ENVELOPE DATA ]", 5, 46, 14, 1},
    {"Return Address data(top-left corner)", 6, 37, 14, 1},
    {"Enter name", 7, 38, 11, 1},
    {"and address", 8, 37, 11, 1},
    {"information", 9, 37, 11, 1},
}};

// The border name here is fixed text, shown until a choice writes over it at the same row and
// column; it does not follow the default border number.
const std::array<PlacedText, 3> kPanelMiddle = {{
    {"BORDER:", 10, 42, 12, 1},
    {"Box-in-Box", 10, 50, 15, 1},
    {"TO: or Addressee(center of envelope)", 12, 37, 14, 1},
}};

// Rows 13 to 17 match the five addressee fields, and each label ends before column 44, where the
// fields begin.
const std::array<PlacedText, 5> kPanelBottom = {{
    {"Enter", 13, 38, 11, 1},
    {"name", 14, 39, 11, 1},
    {"and", 15, 40, 11, 1},
    {"addr", 16, 39, 11, 1},
    {"data", 17, 39, 11, 1},
}};

}  // namespace tvx::envelope_texts
