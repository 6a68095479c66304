/*
 * Lets the user mark dots on a grid and turns each grid column into one number for the custom
 * border. The marks are kept nowhere but in the screen's cells: the key loop changes the
 * characters there and storeColumns reads them back, so storing has to come before the windows are
 * removed. Escape and Enter both end the loop in the same way, so there is no exit that keeps the
 * former border.
 */
#include "border_editor/custom_border_editor.h"

#include <string>

#include "border_editor/custom_border_texts.h"
#include "kit/windows/colours.h"
#include "platform/key_codes.h"

namespace tvx {
namespace {

using namespace custom_grid;
namespace texts = custom_border_texts;

constexpr int kNoticeWindow = 12;
constexpr int kGridWindow = 14;
constexpr int kHelpWindow = 7;

// The size follows from the cells and the lines around them: 25 cells and 26 lines make 51
// columns, 8 cells and 9 lines make 17 rows. The frame thus covers rows 4 to 20 and columns 28 to
// 78, and must stay in step with the cell positions in custom_grid.
constexpr int kGridTop = 4;
constexpr int kGridLeft = 28;
constexpr int kGridWidth = 51;
constexpr int kGridHeight = 17;
constexpr int kGridBottom = kGridTop + kGridHeight - 1;

constexpr uint8_t kCellAttribute = 0x70;  // black on light grey
constexpr uint8_t kBlankCell = ' ';

// One grid line: the left end, 24 times (filler, joint), filler, right end.
std::string gridLine(uint8_t left, uint8_t filler, uint8_t joint, uint8_t right) {
  std::string line(1, static_cast<char>(left));
  for (int i = 0; i < kColumns - 1; ++i) {
    line.push_back(static_cast<char>(filler));
    line.push_back(static_cast<char>(joint));
  }
  line.push_back(static_cast<char>(filler));
  line.push_back(static_cast<char>(right));
  return line;
}

void drawNotice(WindowKit& kit) {
  int row = 4;
  int column = 3;
  kit.MAKEWIND(kNoticeWindow, "", row, column, 22, 19, attribute(Colour::kBlack, Colour::kCyan),
               Frame::kSingle + Frame::kShadowed);
  kit.FASTPRT(texts::kNoticeTitle, 4, 11, Colour::kYellow, Colour::kCyan);
  for (size_t i = 0; i < texts::kNoticeLines.size(); ++i)
    kit.FASTPRT(texts::kNoticeLines[i], texts::kNoticeFirstRow + static_cast<int>(i), texts::kNoticeColumn,
                Colour::kBlack, Colour::kCyan);
  // Has to follow the loop, which writes the same word in black.
  kit.FASTPRT(texts::kNoticeHighlight.text, texts::kNoticeHighlight.row, texts::kNoticeHighlight.column,
              Colour::kYellow, Colour::kCyan);
}

void drawGrid(WindowKit& kit) {
  // Box-drawing characters of the PC set: corners, tees, crosses and lines.
  const std::string top = gridLine(218, 196, 194, 191);
  const std::string cells = gridLine(179, ' ', 179, 179);
  const std::string between = gridLine(195, 196, 197, 180);
  const std::string bottom = gridLine(192, 196, 193, 217);
  kit.FASTPRT(top, kGridTop, kGridLeft, Colour::kBrown, Colour::kLightGrey);
  // Odd distances from the top line are cell rows, even ones the lines between them: row 5 has
  // distance 1 and holds cells, row 6 has distance 2 and is a line.
  for (int row = kGridTop + 1; row < kGridBottom; ++row)
    kit.FASTPRT((row - kGridTop) % 2 == 1 ? cells : between, row, kGridLeft, Colour::kBrown,
                Colour::kLightGrey);
  kit.FASTPRT(bottom, kGridBottom, kGridLeft, Colour::kBrown, Colour::kLightGrey);

  // The strings above already left spaces here, but in the colour of the lines. This pass gives
  // the cells the attribute that toggleCell also writes, so a mark and a blank differ only in
  // their character.
  TextScreen& screen = kit.screen();
  for (int r = 1; r <= kRows; ++r)
    for (int c = 1; c <= kColumns; ++c)
      screen.setCell(cellRow(r), cellColumn(c), {kBlankCell, kCellAttribute});
}

void drawHelp(WindowKit& kit) {
  int row = 21;
  int column = 28;
  kit.MAKEWIND(kHelpWindow, "", row, column, 51, 4, attribute(Colour::kBlack, Colour::kLightGrey),
               Frame::kBlank);
  // The highlights are written second, over the gaps and words of these lines.
  for (const auto& line : texts::kHelpLines)
    kit.FASTPRT(line.text, line.row, line.column, Colour::kBlack, Colour::kLightGrey);
  for (const auto& mark : texts::kHelpHighlights)
    kit.FASTPRT(mark.text, mark.row, mark.column, Colour::kRed, Colour::kLightGrey);
}

void toggleCell(TextScreen& screen, int row, int column) {
  // The character on the screen is the state itself; whatever is not kMarkedCell counts as
  // unmarked.
  const bool marked = screen.cell(row, column).character == kMarkedCell;
  screen.setCell(row, column, {marked ? kBlankCell : kMarkedCell, kCellAttribute});
}

// Steps are two wide because a grid line lies between neighbouring cells. Past an edge the cursor
// comes back at the other end of the same row or column: left from column 29 would give 27, so it
// becomes 77, and up from row 5 would give 3, so it becomes 19.
int columnLeft(int column) { return column - 2 < kLeftCellColumn ? kRightCellColumn : column - 2; }
int columnRight(int column) { return column + 2 > kRightCellColumn ? kLeftCellColumn : column + 2; }
int rowUp(int row) { return row - 2 < kTopCellRow ? kBottomCellRow : row - 2; }
int rowDown(int row) { return row + 2 > kBottomCellRow ? kTopCellRow : row + 2; }

void runKeyLoop(WindowKit& kit) {
  TextScreen& screen = kit.screen();
  int row = kBottomCellRow;
  int column = kLeftCellColumn;
  for (;;) {
    // Set again on every pass, since the key handled before may have moved the position.
    Cursor& cursor = screen.cursor();
    cursor.row = row;
    cursor.column = column;
    cursor.startLine = 5;
    cursor.endLine = 8;
    cursor.hidden = false;

    // Straight from the keyboard, not through GETKEY: a held key's repeats
    // are not thrown away, which is what makes Ctrl+arrow speed marking work.
    const int key = readKeyboard(kit.machine());
    switch (key) {
      case keys::kEscape:
      case keys::kEnter:
        cursor.startLine = 8;
        cursor.endLine = 8;
        cursor.hidden = true;
        return;
      case keys::kSpace: toggleCell(screen, row, column); break;
      case keys::kLeft: column = columnLeft(column); break;
      case keys::kRight: column = columnRight(column); break;
      case keys::kUp: row = rowUp(row); break;
      case keys::kDown: row = rowDown(row); break;
      // The cell is toggled before the move, so holding the key marks a run starting at the
      // current cell. After 25 presses the cursor is back where it began, and the next press takes
      // that first mark away again.
      case keys::kCtrlLeft:
        toggleCell(screen, row, column);
        column = columnLeft(column);
        break;
      case keys::kCtrlRight:
        toggleCell(screen, row, column);
        column = columnRight(column);
        break;
      default: break;
    }
  }
}

// Bottom row 1, up to the top row 128: the top of the grid is the top dot of
// a bit-image column.
void storeColumns(const TextScreen& screen, BorderState& borders) {
  for (int c = 1; c <= kColumns; ++c) {
    // Grid row r adds 2 to the power 8 - r, so marks in rows 1 and 8 give 128 + 1 = 129, stored as
    // the text "129". An unmarked column is stored as "0", and a full one as "255".
    int value = 0;
    for (int r = 1; r <= kRows; ++r)
      if (screen.cell(cellRow(r), cellColumn(c)).character == kMarkedCell) value += 1 << (kRows - r);
    borders.CustomBorderColumns[c - 1] = std::to_string(value);
  }
}

}  // namespace

void EditCustomBorder(WindowKit& kit, BorderState& borders) {
  drawNotice(kit);
  // drawGrid writes straight to the screen and makes no window, so its area is saved under a
  // window number first, for REMWIND to remove at the end.
  kit.SAVEWIND(kGridWindow, kGridTop, kGridLeft, kGridWidth, kGridHeight);
  drawGrid(kit);
  drawHelp(kit);
  runKeyLoop(kit);
  storeColumns(kit.screen(), borders);
  // Windows go in the reverse order of their making.
  kit.REMWIND(kHelpWindow, 1);
  kit.REMWIND(kGridWindow, 1);
  kit.REMWIND(kNoticeWindow, 1);
}

}  // namespace tvx
