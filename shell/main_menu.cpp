/*
 * Turns the caller's feature procedures into a table of menu rows and shows that table again and
 * again until a pass reports that the menu is done. Procedures are wrapped before they go into the
 * table, so a row can be run without testing whether its feature was supplied.
 */
#include "shell/main_menu.h"

#include "shell/main_menu_texts.h"

namespace tvx {
namespace {

constexpr int kKeptAreaWindow = 6;

// Calling an empty std::function throws std::bad_function_call, so an unset procedure becomes a
// lambda that does nothing.
std::function<void()> orNothing(const std::function<void()>& procedure) {
  return procedure ? procedure : [] {};
}

}  // namespace

FeatureMenu mainMenu(WindowKit& kit, const FeatureProcedures& features) {
  // The border editor draws over the middle of the main screen; the area is
  // kept and put back when it returns.
  auto editBorder = [&kit, editor = orNothing(features.customBorderEditor)] {
    // The lambda holds the kit by reference but its own copy of the editor, so the kit must
    // outlive the returned menu, while the features argument need not.
    kit.SAVEWIND(kKeptAreaWindow, 3, 27, 52, 21);
    editor();
    kit.REMWIND(kKeptAreaWindow, 1);
  };
  FeatureMenu menu{main_menu_texts::kMenuLayout, false, {}};
  menu.rows = {
      {"A. Regular Labels", "Prints Addressee data w/choice of fonts on label or envelope.",
       orNothing(features.regularLabels)},
      kMenuSeparator,
      {"B. Return Address Labels", "Prints Return Address data with borders on label or envelope.",
       orNothing(features.returnAddressLabels)},
      kMenuSeparator,
      {"C. Print Envelopes", "Prints Return Address data and Addressee data on envelope.",
       orNothing(features.envelopes)},
      kMenuSeparator,
      {"D. Custom Border Editor", "Design your own custom borders for 9-pin or 24-pin printers.", editBorder},
      kMenuSeparator,
      {"E. Print Mailing List", "Prints entire Mailing List on one inch and larger labels.",
       orNothing(features.mailingList)},
      kMenuSeparator,
      {"F. Directory Printout", "Prints directory listing in tiny print on disk sleeve or on paper.",
       orNothing(features.directoryPrintout)},
      kMenuSeparator,
      {"X. Exit Program", "Exit TORVENIX and return to DOS.", {}, true},
  };
  return menu;
}

void runMainMenu(WindowKit& kit, PrinterChannel& printer, const FeatureProcedures& features) {
  FeatureMenu menu = mainMenu(kit, features);
  do {
    // The reset comes before the menu, so it also runs ahead of the first pass; none follows the
    // exit row here, as exitProgram sends that one.
    printer.PRNRESET();
  } while (menu.runOnce(kit));
}

}  // namespace tvx
