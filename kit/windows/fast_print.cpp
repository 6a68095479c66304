// FASTPRT: text at an absolute screen position through the screen text
// output, which keeps its colours between calls. It knows nothing of
// windows and saves nothing.
#include "kit/windows/window_kit.h"

namespace tvx {

namespace {

constexpr int kBlinkingForegrounds = 16;  // foregrounds 16..31 blink
constexpr uint8_t kBlink = 0x80;

// Background x 16 + foreground. The attribute byte has three bits of
// background; a background above 7 (8, dark grey, shades the date boxes)
// would spill into the blink bit, so it becomes black, which keeps the strip
// darker than the blue box it shades.
uint8_t textAttributeOf(int foreground, int background) {
  if (background > 7) background = 0;
  int attribute = (background * 16) | (foreground & 0x0F);
  if (foreground & kBlinkingForegrounds) attribute |= kBlink;
  return static_cast<uint8_t>(attribute);
}

}  // namespace

void WindowKit::FASTPRT(std::string_view text, int row, int column, int foreground, int background) {
  textAttribute_ = textAttributeOf(foreground, background);
  constexpr int kCells = TextScreen::kRows * TextScreen::kColumns;
  // The output runs on to the next row past column 80 and stops at the end
  // of the screen: it never scrolls, so row 25 can be painted to its end.
  int at = (row - 1) * TextScreen::kColumns + (column - 1);
  for (unsigned char character : text) {
    if (at >= 0 && at < kCells)
      screen().setCell(at / TextScreen::kColumns + 1, at % TextScreen::kColumns + 1,
                       Cell{character, textAttribute_});
    ++at;
  }
  if (at < 0) at = 0;
  if (at >= kCells) at = kCells - 1;
  Cursor& cursor = screen().cursor();
  cursor.row = at / TextScreen::kColumns + 1;
  cursor.column = at % TextScreen::kColumns + 1;
}

}  // namespace tvx
