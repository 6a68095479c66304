#pragma once
// A feature run on the test machine, set up as the main procedure sets it
// up: the window kit, the input kit and the printer channel over one machine.
// A script of keys goes in; screen cells and printer bytes come out. Each
// feature's fixture derives from it and adds its own data and run.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "platform/key_codes.h"
#include "printer/printer_channel.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {

using Screen = std::array<Cell, TextScreen::kRows * TextScreen::kColumns>;

// The printer reset the main menu sends before a feature: 10 characters per
// inch, emphasized, italic, proportional, double width, double height and
// underline off.
inline const std::string& printerReset() {
  static const std::string reset =
      bytes({27, 80, 18, 27, 70, 27, 53, 27, 112, 48, 27, 87, 48, 27, 119, 48, 27, 45, 48});
  return reset;
}

template <class MachineType = TestMachine>
struct FeatureScenario : ::testing::Test {
  MachineType machine;
  WindowKit kit{machine};
  InputKit input{kit};
  PrinterChannel printer{kit};
  // Set when a run ended because the script had no key left for a wait.
  bool scriptRanOut = false;

  void SetUp() override {
    kit.INITWIND(0, 0, 8, 0, 0);
    input.SETINPUT(0, 1, "");
  }

  // Runs `feature` until it returns, or until the script has no key left for
  // a wait (then scriptRanOut is set).
  template <class Feature>
  void runScript(Feature&& feature) {
    try {
      feature();
    } catch (const ScriptExhausted&) {
      scriptRanOut = true;
    }
  }

  const std::string& sent() { return machine.printer().bytes(); }
  Screen cells() const { return machine.screen().cells(); }
  std::string text(int row, int column, int length) const {
    return screenText(machine.screen(), row, column, length);
  }
  // True when some row of the screen holds `wanted`.
  bool shows(const std::string& wanted) const {
    for (int row = 1; row <= TextScreen::kRows; ++row)
      if (screenRow(machine.screen(), row).find(wanted) != std::string::npos) return true;
    return false;
  }
  // At this point of the script the screen shows `wanted` (or, with
  // shown false, does not).
  void expectShown(const std::string& wanted, bool shown = true) {
    machine.then([this, wanted, shown] { EXPECT_EQ(shows(wanted), shown) << wanted; });
  }

  // --- Script pieces every feature menu shares ---
  // The menu item `key`, then each line typed into its field and ended with
  // Enter, then F10 back to the menu.
  void typeLinesInto(int key, const std::vector<std::string>& lines) {
    machine.type(key);
    for (const std::string& line : lines) {
      machine.typeText(line);
      machine.type(keys::kEnter);
    }
    machine.type(keys::kF10);
  }
  // The menu item `key` that opens a list, the bar moved down `downs` items,
  // then Enter.
  void chooseFromList(int key, int downs) {
    machine.type(key);
    for (int i = 0; i < downs; ++i) machine.type(keys::kDown);
    machine.type(keys::kEnter);
  }
  // "X. Quit" (or "X. Exit") of the feature's menu.
  void quit() { machine.type('x'); }
};

}  // namespace tvx::testing
