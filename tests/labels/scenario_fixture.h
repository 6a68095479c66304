#pragma once
// A regular-labels run on the test machine: a script of keys in, the
// printer's bytes out.
#include <string>
#include <vector>

#include "labels/regular_labels.h"
#include "tests/support/feature_scenario.h"

namespace tvx::testing {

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

struct RegularLabelsScenario : FeatureScenario<> {
  RegularLabelsData data;

  // What the main menu does for "A. Regular Labels": a reset (sent only when
  // the printer is ready), then the feature until "X. Quit".
  void runFromMainMenu() {
    printer.PRNRESET();
    runFeature();
  }
  void runFeature() { runRegularLabels(kit, input, printer, data); }

  // --- Script pieces ---
  // "A. Make/Edit Label": each line typed into its field, F10 back to the menu.
  void typeLines(const std::vector<std::string>& lines) { typeLinesInto('a', lines); }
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
  void printEnvelope(char topCentre) { machine.type({'f', topCentre, keys::kEnter}); }
};

}  // namespace tvx::testing
