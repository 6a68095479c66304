// The geometry of every menu and list as the program draws it, read back
// from the screen: a menu's frame and shadow stay clear of its description
// window and message line and inside the screen, its last row is shown, and
// every name of a border list stands inside the list's frame. The menus
// come from the program's own tables, so a row too many in a menu, or a
// list window too short for its names, fails here.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "borders/border_menu.h"
#include "envelopes/envelope_texts.h"
#include "labels/label_texts.h"
#include "maillist/mailing_list_texts.h"
#include "platform/key_codes.h"
#include "printdir/printdir_texts.h"
#include "retlabels/return_address_texts.h"
#include "shell/main_menu.h"
#include "shell/main_menu_texts.h"
#include "shell/program.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

using testing::screenText;
using testing::ScriptExhausted;
using testing::TestMachine;

constexpr uint8_t kTopLeft = 218, kBottomLeft = 192, kVertical = 179;  // single frame

// The key of the main-menu item `name`, from the main menu's own rows.
int mainMenuKey(std::string_view name) {
  TestMachine machine;
  WindowKit kit(machine);
  for (const FeatureMenuRow& row : mainMenu(kit, {}).rows)
    if (row.item == name) return row.item.front();
  ADD_FAILURE() << "no main-menu item \"" << name << "\"";
  return 0;
}

// The screen once the program has taken the keys and waits for another.
TextScreen screenAfter(const std::vector<int>& keys) {
  TestMachine machine;
  for (int key : keys) machine.type(key);
  try {
    runProgram(machine);
  } catch (const ScriptExhausted&) {
  }
  return machine.screen();
}

struct Box {
  int top, left, bottom, right;
  bool overlaps(const Box& other) const {
    return top <= other.bottom && other.top <= bottom && left <= other.right && other.left <= right;
  }
};

// The frame whose top-left corner stands at (top, left): down its left side
// to the bottom corner. Nothing when there is no such frame.
std::optional<Box> frameAt(const TextScreen& screen, int top, int left, int width) {
  if (screen.cell(top, left).character != kTopLeft) return std::nullopt;
  for (int row = top + 1; row <= TextScreen::kRows; ++row) {
    const uint8_t c = screen.cell(row, left).character;
    if (c == kBottomLeft) return Box{top, left, row, left + width - 1};
    if (c != kVertical && c != 195) return std::nullopt;  // 195: a separator's end
  }
  return std::nullopt;
}

// With the shadow two columns right and one row below.
Box withShadow(const Box& box) { return {box.top, box.left, box.bottom + 1, box.right + 2}; }
Box boxOf(const WindowPlace& window) {
  return withShadow(
      {window.row, window.column, window.row + window.height - 1, window.column + window.width - 1});
}

struct MenuCase {
  const char* name;
  std::vector<std::string_view> path;  // main-menu items, then keys typed as text
  const MenuLayout* layout;
};

void PrintTo(const MenuCase& c, std::ostream* out) { *out << c.name; }

class MenuGeometry : public ::testing::TestWithParam<MenuCase> {};

TEST_P(MenuGeometry, FitsBesideItsDescriptionAndShowsItsLastRow) {
  const MenuCase& c = GetParam();
  std::vector<int> keys = {keys::kEnter};
  for (std::string_view step : c.path) {
    if (step.size() == 1) keys.push_back(step.front());
    else keys.push_back(mainMenuKey(step));
  }
  const TextScreen screen = screenAfter(keys);
  const MenuWindowPlace& place = c.layout->menuWindow;
  const std::optional<Box> frame = frameAt(screen, place.row, place.column, place.width);
  ASSERT_TRUE(frame) << "no menu frame at row " << place.row << " column " << place.column;
  const Box menu = withShadow(*frame);
  EXPECT_LE(menu.bottom, TextScreen::kRows);
  // The last row inside the frame holds an item.
  const std::string lastRow = screenText(screen, frame->bottom - 1, frame->left + 1, place.width - 2);
  EXPECT_NE(lastRow.find_first_not_of(' '), std::string::npos) << "the menu's last row is blank";
  if (c.layout->descriptionWindow) {
    EXPECT_FALSE(menu.overlaps(boxOf(*c.layout->descriptionWindow)))
        << "the menu reaches row " << menu.bottom << ", its description window starts at row "
        << c.layout->descriptionWindow->row;
  }
  if (c.layout->messageLine) {
    const MessageLinePlace& line = *c.layout->messageLine;
    EXPECT_FALSE(menu.overlaps({line.row, line.column, line.row, line.column + line.width - 1}));
  }
}

INSTANTIATE_TEST_SUITE_P(
    EveryMenu, MenuGeometry,
    ::testing::Values(
        MenuCase{"main", {}, &main_menu_texts::kMenuLayout},
        MenuCase{"labels", {"A. Regular Labels"}, &label_texts::kMenuLayout},
        MenuCase{"return_address", {"B. Return Address Labels", "b"}, &return_address_texts::kMenuLayout},
        MenuCase{"envelopes", {"C. Print Envelopes"}, &envelope_texts::kMenuLayout},
        MenuCase{"mailing_list", {"E. Print Mailing List"}, &mailing_list_texts::kMenuLayout},
        MenuCase{"directory", {"F. Directory Printout"}, &printdir_texts::kMenuLayout}),
    [](const ::testing::TestParamInfo<MenuCase>& info) { return std::string(info.param.name); });

struct ListCase {
  const char* name;
  std::vector<std::string_view> path;
  int listKey;  // the feature's menu item that opens the list
  BorderList list;
  const BorderListLayout* layout;
};

void PrintTo(const ListCase& c, std::ostream* out) { *out << c.name; }

class BorderListGeometry : public ::testing::TestWithParam<ListCase> {};

TEST_P(BorderListGeometry, EveryNameStandsInsideTheFrame) {
  const ListCase& c = GetParam();
  std::vector<int> keys = {keys::kEnter};
  for (std::string_view step : c.path) keys.push_back(step.size() == 1 ? step.front() : mainMenuKey(step));
  keys.push_back(c.listKey);
  const TextScreen screen = screenAfter(keys);
  const std::optional<Box> frame = frameAt(screen, c.layout->row, c.layout->column, c.layout->width);
  ASSERT_TRUE(frame) << "no list frame at row " << c.layout->row << " column " << c.layout->column;
  EXPECT_LE(withShadow(*frame).bottom, TextScreen::kRows);
  for (const std::string& name : borderListNames(c.list)) {
    bool inside = false;
    for (int row = frame->top + 1; row < frame->bottom && !inside; ++row)
      inside = screenText(screen, row, frame->left + 1, c.layout->width - 2).find(name) != std::string::npos;
    EXPECT_TRUE(inside) << "\"" << name << "\" is not inside the list's frame (rows " << frame->top << " to "
                        << frame->bottom << ")";
  }
}

INSTANTIATE_TEST_SUITE_P(EveryBorderList, BorderListGeometry,
                         ::testing::Values(ListCase{"return_address_standard",
                                                    {"B. Return Address Labels", "b"},
                                                    'b',
                                                    BorderList::kStandard,
                                                    &return_address_texts::kBorderMenuLayout.standard},
                                           ListCase{"return_address_24_pin",
                                                    {"B. Return Address Labels", "b"},
                                                    'c',
                                                    BorderList::kTwentyFourPin,
                                                    &return_address_texts::kBorderMenuLayout.twentyFourPin},
                                           ListCase{"envelope_standard",
                                                    {"C. Print Envelopes"},
                                                    'b',
                                                    BorderList::kStandard,
                                                    &envelope_texts::kBorderMenuLayout.standard},
                                           ListCase{"envelope_24_pin",
                                                    {"C. Print Envelopes"},
                                                    'c',
                                                    BorderList::kTwentyFourPin,
                                                    &envelope_texts::kBorderMenuLayout.twentyFourPin}),
                         [](const ::testing::TestParamInfo<ListCase>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
}  // namespace tvx
