#pragma once
// A run of the return-address feature on the test machine: a script of keys
// in, printer bytes out.
#include <array>
#include <string>
#include <vector>

#include "retlabels/return_address_labels.h"
#include "tests/borders/expected_strips.h"
#include "tests/support/border_choice.h"
#include "tests/support/feature_scenario.h"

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

struct ReturnAddressScenario : FeatureScenario<> {
  ReturnAddressData data;
  BorderState borders;

  void run() { runReturnAddressLabels(kit, input, printer, data, borders); }

  // --- Script pieces ---
  // The printer question: 'a' 9-pin, 'b' 24-pin, ESC.
  void answerFamily(int key) { machine.type(key); }
  // "A. Make/Edit Label": the three lines, each ended by Enter, then F10.
  void typeLines(const std::vector<std::string>& lines) { typeLinesInto('a', lines); }
  // The border `name` from "B. Standard Borders" or "C. Extra Borders/24-pin".
  void chooseBorder(std::string_view name, BorderList list = BorderList::kStandard) {
    const BorderChoice choice = borderChoice(name, list);
    chooseFromList(choice.menuKey, choice.downs);
  }
  // "D. Print Labels" with the copies answer, then Enter when ready.
  void printLabels(const std::string& copies) {
    machine.type('d');
    machine.typeText(copies);
    machine.type({keys::kEnter, keys::kEnter});
  }
  // "E. Print Envelope": Y or N for the top centre, then Enter when ready.
  void printEnvelope(int topCentre) { machine.type({'e', topCentre, keys::kEnter}); }
};

}  // namespace tvx::testing
