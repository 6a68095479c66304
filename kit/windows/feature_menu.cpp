/*
 * Builds a menu's windows from its layout and rows, lets SCROLL pick a row, and removes the
 * windows before running that row's action, so the action starts with the menu gone. The picked
 * number is kept in the selection between passes, and each pass draws the menu anew.
 */
#include "kit/windows/feature_menu.h"

#include <string>

namespace tvx {

int FeatureMenu::choose(WindowKit& kit) {
  const auto& [messageLine, descriptionWindow, menuWindow, title, heading, hotColour] = layout;
  std::vector<std::string> items;
  std::vector<std::string> descriptions;
  items.reserve(rows.size());
  for (const FeatureMenuRow& row : rows) {
    items.emplace_back(row.item);
    if (messageLine) descriptions.emplace_back(row.description);
  }
  if (messageLine)
    kit.OPENMSG(messageLine->row, messageLine->column, messageLine->width, messageLine->colour);
  if (descriptionWindow) makeWindow(kit, *descriptionWindow);
  // Two rows beyond the items: five rows give a height of 7.
  const int height = static_cast<int>(rows.size()) + 2;
  makeWindow(kit,
             {menuWindow.number, menuWindow.row, menuWindow.column, menuWindow.width, height,
              menuWindow.colour, menuWindow.frameStyle},
             title);
  drawText(kit, heading);

  std::string mode = "A";
  int chosen = keepsSelection ? selection : 1;
  int exitKey = 0;
  kit.SCROLL(items, descriptions, "", static_cast<int>(items.size()), mode, chosen, exitKey, hotColour);
  selection = chosen;
  return chosen;
}

void FeatureMenu::close(WindowKit& kit) const {
  // Taken down in the reverse of the order choose() put them up.
  kit.REMWIND(layout.menuWindow.number, 1);
  if (layout.descriptionWindow) kit.REMWIND(layout.descriptionWindow->number, 1);
  if (layout.messageLine) kit.CLOSEMSG(1);
}

bool FeatureMenu::runOnce(WindowKit& kit) {
  const int chosen = choose(kit);
  close(kit);
  // A number outside the rows runs no action and keeps run() going.
  if (chosen < 1 || chosen > static_cast<int>(rows.size())) return true;
  const FeatureMenuRow& row = rows[static_cast<size_t>(chosen - 1)];
  if (row.action) row.action();
  return !row.leaves;
}

void FeatureMenu::run(WindowKit& kit) {
  while (runOnce(kit)) {
  }
}

}  // namespace tvx
