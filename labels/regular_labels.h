#pragma once
// REGLABL3, the regular labels: an addressee typed for a one-inch label (five
// lines) or a one-and-one-half-inch label (eight lines), printed in chosen
// printer fonts on labels or, for the one-inch size, on an envelope.
//
// The main menu calls runRegularLabels for "A. Regular Labels"; it runs the
// label menu until "X. Quit" and returns with every window it made removed.
// The label lines belong to the program and live for the whole run; the size
// in use, the font choice and the menu position start afresh at each entry.
#include <string>
#include <vector>

#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"

namespace tvx {

// What the feature keeps for the whole run of the program: never written to
// disk, kept when the user leaves the feature or switches label size.
struct RegularLabelsData {
  static constexpr int kOneInchLineCount = 5;
  static constexpr int kHalfInchLineCount = 8;

  std::vector<std::string> OneInchLines = std::vector<std::string>(kOneInchLineCount);
  std::vector<std::string> HalfInchLines = std::vector<std::string>(kHalfInchLineCount);
};

// Runs the feature until "X. Quit". Expects INITWIND and SETINPUT to have
// been called, as the main procedure does at start-up.
void runRegularLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer, RegularLabelsData& data);

}  // namespace tvx
