#pragma once
// EditCustomBorder: the dot grid of 8 rows by 25 columns on which the user
// draws the border "Custom". On leaving (ESC or ENTER) the grid replaces
// CustomBorderColumns; every start shows an empty grid.
//
// The caller keeps what lies under the editor's screen (the main menu saves
// rows 3 to 23, columns 27 to 78); the editor removes every window it makes.
#include "borders/border_state.h"
#include "kit/windows/window_kit.h"

namespace tvx {

void EditCustomBorder(WindowKit& kit, BorderState& borders);

// The grid's geometry on the screen, for those who read it back.
namespace custom_grid {
inline constexpr int kRows = 8;
inline constexpr int kColumns = kCustomBorderColumnCount;
inline constexpr int kTopCellRow = 5;      // cell rows 5, 7, ..., 19
inline constexpr int kBottomCellRow = 19;
inline constexpr int kLeftCellColumn = 29;  // cell columns 29, 31, ..., 77
inline constexpr int kRightCellColumn = 77;
inline constexpr uint8_t kMarkedCell = 178;  // the shaded block

// Screen position of grid row r (1 = top) and column c (1 = left).
constexpr int cellRow(int r) { return kTopCellRow + 2 * (r - 1); }
constexpr int cellColumn(int c) { return 27 + 2 * c; }
}  // namespace custom_grid

}  // namespace tvx
