#pragma once
// Small building blocks for the mailing-list and directory-printout screens:
// a window's place and look, and a text at a fixed place, kept as data so
// that each screen is a table rather than a run of calls.
#include <string_view>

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

// MAKEWIND for a window of the table, with the given title.
void makeWindow(WindowKit& kit, const WindowSpec& window, std::string_view title = "");

// FASTPRT for one text, or for every text of a table in order.
void drawText(WindowKit& kit, const PlacedText& text);
template <typename Texts>
void drawTexts(WindowKit& kit, const Texts& texts) {
  for (const PlacedText& text : texts) drawText(kit, text);
}

}  // namespace tvx
