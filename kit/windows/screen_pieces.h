#pragma once
// The screen vocabulary of the features: a window's place and look, a text
// at a fixed place, a key picked out in a help text, an input field's place
// and "centred", kept as data so that each screen is a table rather than a
// run of calls.
#include <string>
#include <string_view>
#include <vector>

#include "kit/windows/colours.h"
#include "kit/windows/window_kit.h"

namespace tvx {

// As a row or column of MAKEWIND, MSGWIND or PRTWIND: centred on the screen
// or in the window.
inline constexpr int kCentred = 100;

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

// A key or word of a help text, written again in the help's key colours.
struct Highlight {
  std::string_view text;
  int row;
  int column;
};

// Where GETFIELD puts an input field, and its colour.
struct FieldPlace {
  int row;
  int column;
  int width;
  int colour;
};

// The height of a framed window that shows `rows` lines of a list: the
// lines, the frame's two rows and, with a title bar, its two rows.
constexpr int listWindowHeight(int rows, int frameStyle) {
  return rows + 2 + (frameStyle >= Frame::kTitleBar ? 2 : 0);
}

// MAKEWIND for a window of the table, with the given title.
void makeWindow(WindowKit& kit, const WindowPlace& window, std::string_view title = "");

// FASTPRT for one text, or for every text of a table in order.
void drawText(WindowKit& kit, const PlacedText& text);
template <typename Texts>
void drawTexts(WindowKit& kit, const Texts& texts) {
  for (const PlacedText& text : texts) drawText(kit, text);
}

// A help box: the window, its lines centred from its first row, and the keys
// in them written again red on light grey.
inline constexpr int kHelpKeyForeground = Colour::kRed;
inline constexpr int kHelpKeyBackground = Colour::kLightGrey;
void writeCentredLine(WindowKit& kit, std::string_view line, int row);
template <typename Lines, typename Highlights>
void drawHelpBox(WindowKit& kit, const WindowPlace& window, const Lines& lines, const Highlights& keys) {
  makeWindow(kit, window);
  int row = 1;
  for (std::string_view line : lines) writeCentredLine(kit, line, row++);
  for (const Highlight& key : keys)
    kit.FASTPRT(key.text, key.row, key.column, kHelpKeyForeground, kHelpKeyBackground);
}

}  // namespace tvx
