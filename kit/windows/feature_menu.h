#pragma once
// A feature's bar menu as one value: where its windows go, its rows and what
// each row does. run() shows the menu, takes it down again and does what the
// row under the bar asks, until a row that leaves is chosen.
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

#include "kit/windows/screen_pieces.h"
#include "kit/windows/window_kit.h"

namespace tvx {

// One row: the item ("-" for a separator), the description on the message
// line, and what choosing it does (nothing for a separator). A row that
// leaves ends run() once its action is done.
struct FeatureMenuRow {
  std::string_view item;
  std::string_view description;
  std::function<void()> action;
  bool leaves = false;
};

inline const FeatureMenuRow kMenuSeparator{"-", "", {}, false};

// The menu window: as a WindowPlace but for its height, which is two rows
// more than the menu has rows.
struct MenuWindowPlace {
  int number;
  int row;
  int column;
  int width;
  int colour;
  int frameStyle;
};

// Where a menu's pieces go, kept in the feature's table of texts.
struct MenuLayout {
  // The message line and the framed window behind it that show the row's
  // description; a menu without them has no descriptions.
  std::optional<MessageLinePlace> messageLine;
  std::optional<WindowPlace> descriptionWindow;
  MenuWindowPlace menuWindow;
  std::string_view title;  // the menu window's title ("" for none)
  PlacedText heading;      // written over the top of the frame
  int hotColour = attribute(Colour::kYellow, Colour::kRed);
};

struct FeatureMenu {
  MenuLayout layout;
  // True: the bar starts each pass on the row chosen last; false: on row 1.
  bool keepsSelection = false;
  std::vector<FeatureMenuRow> rows;
  int selection = 1;

  // Draws the menu and lets the user choose. Returns the row under the bar
  // when the menu ended (from 1), whichever key ended it; the menu stays up.
  int choose(WindowKit& kit);
  // Takes down what choose() put up.
  void close(WindowKit& kit) const;
  // One pass: choose, close, then the chosen row's action. False when that
  // row leaves.
  bool runOnce(WindowKit& kit);
  // Passes until a row that leaves is chosen.
  void run(WindowKit& kit);
};

}  // namespace tvx
