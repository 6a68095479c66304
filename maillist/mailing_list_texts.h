#pragma once
// The mailing list's tables of text rows (entry form), its menu's place and the windows
// and texts of its screens.
#include <array>
#include <string_view>

#include "kit/windows/feature_menu.h"
#include "printer/print_dialogue.h"

namespace tvx::mailing_list_texts {

// The entry form: five text fields of 30, then the end row.
extern const std::array<std::string_view, 6> kFieldRows;

// --- The mailing-list screen ---
inline constexpr WindowPlace kPanelWindow = {3, 5, 29, 47, 12, 28, 11};
// Frameless: keeps the area where the form shows its lines.
inline constexpr WindowPlace kFieldsWindow = {4, 6, 44, 30, 5, 112, 0};
inline constexpr WindowPlace kMarkHelpWindow = {8, 18, 28, 47, 6, 112, 11};

// The header is fixed text: it never names a loaded file.
extern const std::array<PlacedText, 8> kPanelTexts;
inline constexpr MenuLayout kMenuLayout = {
    MessageLinePlace{21, 17, 44, 27},
    WindowPlace{6, 20, 15, 49, 3, 28, 11},
    MenuWindowPlace{5, 5, 4, 22, 79, 11},
    "",
    PlacedText{"[ MAIL LIST MENU ]", 5, 6, 14, 4},
    78,
};

// --- The file pick list ---
inline constexpr WindowPlace kPickListWindow = {13, 5, 5, 20, 17, 112, 111};
inline constexpr std::string_view kPickListTitle = "@Select and ENTER";
extern const std::array<PlacedText, 2> kPickListTexts;

// --- Save File ---
inline constexpr WindowPlace kSaveWindow = {14, 12, 20, 40, 6, 30, 12};
extern const std::array<PlacedText, 2> kSaveTexts;
inline constexpr FieldPlace kSaveNameField = {15, 34, 8, 112};

// --- Delete File ---
inline constexpr WindowPlace kDeleteWindow = {15, 12, 12, 56, 4, 30, 12};
inline constexpr PlacedText kDeleteWarning = {"This file will be deleted from the Mail List", 13, 16, 14, 1};
inline constexpr std::string_view kDeleteQuestion = "Do you wish to continue? Y/N";
inline constexpr std::string_view kDeleteAnswers = "YN";
inline constexpr int kDeleteQuestionRow = 14;
inline constexpr int kDeleteQuestionColumn = 25;
inline constexpr int kDeleteQuestionColour = 31;

// --- Marking help: four centred lines, then the keys picked out in red ---
extern const std::array<std::string_view, 4> kMarkHelpLines;
extern const std::array<Highlight, 5> kMarkHelpKeys;

// --- Label positioning notice: the print dialogue without a copies question ---
extern const PrintDialogueLayout kPositionDialogue;

}  // namespace tvx::mailing_list_texts
