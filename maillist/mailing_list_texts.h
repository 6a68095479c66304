#pragma once
// The mailing list's tables of text rows (menu, entry form) and the windows
// and texts of its screens.
#include <array>
#include <string_view>

#include "kit/windows/screen_pieces.h"

namespace tvx::mailing_list_texts {

// Rows of the mailing-list menu, by number.
namespace menu_row {
inline constexpr int kEnterEdit = 1;
inline constexpr int kLoadFile = 3;
inline constexpr int kSaveFile = 4;
inline constexpr int kDeleteFile = 5;
inline constexpr int kPrintMarkList = 7;
inline constexpr int kPrintMailList = 8;
inline constexpr int kQuit = 10;
}  // namespace menu_row

extern const std::array<MenuRow, 10> kMenuRows;
// The entry form: five text fields of 30, then the end row.
extern const std::array<std::string_view, 6> kFieldRows;

// --- The mailing-list screen ---
inline constexpr WindowSpec kPanelWindow = {3, 5, 29, 47, 12, 28, 11};
// Frameless: keeps the area where the form shows its lines.
inline constexpr WindowSpec kFieldsWindow = {4, 6, 44, 30, 5, 112, 0};
inline constexpr WindowSpec kMenuWindow = {5, 5, 4, 22, 12, 79, 11};
inline constexpr WindowSpec kMessageFrameWindow = {6, 20, 15, 49, 3, 28, 11};
inline constexpr WindowSpec kMarkHelpWindow = {8, 18, 28, 47, 6, 112, 11};
inline constexpr WindowSpec kPositionWindow = {9, 14, 18, 45, 9, 27, 11};

struct MessageLine {
  int row;
  int column;
  int width;
  int colour;
};
inline constexpr MessageLine kMessageLine = {21, 17, 44, 27};

// The header is fixed text: it never names a loaded file.
extern const std::array<PlacedText, 8> kPanelTexts;
inline constexpr PlacedText kMenuTitle = {"[ MAIL LIST MENU ]", 5, 6, 14, 4};

// --- The file pick list ---
inline constexpr WindowSpec kPickListWindow = {13, 5, 5, 20, 17, 112, 111};
inline constexpr std::string_view kPickListTitle = "@Select and ENTER";
extern const std::array<PlacedText, 2> kPickListTexts;

// --- Save File ---
inline constexpr WindowSpec kSaveWindow = {14, 12, 20, 40, 6, 30, 12};
extern const std::array<PlacedText, 2> kSaveTexts;
struct NameField {
  int row;
  int column;
  int width;
  int colour;
};
inline constexpr NameField kSaveNameField = {15, 34, 8, 112};

// --- Delete File ---
inline constexpr WindowSpec kDeleteWindow = {15, 12, 12, 56, 4, 30, 12};
inline constexpr PlacedText kDeleteWarning = {"This file will be deleted from the Mail List", 13, 16, 14, 1};
inline constexpr std::string_view kDeleteQuestion = "Do you wish to continue? Y/N";
inline constexpr std::string_view kDeleteAnswers = "YN";
inline constexpr int kDeleteQuestionRow = 14;
inline constexpr int kDeleteQuestionColumn = 25;
inline constexpr int kDeleteQuestionColour = 31;

// --- Marking help: four centred lines, then the keys picked out in red ---
extern const std::array<std::string_view, 4> kMarkHelpLines;
extern const std::array<PlacedText, 5> kMarkHelpKeys;

// --- Label positioning notice ---
extern const std::array<PlacedText, 5> kPositionTexts;

}  // namespace tvx::mailing_list_texts
