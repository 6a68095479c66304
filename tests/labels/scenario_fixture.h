#pragma once
// A regular-labels run on the test machine: the kit set up as the main
// procedure sets it up, a script of keys in, the printer's bytes out.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "kit/input/input_kit.h"
#include "labels/regular_labels.h"
#include "platform/key_codes.h"
#include "printer/printer_channel.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {

using Screen = std::array<Cell, TextScreen::kRows * TextScreen::kColumns>;

inline const std::string& resetSequence() {
  static const std::string reset =
      bytes({27, 80, 18, 27, 70, 27, 53, 27, 112, 48, 27, 87, 48, 27, 119, 48, 27, 45, 48});
  return reset;
}

inline std::string lineEnds(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += "\r\n";
  return text;
}

// The bytes of one label from the left margin: each line and its line end,
// then the empty line.
inline std::string labelBytes(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n";
}

struct RegularLabelsScenario : ::testing::Test {
  TestMachine machine;
  WindowKit kit{machine};
  InputKit input{kit};
  PrinterChannel printer{kit};
  RegularLabelsData data;

  void SetUp() override {
    kit.INITWIND(0, 0, 8, 0, 0);
    input.SETINPUT(0, 1, "");
  }

  // What the main menu does for "A. Regular Labels": a reset (sent only when
  // the printer is ready), then the feature until "X. Quit".
  void runFromMainMenu() {
    printer.PRNRESET();
    runFeature();
  }
  void runFeature() { runRegularLabels(kit, input, printer, data); }

  const std::string& sent() { return machine.printer().bytes(); }
  Screen cells() const { return machine.screen().cells(); }
  std::string text(int row, int column, int length) const {
    return screenText(machine.screen(), row, column, length);
  }

  // --- Script pieces ---
  // "A. Make/Edit Label": each line typed into its field, F10 back to the menu.
  void typeLines(const std::vector<std::string>& lines) {
    machine.type('a');
    for (const std::string& line : lines) {
      machine.typeText(line);
      machine.type(keys::kEnter);
    }
    machine.type(keys::kF10);
  }
  // "D. Fonts": `marking` is the keys given to the list (hot letters move
  // the bar, "+" marks), then Enter.
  void chooseFonts(const std::string& marking) {
    machine.type('d');
    machine.typeText(marking);
    machine.type(keys::kEnter);
  }
  // "E. Print Label" with the copies answer, then Enter at the ready prompt.
  void printLabels(const std::string& copies) {
    machine.type('e');
    machine.typeText(copies);
    machine.type({keys::kEnter, keys::kEnter});
  }
  // "F. Print Envelope": Y (top centre) or N (lower right), then Enter.
  void printEnvelope(char topCentre) {
    machine.type({'f', topCentre, keys::kEnter});
  }
  void quit() { machine.type('x'); }
};

}  // namespace tvx::testing
