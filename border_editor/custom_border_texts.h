#pragma once
// The texts of the custom border editor's screen: the notice beside the grid
// and the help under it, with the places where they are written.
#include <array>
#include <string_view>

namespace tvx::custom_border_texts {

struct PlacedText {
  std::string_view text;
  int row;
  int column;
};

inline constexpr std::string_view kNoticeTitle = "Notice";
// One line per row from row 5, at column 5.
extern const std::array<std::string_view, 12> kNoticeLines;
inline constexpr int kNoticeFirstRow = 5;
inline constexpr int kNoticeColumn = 5;
// "Custom" written again over the notice to make it stand out.
inline constexpr PlacedText kNoticeHighlight = {"Custom", 11, 12};

// Black on light grey.
extern const std::array<PlacedText, 4> kHelpLines;
// Red on light grey, over the help lines.
extern const std::array<PlacedText, 6> kHelpHighlights;

}  // namespace tvx::custom_border_texts
