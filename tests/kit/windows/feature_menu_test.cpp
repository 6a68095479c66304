// The feature menu: rows dispatch on their own action, a leaving row ends
// the run, every pass leaves the screen as it found it, and the bar starts
// where the menu's choice says.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/windows/feature_menu.h"
#include "platform/key_codes.h"
#include "tests/kit/windows/kit_fixture.h"

namespace tvx::testing {
namespace {

constexpr MenuLayout kLayout = {
    MessageLinePlace{21, 7, 40, 27},       WindowPlace{4, 20, 4, 50, 3, 28, 11},
    MenuWindowPlace{3, 3, 26, 28, 79, 11}, "",
    PlacedText{"[ MENU ]", 3, 33, 14, 4},  78,
};

class FeatureMenuTest : public KitTest {
 protected:
  FeatureMenu menu(bool keepsSelection) {
    FeatureMenu m{kLayout, keepsSelection, {}};
    m.rows = {
        {"A. First", "the first", [this] { calls.push_back("A"); }},   kMenuSeparator,
        {"B. Second", "the second", [this] { calls.push_back("B"); }}, {"C. Third", "the third", {}},
        {"X. Leave", "leave", [this] { calls.push_back("X"); }, true},
    };
    return m;
  }
  std::vector<std::string> calls;
};

TEST_F(FeatureMenuTest, RowsRunTheirOwnActionsUntilALeavingRow) {
  const auto before = snapshot();
  for (int key : {int('b'), int(keys::kEscape), int('c'), int('x')}) machine.type(key);
  FeatureMenu m = menu(false);
  m.run(kit);
  // ESC takes the row under the bar, which starts on row 1 each pass; a row
  // without an action does nothing.
  EXPECT_EQ(calls, (std::vector<std::string>{"B", "A", "X"}));
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(kit.FREEWIND(3));
  EXPECT_TRUE(kit.FREEWIND(4));
  EXPECT_FALSE(kit.messageLineOpen());
}

TEST_F(FeatureMenuTest, WindowHeightFollowsTheRowsAndTheBarStartsWhereAsked) {
  struct Case {
    bool keepsSelection;
    std::vector<int> keys;
    std::vector<std::string> calls;
  };
  for (const Case& c : std::vector<Case>{
           // Kept: ENTER on the second pass takes "B" again.
           {true, {'b', keys::kEnter, 'x'}, {"B", "B", "X"}},
           {false, {'b', keys::kEnter, 'x'}, {"B", "A", "X"}},
       }) {
    calls.clear();
    for (int key : c.keys) machine.type(key);
    FeatureMenu m = menu(c.keepsSelection);
    m.run(kit);
    EXPECT_EQ(calls, c.calls) << c.keepsSelection;
  }
  FeatureMenu m = menu(false);
  machine.type('x');
  EXPECT_EQ(m.choose(kit), 5);
  EXPECT_EQ(kit.WINDTAB(3).height, 5 + 2 + 1);  // the rows, the frame and the shadow row
  m.close(kit);
}

}  // namespace
}  // namespace tvx::testing
