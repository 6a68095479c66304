#pragma once
// The return-address feature's table of text rows (field rows),
// where its menu stands and the texts of its screens.
#include <array>
#include <string_view>

#include "borders/border_menu.h"
#include "kit/windows/feature_menu.h"

namespace tvx::return_address_texts {

extern const std::array<std::string_view, 4> kFieldRows;

// Where the two border lists stand on this feature's screen.
extern const BorderMenuLayout kBorderMenuLayout;

// The panel around the three fields, the frameless area behind them and
// the chosen border's name over the panel's "Box-in-Box".
inline constexpr WindowPlace kPanelWindow = {3, 6, 35, 40, 9, 28, 11};
inline constexpr WindowPlace kFieldsWindow = {4, 7, 49, 24, 3, 112, 0};
extern const std::array<PlacedText, 6> kPanelTexts;
inline constexpr WindowPlace kBorderNameWindow = {7, 11, 38, 14, 3, 31, 0};
inline constexpr PlacedText kBorderLabel = {"BORDER:", 11, 39, 12, 1};

// The printer question.
inline constexpr WindowPlace kPrinterQuestionWindow = {11, 6, 10, 60, 13, 28, 11};
extern const std::array<PlacedText, 7> kPrinterQuestionTexts;
inline constexpr std::string_view kPrinterQuestionPrompt = "Select highlighted letter - A or B";

inline constexpr MenuLayout kMenuLayout = {
    MessageLinePlace{20, 18, 46, 27},     WindowPlace{11, 19, 15, 50, 3, 28, 11},
    MenuWindowPlace{5, 6, 4, 27, 79, 11}, "@MENU",
    PlacedText{"[ MENU ]", 6, 13, 14, 4}, 78,
};

// The top-centre question of the envelope.
extern const std::array<std::string_view, 3> kTopCentreLines;
inline constexpr std::string_view kTopCentrePrompt = "Print return address in top center of envelope?  Y/N";

}  // namespace tvx::return_address_texts
