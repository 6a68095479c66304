#pragma once
// The envelopes feature's table of text rows (field rows),
// where its menu stands and the texts of its screens.
#include <array>
#include <string_view>

#include "borders/border_menu.h"
#include "kit/windows/feature_menu.h"

namespace tvx::envelope_texts {

extern const std::array<std::string_view, 9> kFieldRows;

extern const BorderMenuLayout kBorderMenuLayout;

inline constexpr WindowPlace kPanelWindow = {3, 5, 35, 41, 14, 28, 11};
// Frameless areas behind the return-address and the addressee fields.
inline constexpr WindowPlace kReturnFieldsWindow = {4, 7, 49, 24, 3, 112, 0};
inline constexpr WindowPlace kAddresseeFieldsWindow = {7, 13, 44, 30, 5, 112, 0};

// The panel, in three parts: before the return-address fields, between them
// and the addressee fields, and beside the addressee fields.
extern const std::array<PlacedText, 5> kPanelTop;
extern const std::array<PlacedText, 3> kPanelMiddle;
extern const std::array<PlacedText, 5> kPanelBottom;

// Where the chosen border's name stands, and in how many columns.
inline constexpr int kBorderNameRow = 10;
inline constexpr int kBorderNameColumn = 50;
inline constexpr int kBorderNameWidth = 19;

inline constexpr MenuLayout kMenuLayout = {
    MessageLinePlace{21, 18, 46, 27},     WindowPlace{11, 20, 15, 50, 3, 28, 11},
    MenuWindowPlace{5, 5, 4, 27, 79, 11}, "@MENU",
    PlacedText{"[ MENU ]", 5, 13, 14, 4}, 78,
};

}  // namespace tvx::envelope_texts
