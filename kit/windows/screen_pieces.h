#pragma once
// Small building blocks of the feature screens: a window's place and look, a
// text at a fixed place and a menu row, kept as data so that each screen is a
// table rather than a run of calls.
#include <string>
#include <string_view>
#include <vector>

#include "kit/windows/window_kit.h"

namespace tvx {

struct WindowSpec {
  int number;
  int row;
  int column;
  int width;
  int height;
  int colour;
  int frameStyle;
};

struct PlacedText {
  std::string_view text;
  int row;
  int column;
  int foreground;
  int background;
};

// One row of a menu table: the item ("-" for a separator) and the
// description shown on the message line.
struct MenuRow {
  std::string_view item;
  std::string_view description;
};

// The item and description lists SCROLL takes, from a menu table.
template <typename Rows>
void menuLists(const Rows& rows, std::vector<std::string>& items, std::vector<std::string>& descriptions) {
  items.clear();
  descriptions.clear();
  for (const MenuRow& row : rows) {
    items.emplace_back(row.item);
    descriptions.emplace_back(row.description);
  }
}

// MAKEWIND for a window of the table, with the given title.
void makeWindow(WindowKit& kit, const WindowSpec& window, std::string_view title = "");

// FASTPRT for one text, or for every text of a table in order.
void drawText(WindowKit& kit, const PlacedText& text);
template <typename Texts>
void drawTexts(WindowKit& kit, const Texts& texts) {
  for (const PlacedText& text : texts) drawText(kit, text);
}

}  // namespace tvx
