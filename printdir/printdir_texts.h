#pragma once
// The directory printout's menu table and the windows and texts of its
// screens.
#include <array>
#include <string_view>

#include "kit/windows/screen_pieces.h"

namespace tvx::printdir_texts {

// Menu items by number; 2 and 4 are separators.
namespace menu_item {
inline constexpr int kLoadDir = 1;
inline constexpr int kPrintDir = 3;
inline constexpr int kExit = 5;
}  // namespace menu_item

extern const std::array<std::string_view, 5> kMenuItems;

inline constexpr WindowSpec kPanelWindow = {3, 5, 18, 59, 18, 28, 11};
inline constexpr PlacedText kPanelTitle = {"[ DIRECTORY ]", 5, 41, 14, 1};
inline constexpr WindowSpec kMenuWindow = {5, 6, 3, 13, 7, 79, 11};
inline constexpr std::string_view kMenuTitle = "@MENU";
inline constexpr PlacedText kMenuHeading = {"[ MENU ]", 6, 5, 14, 4};

inline constexpr WindowSpec kNameWindow = {9, 12, 12, 56, 7, 27, 11};
extern const std::array<PlacedText, 3> kNameTexts;
struct NameField {
  int row;
  int column;
  int width;
  int colour;
};
inline constexpr NameField kNameField = {14, 40, 24, 112};

inline constexpr WindowSpec kNoDirectoryWindow = {10, 16, 18, 45, 7, 75, 11};
extern const std::array<PlacedText, 3> kNoDirectoryTexts;

inline constexpr WindowSpec kPrintNoticeWindow = {9, 18, 18, 45, 5, 27, 11};
inline constexpr PlacedText kPrintNotice = {"When printer is ready press ENTER", 20, 24, 14, 1};

// The preview inside the panel, white on blue.
inline constexpr int kPreviewHeadingRow = 6;
inline constexpr int kPreviewFirstRow = 7;
inline constexpr int kPreviewColumn = 20;
inline constexpr int kPreviewForeground = 7;
inline constexpr int kPreviewBackground = 1;

}  // namespace tvx::printdir_texts
