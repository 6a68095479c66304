#pragma once
// The test machine for soak runs: it types random keys, biased towards the
// keys that move through menus and forms, switches the printer off and on
// and makes it fail mid-job at random, and at every wait on the main menu
// compares the screen with the main menu as the program first shows it.
#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/test_machine.h"

namespace tvx::testing {

// The main menu as the program's own table has it: each item's name, hot
// letter and row, and where the bar and the message line move.
struct MainMenuItem {
  std::string_view name;  // "A. Regular Labels"
  int hotLetter;          // 'A'
  int row;                // from 1, counting the separators
  bool leaves;            // "X. Exit Program"
};
const std::vector<MainMenuItem>& mainMenuItems();

struct SoakCounts {
  long keys = 0;
  long mainMenuReturns = 0;
  long programRuns = 0;
  long printerToggles = 0;
  long printerFailures = 0;
  std::vector<long> chosen = std::vector<long>(mainMenuItems().size());  // by item, as mainMenuItems()
};

class SoakMachine : public TestMachine {
 public:
  // `reference`: the screen at the first wait of the main menu.
  SoakMachine(uint32_t seed, long keys, const TextScreen& reference);

  bool keyWaiting() override;
  void waitForInput() override;
  int readKey() override;

  const SoakCounts& counts() const { return counts_; }
  // Empty while every main-menu screen matched; else what differed first.
  const std::string& mismatch() const { return mismatch_; }
  // Called by the soak when the program has returned to DOS.
  // A new run starts from the title screen and its main menu is a return.
  void programEnded() {
    ++counts_.programRuns;
    returning_ = true;
  }

 private:
  void atWait();
  void refill();
  int randomKey();
  bool showsMainMenu() const;
  int barItem() const;
  void compareWithReference(bool whole);

  std::mt19937 random_;
  long keysToType_;
  const TextScreen& reference_;
  SoakCounts counts_;
  std::string mismatch_;
  bool atMainMenu_ = false;
  bool returning_ = false;  // a feature was chosen; the next main menu is a return
};

// The main menu's first screen as runProgram shows it on a fresh machine.
TextScreen mainMenuReference();

}  // namespace tvx::testing
