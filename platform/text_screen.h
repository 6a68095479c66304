#pragma once
// The stand-in for the PC's text video memory: 25 rows of 80 cells, each a
// CP437 character byte and an attribute byte, plus the hardware cursor.
// Everything above the platform draws into this; only the terminal
// presentation knows how it reaches the user.
#include <array>
#include <cstdint>

namespace tvx {

struct Cell {
  uint8_t character = ' ';
  uint8_t attribute = 0x07;
  bool operator==(const Cell&) const = default;
};

// The cursor as the video BIOS keeps it: position and shape in scan lines.
// Scan lines 6-7 are the underline (insert) shape, 1-7 the block (overwrite).
struct Cursor {
  int row = 1;
  int column = 1;
  uint8_t startLine = 6;
  uint8_t endLine = 7;
  bool hidden = false;
  bool operator==(const Cursor&) const = default;
};

// Where the user's attention is while the cursor is hidden: the item under
// a menu's bar, the text of a box that waits. Screen readers and braille
// displays follow the terminal's cursor, which is put here, still hidden.
// Nothing on the screen shows it; row 0 is nowhere.
struct Focus {
  int row = 0;
  int column = 0;
  bool operator==(const Focus&) const = default;
};

class TextScreen {
 public:
  static constexpr int kRows = 25;
  static constexpr int kColumns = 80;

  TextScreen() { clear(0x07); }

  static bool inside(int row, int column) {
    return row >= 1 && row <= kRows && column >= 1 && column <= kColumns;
  }

  // Rows and columns count from 1; a cell outside the screen reads as a
  // blank and ignores writes.
  Cell cell(int row, int column) const { return inside(row, column) ? cells_[index(row, column)] : Cell{}; }
  void setCell(int row, int column, Cell value) {
    if (inside(row, column)) cells_[index(row, column)] = value;
  }
  void setCharacter(int row, int column, uint8_t character) {
    if (inside(row, column)) cells_[index(row, column)].character = character;
  }
  void setAttribute(int row, int column, uint8_t attribute) {
    if (inside(row, column)) cells_[index(row, column)].attribute = attribute;
  }
  void clear(uint8_t attribute) { cells_.fill(Cell{' ', attribute}); }

  Cursor& cursor() { return cursor_; }
  const Cursor& cursor() const { return cursor_; }
  Focus& focus() { return focus_; }
  const Focus& focus() const { return focus_; }

  const std::array<Cell, kRows * kColumns>& cells() const { return cells_; }

 private:
  static int index(int row, int column) { return (row - 1) * kColumns + (column - 1); }
  std::array<Cell, kRows * kColumns> cells_{};
  Cursor cursor_{};
  Focus focus_{};
};

}  // namespace tvx
