#pragma once
// The main menu: its table, one pass of the loop, and the dispatch to the
// features.
#include <functional>
#include <string>
#include <vector>

#include "kit/windows/screen_pieces.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"

namespace tvx {

// The thirteen rows of the main menu, item and description.
const std::vector<MenuRow>& mainMenuRows();

// Item numbers of the main menu.
namespace main_menu {
inline constexpr int kRegularLabels = 1;
inline constexpr int kReturnAddressLabels = 3;
inline constexpr int kEnvelopes = 5;
inline constexpr int kCustomBorderEditor = 7;
inline constexpr int kMailingList = 9;
inline constexpr int kDirectoryPrintout = 11;
inline constexpr int kExit = 13;
}  // namespace main_menu

// What each item runs; an item without a procedure returns at once.
struct FeatureProcedures {
  std::function<void()> regularLabels;
  std::function<void()> returnAddressLabels;
  std::function<void()> envelopes;
  std::function<void()> customBorderEditor;
  std::function<void()> mailingList;
  std::function<void()> directoryPrintout;
};

// Runs the main menu until "X. Exit Program" is chosen.
void runMainMenu(WindowKit& kit, PrinterChannel& printer, const FeatureProcedures& features);

}  // namespace tvx
