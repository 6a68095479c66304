#pragma once
// Where the directory printout's menu stands, and the windows and texts of its
// screens.
#include <array>
#include <string_view>

#include "kit/windows/feature_menu.h"
#include "printer/print_dialogue.h"

namespace tvx::printdir_texts {

inline constexpr WindowPlace kPanelWindow = {3, 5, 18, 59, 18, 28, 11};
inline constexpr PlacedText kPanelTitle = {"[ DIRECTORY ]", 5, 41, 14, 1};
// The menu has no descriptions and no message line.
inline constexpr MenuLayout kMenuLayout = {
    std::nullopt,
    std::nullopt,
    MenuWindowPlace{5, 6, 3, 13, 79, 11},
    "@MENU",
    PlacedText{"[ MENU ]", 6, 5, 14, 4},
    78,
};

inline constexpr WindowPlace kNameWindow = {9, 12, 12, 56, 7, 27, 11};
extern const std::array<PlacedText, 3> kNameTexts;
inline constexpr FieldPlace kNameField = {14, 40, 24, 112};

inline constexpr WindowPlace kNoDirectoryWindow = {10, 16, 18, 45, 7, 75, 11};
extern const std::array<PlacedText, 3> kNoDirectoryTexts;

extern const PrintDialogueLayout kPrintDialogue;

// The preview inside the panel, white on blue.
inline constexpr int kPreviewHeadingRow = 6;
inline constexpr int kPreviewFirstRow = 7;
inline constexpr int kPreviewColumn = 20;
inline constexpr int kPreviewForeground = 7;
inline constexpr int kPreviewBackground = 1;

}  // namespace tvx::printdir_texts
