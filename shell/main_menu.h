#pragma once
// The main menu: a table of rows, each with what it runs, shown until
// "X. Exit Program" is chosen.
#include <functional>

#include "kit/windows/feature_menu.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"

namespace tvx {

// What each item runs; an item without a procedure returns at once.
struct FeatureProcedures {
  std::function<void()> regularLabels;
  std::function<void()> returnAddressLabels;
  std::function<void()> envelopes;
  std::function<void()> customBorderEditor;
  std::function<void()> mailingList;
  std::function<void()> directoryPrintout;
};

// The main menu's table: its rows in menu order, each running its feature.
FeatureMenu mainMenu(WindowKit& kit, const FeatureProcedures& features);

// Runs the main menu until "X. Exit Program" is chosen, resetting the
// printer before each pass.
void runMainMenu(WindowKit& kit, PrinterChannel& printer, const FeatureProcedures& features);

}  // namespace tvx
