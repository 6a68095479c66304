#pragma once
// The border choice shared by the return-address and envelope features: a
// help box (window 9) and one of the two border lists (window 8), run with
// SCROLL. Each feature gives its own placing of the list; the names are the
// catalogue's own.
#include <string>
#include <string_view>
#include <vector>

#include "kit/windows/window_kit.h"

namespace tvx {

enum class BorderList { kStandard, kTwentyFourPin };

struct BorderListLayout {
  std::string_view title;  // window 8's title ("" for none)
  int row;
  int column;
  int width;  // its height is that of the list
  std::string_view heading;  // yellow on red over the top of the list
  int headingRow;
  int headingColumn;
  std::string_view caption;  // light cyan on red under the heading
  int captionRow;
  int captionColumn;
};

struct BorderMenuLayout {
  BorderListLayout standard;
  BorderListLayout twentyFourPin;
};

inline constexpr int kBorderListWindow = 8;
inline constexpr int kBorderHelpWindow = 9;  // border_menu_texts::kHelpWindow

// Shows the help and the list and lets the user choose. On a choice sets
// borderNumber and chosenName and returns true with windows 8 and 9 still on
// the screen, for the caller to show the name and then call closeBorderMenu.
// On ESC removes both windows and returns false, borderNumber unchanged.
bool chooseBorder(WindowKit& kit, const BorderMenuLayout& layout, BorderList list, int& borderNumber,
                  std::string& chosenName);

// The list's items: the catalogue's names of its borders, in list order
// (seven standard, three 24-pin).
std::vector<std::string> borderListNames(BorderList list);

// Removes windows 8 and 9.
void closeBorderMenu(WindowKit& kit);

}  // namespace tvx
