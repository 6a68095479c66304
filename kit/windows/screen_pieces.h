#pragma once
// Small building blocks of the feature screens: a window's place and look, a
// text at a fixed place, kept as data so that each screen is a
// table rather than a run of calls.
#include <string>
#include <string_view>
#include <vector>

#include "kit/windows/window_kit.h"

namespace tvx {

// A window of a screen: its number, where it goes, its size and look, as
// MAKEWIND takes them.
struct WindowPlace {
  int number;
  int row;
  int column;
  int width;
  int height;
  int colour;
  int frameStyle;
};

// The message line of a menu: where OPENMSG puts it and its colour.
struct MessageLinePlace {
  int row;
  int column;
  int width;
  int colour;
};

struct PlacedText {
  std::string_view text;
  int row;
  int column;
  int foreground;
  int background;
};

// MAKEWIND for a window of the table, with the given title.
void makeWindow(WindowKit& kit, const WindowPlace& window, std::string_view title = "");

// FASTPRT for one text, or for every text of a table in order.
void drawText(WindowKit& kit, const PlacedText& text);
template <typename Texts>
void drawTexts(WindowKit& kit, const Texts& texts) {
  for (const PlacedText& text : texts) drawText(kit, text);
}

}  // namespace tvx
