/*
 * Shows a border list beside its help box and turns the item picked into a border number and a
 * name. The names are built by walking the same number list that the choice later indexes, so an
 * item's position means the same border in both.
 */
#include "borders/border_menu.h"

#include <algorithm>

#include "borders/border_catalogue.h"
#include "borders/border_menu_texts.h"
#include "kit/windows/colours.h"
#include "platform/key_codes.h"

namespace tvx {
namespace {

namespace texts = border_menu_texts;

void drawHelp(WindowKit& kit) {
  drawHelpBox(kit, texts::kHelpWindow, texts::kHelpLines, texts::kHelpHighlights);
}

constexpr int kListColour = attribute(Colour::kWhite, Colour::kRed);
constexpr int kListFrame = Frame::kSingle + Frame::kShadowed + Frame::kTitleBar;

// The window as high as its list of `rows` names.
void drawList(WindowKit& kit, const BorderListLayout& layout, int rows) {
  int top = layout.row;
  int left = layout.column;
  kit.MAKEWIND(kBorderListWindow, layout.title, top, left, layout.width, listWindowHeight(rows, kListFrame),
               kListColour, kListFrame);
  kit.FASTPRT(layout.heading, layout.headingRow, layout.headingColumn, Colour::kYellow, Colour::kRed);
  kit.FASTPRT(layout.caption, layout.captionRow, layout.captionColumn, Colour::kLightCyan, Colour::kRed);
}

}  // namespace

std::vector<std::string> borderListNames(BorderList list) {
  std::vector<std::string> names;
  // findBorder gives null outside 1 to 10 and the result is used unchecked, so the lists may hold
  // only catalogue numbers.
  const auto add = [&](int number) { names.emplace_back(findBorder(number)->menuName); };
  if (list == BorderList::kStandard)
    for (int number : kStandardBorderList) add(number);
  else
    for (int number : kTwentyFourPinBorderList) add(number);
  return names;
}

bool chooseBorder(WindowKit& kit, const BorderMenuLayout& layout, BorderList list, int& borderNumber,
                  std::string& chosenName) {
  const bool standard = list == BorderList::kStandard;
  const std::vector<std::string> names = borderListNames(list);
  drawHelp(kit);
  const int* numbers = standard ? kStandardBorderList.data() : kTwentyFourPinBorderList.data();
  const int count = static_cast<int>(standard ? kStandardBorderList.size() : kTwentyFourPinBorderList.size());
  // The smaller size bounds the selection, so it can index both the numbers and the names.
  const int shown = std::min(count, static_cast<int>(names.size()));
  drawList(kit, standard ? layout.standard : layout.twentyFourPin, shown);
  // Both windows are already on the screen here, so even an empty list has to close them.
  if (shown < 1) {
    closeBorderMenu(kit);
    return false;
  }
  std::vector<std::string> items(names.begin(), names.begin() + shown);
  std::string mode = "A";
  int selection = 1;
  int exitKey = 0;
  kit.SCROLL(items, {}, "", shown, mode, selection, exitKey, 0);
  // Leaves before the assignments below, so the caller's number and name stay as they were.
  if (exitKey == keys::kEscape || selection < 1 || selection > shown) {
    closeBorderMenu(kit);
    return false;
  }
  // Items count from 1: item 7 of the standard list reads numbers[6], border 10, and item 1 of the
  // 24-pin list gives border 7.
  borderNumber = numbers[selection - 1];
  chosenName = items[selection - 1];
  return true;
}

void closeBorderMenu(WindowKit& kit) {
  // The list was opened after the help box, so it is removed first.
  kit.REMWIND(kBorderListWindow, 1);
  kit.REMWIND(kBorderHelpWindow, 1);
}

}  // namespace tvx
