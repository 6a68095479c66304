#pragma once
// The regular-labels feature's tables: where the label menu stands and the
// field-definition rows of its two input screens.
#include <array>
#include <string>
#include <vector>

#include "kit/windows/feature_menu.h"

namespace tvx {

namespace label_texts {

inline constexpr MenuLayout kMenuLayout = {
    MessageLinePlace{20, 32, 41, 27},          WindowPlace{12, 19, 30, 45, 3, 28, 11},
    MenuWindowPlace{5, 5, 4, 22, 79, 11},      "@LABEL MENU",
    PlacedText{"[ LABEL MENU ]", 5, 8, 14, 4}, 78,
};

// --- The label panel ---
inline constexpr WindowPlace kPanelWindow = {3, 5, 29, 47, 12, 28, 11};
inline constexpr PlacedText kOneInchHeading = {"[ One inch Label ]", 5, 43, 14, 1};
inline constexpr PlacedText kHalfInchHeading = {"[ One and one-half inch Label ]", 5, 37, 14, 1};
inline constexpr std::array<PlacedText, 5> kPanelTexts = {{
    {"Enter name", 6, 33, 11, 1},
    {"and address", 7, 32, 11, 1},
    {"information", 8, 32, 11, 1},
    {"FONTS:", 9, 34, 12, 1},
    {"Default Font", 10, 31, 15, 1},
}};
// Frameless, behind the fields: five rows for the one-inch label, eight for
// the other.
inline constexpr WindowPlace kOneInchFieldArea = {4, 6, 44, 30, 5, 112, 0};
inline constexpr WindowPlace kHalfInchFieldArea = {4, 6, 44, 30, 8, 112, 0};

// --- The font list over the panel's font captions ---
inline constexpr WindowPlace kFontListWindow = {7, 9, 30, 14, 7, 31, 0};
inline constexpr PlacedText kFontListHeading = {"FONTS:", 9, 34, 12, 1};

}  // namespace label_texts

// Field-definition rows of input screen 1 (one-inch, five lines) and input
// screen 2 (one-and-one-half-inch, eight lines), ended by the 9999 row.
const std::vector<std::string>& oneInchFieldRows();
const std::vector<std::string>& halfInchFieldRows();

// Input-screen numbers, the width limit and the exit string both screens are
// defined with (F10 leaves), and the colour of the field being edited.
inline constexpr int kOneInchScreen = 1;
inline constexpr int kHalfInchScreen = 2;
inline constexpr int kScreenWidthLimit = 80;
inline constexpr char kScreenExitString[] = "0";
inline constexpr int kActiveFieldColour = 116;  // red on light grey

}  // namespace tvx
