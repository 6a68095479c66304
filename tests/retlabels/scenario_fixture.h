#pragma once
// A run of the return-address feature on the test machine: the kit set up as
// the main procedure sets it up, a script of keys in, printer bytes out.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/input/input_kit.h"
#include "platform/key_codes.h"
#include "printer/printer_channel.h"
#include "retlabels/return_address_labels.h"
#include "tests/borders/expected_strips.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {

// One line of the return address with the centring the label must give it.
struct Line {
  std::string text;
  int centre;  // condensed spaces before it in its 24-column field
};

struct Family {
  int smallFeed;
  int tailFeed;
};
inline constexpr Family kNinePin{4, 10};
inline constexpr Family kTwentyFourPin{3, 9};

// The bytes of one label (across 2) or one envelope block (across 1).
inline std::string labelBytes(const std::vector<Line>& lines, Family family, int border, int across,
                              int stripColumn = 0, int textColumn = 0,
                              const std::array<int, 25>& custom = {}) {
  std::string out = strips::expectedStrip(border, 1, across, stripColumn, custom);
  out += bytes({27, 69, 15, 27, 65, family.smallFeed, 13, 10, 27, 48});
  for (const Line& line : lines) {
    out += std::string(textColumn + line.centre, ' ') + line.text;
    if (across == 2) out += std::string(28 - line.text.size(), ' ') + line.text;
    out += "\r\n";
  }
  out += bytes({18, 27, 65, family.smallFeed, 13, 10, 27, 48, 27, 70});
  out += strips::expectedStrip(border, 2, across, stripColumn, custom);
  out += bytes({27, 65, family.tailFeed, 13, 10, 27, 48, 13, 10});
  return out;
}

inline std::string job(const std::string& labels) { return bytes({27, 48}) + labels + bytes({27, 50}); }

struct ReturnAddressScenario : ::testing::Test {
  TestMachine machine;
  WindowKit kit{machine};
  InputKit input{kit};
  PrinterChannel printer{kit};
  ReturnAddressData data;
  BorderState borders;

  void SetUp() override {
    kit.INITWIND(0, 0, 8, 0, 0);
    input.SETINPUT(0, 1, "");
  }

  void run() { runReturnAddressLabels(kit, input, printer, data, borders); }

  const std::string& sent() { return machine.printer().bytes(); }
  std::string text(int row, int column, int length) const {
    return screenText(machine.screen(), row, column, length);
  }

  // --- Script pieces ---
  // The printer question: 'a' 9-pin, 'b' 24-pin, ESC.
  void answerFamily(int key) { machine.type(key); }
  // "A. Make/Edit Label": the three lines, each ended by Enter, then F10.
  void typeLines(const std::vector<std::string>& lines) {
    machine.type('a');
    for (const std::string& line : lines) {
      machine.typeText(line);
      machine.type(keys::kEnter);
    }
    machine.type(keys::kF10);
  }
  // "B. Standard Borders": the bar moved down `downs` items, then Enter.
  void chooseStandard(int downs) {
    machine.type('b');
    for (int i = 0; i < downs; ++i) machine.type(keys::kDown);
    machine.type(keys::kEnter);
  }
  // "C. Extra Borders/24-pin".
  void chooseTwentyFourPin(int downs) {
    machine.type('c');
    for (int i = 0; i < downs; ++i) machine.type(keys::kDown);
    machine.type(keys::kEnter);
  }
  // "D. Print Labels" with the copies answer, then Enter when ready.
  void printLabels(const std::string& copies) {
    machine.type('d');
    machine.typeText(copies);
    machine.type({keys::kEnter, keys::kEnter});
  }
  // "E. Print Envelope": Y or N for the top centre, then Enter when ready.
  void printEnvelope(int topCentre) { machine.type({'e', topCentre, keys::kEnter}); }
  void quit() { machine.type('x'); }
};

}  // namespace tvx::testing
