#include "tests/soak/soak_machine.h"

#include "platform/key_codes.h"
#include "shell/program.h"

namespace tvx::testing {
namespace {

constexpr char kHeading[] = "[ MAIN MENU ]";
constexpr int kHeadingRow = 3, kHeadingColumn = 33;
// Inside the menu's frame the bar moves and the message line follows it.
constexpr int kFirstItemRow = 4, kLastItemRow = 16, kItemLeft = 27, kItemRight = 52;
constexpr int kMessageRow = 21, kMessageLeft = 7, kMessageRight = 72;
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

int mainMenuItemOfHotLetter(int key) {
  switch (key >= 'a' && key <= 'z' ? key - 32 : key) {
    case 'A': return 1;
    case 'B': return 3;
    case 'C': return 5;
    case 'D': return 7;
    case 'E': return 9;
    case 'F': return 11;
    case 'X': return 13;
    default: return 0;
  }
}

}  // namespace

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
  return screenText(screen(), kHeadingRow, kHeadingColumn, sizeof(kHeading) - 1) == kHeading &&
         screen().cell(kHeadingRow, kHeadingColumn).attribute ==
             reference_.cell(kHeadingRow, kHeadingColumn).attribute;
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
    int item = mainMenuItemOfHotLetter(key);
    if (item == 0 && (key == keys::kEnter || key == keys::kEscape)) item = barItem();
    if (item != 0) {
      ++counts_.chosen[static_cast<size_t>(item)];
      returning_ = item != 13;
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
