// Text inside the current window: PRTWIND with its range checks, the kit's
// own unchecked writes (titles, dividers, menu rows), blanking and dividers.
// Interior row r, column c of the current window is the screen cell
// (top + r, left + c); row 0 and column 0 are the frame lines.
#include <algorithm>

#include "kit/windows/screen_pieces.h"
#include "kit/windows/window_kit.h"
#include "kit/windows/window_tables.h"

namespace tvx {

namespace {

constexpr char kCentreTitle = '@';
constexpr int kInnerTitleColumn = 2;  // a framed box: one blank cell in from the frame

int centredColumn(int length, int width) { return length < width - 3 ? 1 + (width - 2 - length) / 2 : 1; }

}  // namespace

void WindowKit::setHotLetter(int position, int colour) {
  hotPosition_ = position;
  hotColour_ = colour;
}

void WindowKit::writeInWindow(int row, int column, std::string_view text, int colour, int hotPosition,
                              int hotColour) {
  std::vector<Cell> cells;
  cells.reserve(text.size());
  for (unsigned char character : text) cells.push_back(Cell{character, static_cast<uint8_t>(colour)});
  if (hotPosition >= 1 && hotPosition <= static_cast<int>(cells.size()))
    cells[hotPosition - 1].attribute = static_cast<uint8_t>(hotColour);
  writeCells(current_.top + row, current_.left + column, cells);
}

void WindowKit::focusInWindow(int row, int column) {
  screen().focus() = Focus{current_.top + row, current_.left + column};
}

void WindowKit::PRTWIND(std::string_view text, int& row, int column) {
  const int hotPosition = hotPosition_;
  hotPosition_ = 0;  // the hot letter belongs to this one write only
  if (text.empty()) return;
  const int length = static_cast<int>(text.size());
  if (column == kCentred) column = centredColumn(length, current_.width);
  // The last row allowed is the bottom frame line: callers write notes on it.
  if (row < 1 || row > current_.height - 1 || column < 1 || column + length - 1 > current_.width - 2) {
    row = 1000;
    return;
  }
  writeInWindow(row, column, text, current_.colour, hotPosition, hotColour_);
}

void WindowKit::CLRWIND() {
  const std::string blanks(std::max(0, current_.width - 2), ' ');
  for (int row = 1; row <= current_.height - 2; ++row) writeInWindow(row, 1, blanks, current_.colour);
}

void WindowKit::LINEWIND(int row, int dividerKind) {
  int line = current_.frameStyle % 10;
  if (line < 0 || line > 2) line = 0;
  const int kind = dividerKind == 0 ? 0 : dividerKind == 2 ? 2 : 1;
  const auto* divider = &window_tables::kDividerCharacters[(line * 3 + kind) * 3];
  const int width = std::max(0, current_.width);
  std::string text(width, static_cast<char>(divider[1]));
  if (width >= 2) {
    text.front() = static_cast<char>(divider[0]);
    text.back() = static_cast<char>(divider[2]);
  }
  writeInWindow(row, 0, text, current_.colour);
}

void WindowKit::drawTitle(std::string_view title, int frameHeight) {
  const bool titleBar = current_.frameStyle >= 100;
  // Only the frame of a box may blink; its text does not.
  if (innerMode_ && frameHeight != 1) current_.colour &= 0x7F;
  if (title.empty()) return;
  const int width = current_.width;
  // A box's text is what a screen reader reads while the box waits.
  if (innerMode_ && !titleBar && frameHeight == 1) {
    writeInWindow(0, 0, title.substr(0, std::max(0, width)), current_.colour);
    focusInWindow(0, 0);
    return;
  }
  if (innerMode_ && !titleBar && frameHeight == 3) {
    // Kept inside the right frame line.
    const int room = std::max(0, width - 1 - kInnerTitleColumn);
    writeInWindow(1, kInnerTitleColumn, title.substr(0, room), current_.colour);
    focusInWindow(1, kInnerTitleColumn);
    return;
  }
  const bool centred = title.front() == kCentreTitle;
  std::string_view text = centred ? title.substr(1) : title;
  text = text.substr(0, std::max(0, width - 2));
  if (text.empty()) return;
  const int column = centred ? centredColumn(static_cast<int>(text.size()), width) : 1;
  writeInWindow(titleBar ? -1 : 0, column, text, current_.colour);
}

}  // namespace tvx
