#include "tests/soak/soak_machine.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "shell/main_menu.h"
#include "shell/main_menu_texts.h"
#include "shell/program.h"

namespace tvx::testing {
namespace {

constexpr const MenuLayout& kLayout = main_menu_texts::kMenuLayout;
// Inside the menu's frame the bar moves and the message line follows it.
constexpr int kItemLeft = kLayout.menuWindow.column + 1;
constexpr int kItemRight = kLayout.menuWindow.column + kLayout.menuWindow.width - 2;
constexpr int kFirstItemRow = kLayout.menuWindow.row + 1;
constexpr int kMessageRow = kLayout.messageLine->row;
constexpr int kMessageLeft = kLayout.messageLine->column;
constexpr int kMessageRight = kMessageLeft + kLayout.messageLine->width - 1;
constexpr uint8_t kBarColour = 0x74;
constexpr int kBatch = 512;

// Keys that steer the features, drawn far more often than other keys.
constexpr int kSteering[] = {keys::kEnter,  keys::kEscape, keys::kUp,       keys::kDown,    keys::kLeft,
                             keys::kRight,  keys::kTab,    keys::kShiftTab, keys::kPageUp,  keys::kPageDown,
                             keys::kHome,   keys::kEnd,    keys::kF10,      keys::kSpace,   keys::kBackspace,
                             keys::kInsert, keys::kDelete, keys::kCtrlHome, keys::kCtrlEnd, keys::kF1};
// Hot letters and answers of the program's menus and questions.
constexpr char kLetters[] = "ABCDEFXYNMPLSQRTabcdefxynmp0123456789";
// Any other character the user could type; no path separators or drive
// colons, so that a name typed at random stays in the soak's directory.
bool typable(int c) { return c != '\\' && c != '/' && c != ':'; }

int rowCount() {
  TestMachine machine;
  WindowKit kit(machine);
  return static_cast<int>(mainMenu(kit, {}).rows.size());
}
const int kLastItemRow = kFirstItemRow + rowCount() - 1;

// The index into mainMenuItems() of the item a key chooses from the main
// menu: its hot letter in either case, or the row under the bar for Enter and
// Esc (row 0: none). -1 for a key that chooses nothing.
int itemChosenBy(int key, int barRow) {
  const auto& items = mainMenuItems();
  const int letter = key >= 'a' && key <= 'z' ? key - 32 : key;
  const bool takesTheBar = key == keys::kEnter || key == keys::kEscape;
  for (size_t i = 0; i < items.size(); ++i)
    if (items[i].hotLetter == letter || (takesTheBar && items[i].row == barRow)) return static_cast<int>(i);
  return -1;
}

}  // namespace

const std::vector<MainMenuItem>& mainMenuItems() {
  static const std::vector<MainMenuItem> items = [] {
    TestMachine machine;
    WindowKit kit(machine);
    std::vector<MainMenuItem> found;
    int row = 0;
    for (const FeatureMenuRow& menuRow : mainMenu(kit, {}).rows) {
      ++row;
      if (menuRow.item == kMenuSeparator.item) continue;
      found.push_back({menuRow.item, menuRow.item.front(), row, menuRow.leaves});
    }
    return found;
  }();
  return items;
}

SoakMachine::SoakMachine(uint32_t seed, long keys, const TextScreen& reference)
    : random_(seed), keysToType_(keys), reference_(reference) {}

int SoakMachine::randomKey() {
  const int draw = static_cast<int>(random_() % 100);
  if (draw < 22) return keys::kEscape;  // the way back out, often
  if (draw < 60) return kSteering[random_() % std::size(kSteering)];
  if (draw < 90) return kLetters[random_() % (sizeof(kLetters) - 1)];
  for (;;) {
    const int c = static_cast<int>(1 + random_() % 255);
    if (typable(c)) return c;
  }
}

void SoakMachine::refill() {
  if (keysLeft() != 0 || keysToType_ <= 0) return;
  for (int i = 0; i < kBatch && keysToType_ > 0; ++i, --keysToType_) {
    const int draw = static_cast<int>(random_() % 1000);
    if (draw < 8) {
      then([this] {
        ++counts_.printerToggles;
        if (printer().status() == printer_status::kReady) printer().switchOff();
        else printer().switchOn();
      });
    } else if (draw < 10) {
      const bool fail = random_() % 2 == 0;
      then([this, fail] {
        if (fail) ++counts_.printerFailures;
        printer().failWrites(fail);
      });
    }
    type(randomKey());
  }
  // What a long soak prints is not kept.
  then([this] { printer().clearBytes(); });
}

bool SoakMachine::showsMainMenu() const {
  const PlacedText& heading = kLayout.heading;
  return screenText(screen(), heading.row, heading.column, static_cast<int>(heading.text.size())) ==
             heading.text &&
         screen().cell(heading.row, heading.column).attribute ==
             reference_.cell(heading.row, heading.column).attribute;
}

int SoakMachine::barItem() const {
  for (int row = kFirstItemRow; row <= kLastItemRow; ++row)
    if (screen().cell(row, kItemLeft).attribute == kBarColour) return row - kFirstItemRow + 1;
  return 0;
}

void SoakMachine::compareWithReference(bool whole) {
  if (!mismatch_.empty()) return;
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const bool moving =
          (row >= kFirstItemRow && row <= kLastItemRow && column >= kItemLeft && column <= kItemRight) ||
          (row == kMessageRow && column >= kMessageLeft && column <= kMessageRight);
      if (moving && !whole) continue;
      if (screen().cell(row, column) == reference_.cell(row, column)) continue;
      mismatch_ = "after " + std::to_string(counts_.keys) + " keys, " +
                  (whole ? "a return to the main menu" : "the main menu") + " differs at row " +
                  std::to_string(row) + " column " + std::to_string(column);
      return;
    }
}

void SoakMachine::atWait() {
  atMainMenu_ = showsMainMenu();
  if (atMainMenu_) {
    compareWithReference(returning_);
    if (returning_) ++counts_.mainMenuReturns;
    returning_ = false;
  }
  refill();
}

bool SoakMachine::keyWaiting() {
  atWait();
  return TestMachine::keyWaiting();
}

void SoakMachine::waitForInput() {
  atWait();
  TestMachine::waitForInput();
}

int SoakMachine::readKey() {
  if (keysLeft() == 0) refill();
  const int key = TestMachine::readKey();
  ++counts_.keys;
  if (atMainMenu_) {
    // The keys that end the main menu: its hot letters choose their item;
    // Enter and Esc take the one under the bar.
    const int item = itemChosenBy(key, barItem());
    if (item >= 0) {
      ++counts_.chosen[static_cast<size_t>(item)];
      returning_ = !mainMenuItems()[static_cast<size_t>(item)].leaves;
      atMainMenu_ = false;
    }
  }
  return key;
}

TextScreen mainMenuReference() {
  TestMachine machine;
  machine.type(keys::kEnter);  // past the title screen
  try {
    runProgram(machine);
  } catch (const ScriptExhausted&) {
  }
  return machine.screen();
}

}  // namespace tvx::testing
