#include "shell/main_menu.h"

namespace tvx {
namespace {

constexpr int kMenuWindow = 3;
constexpr int kDescriptionWindow = 4;
constexpr int kKeptAreaWindow = 6;
constexpr char kMainMenuHeading[] = "[ MAIN MENU ]";

void removeMenuWindows(WindowKit& kit) {
  kit.REMWIND(kMenuWindow, 1);
  kit.REMWIND(kDescriptionWindow, 1);
  kit.CLOSEMSG(1);
}

void runIfThere(const std::function<void()>& procedure) {
  if (procedure) procedure();
}

}  // namespace

const std::vector<MenuRow>& mainMenuRows() {
  static const std::vector<MenuRow> rows = {
      {"A. Regular Labels", "Prints Addressee data w/choice of fonts on label or envelope."},
      {"-", ""},
      {"B. Return Address Labels", "Prints Return Address data with borders on label or envelope."},
      {"-", ""},
      {"C. Print Envelopes", "Prints Return Address data and Addressee data on envelope."},
      {"-", ""},
      {"D. Custom Border Editor", "Design your own custom borders for 9-pin or 24-pin printers."},
      {"-", ""},
      {"E. Print Mailing List", "Prints entire Mailing List on one inch and larger labels."},
      {"-", ""},
      {"F. Directory Printout", "Prints directory listing in tiny print on disk sleeve or on paper."},
      {"-", ""},
      {"X. Exit Program", "Exit TORVENIX and return to DOS."},
  };
  return rows;
}

void runMainMenu(WindowKit& kit, PrinterChannel& printer, const FeatureProcedures& features) {
  std::vector<std::string> items;
  std::vector<std::string> descriptions;
  menuLists(mainMenuRows(), items, descriptions);
  const int count = static_cast<int>(items.size());

  for (;;) {
    printer.PRNRESET();
    kit.OPENMSG(21, 7, 66, 27);
    int row = 20;
    int column = 4;
    kit.MAKEWIND(kDescriptionWindow, "", row, column, 72, 3, 28, 11);
    row = 3;
    column = 26;
    kit.MAKEWIND(kMenuWindow, "", row, column, 28, 15, 79, 11);
    kit.FASTPRT(kMainMenuHeading, 3, 33, 14, 4);

    std::string mode = "A";
    int selection = 1;
    int exitKey = 0;
    kit.SCROLL(items, descriptions, "", count, mode, selection, exitKey, 78);

    // The item under the bar counts, whichever key ended the menu.
    switch (selection) {
      case main_menu::kRegularLabels:
        removeMenuWindows(kit);
        runIfThere(features.regularLabels);
        break;
      case main_menu::kReturnAddressLabels:
        removeMenuWindows(kit);
        runIfThere(features.returnAddressLabels);
        break;
      case main_menu::kEnvelopes:
        removeMenuWindows(kit);
        runIfThere(features.envelopes);
        break;
      case main_menu::kCustomBorderEditor:
        removeMenuWindows(kit);
        kit.SAVEWIND(kKeptAreaWindow, 3, 27, 52, 21);
        runIfThere(features.customBorderEditor);
        break;
      case main_menu::kMailingList:
        removeMenuWindows(kit);
        runIfThere(features.mailingList);
        break;
      case main_menu::kDirectoryPrintout:
        removeMenuWindows(kit);
        runIfThere(features.directoryPrintout);
        break;
      case main_menu::kExit:
        removeMenuWindows(kit);
        return;
      default:
        break;
    }
    removeMenuWindows(kit);
    kit.REMWIND(kKeptAreaWindow, 1);
  }
}

}  // namespace tvx
