// The message line (window 25): a one-row strip where the menus describe
// the item under the bar. The strip beneath it is kept as window 25's image.
#include <algorithm>

#include "kit/windows/window_kit.h"

namespace tvx {

void WindowKit::OPENMSG(int row, int column, int width, int colour) {
  if (!messageLine_.open) {
    messageLine_.open = true;
    messageLine_.row = row;
    messageLine_.column = column;
    messageLine_.width = std::clamp(width, 0, TextScreen::kColumns);
    saveImage(kMessageLineWindow, row, column, messageLine_.width, 1);
  }
  messageLine_.colour = colour & 0x7F;
}

void WindowKit::PRTMSG(std::string_view text) {
  if (!messageLine_.open) return;
  std::string shown(text.substr(0, messageLine_.width));
  shown.resize(messageLine_.width, ' ');
  std::vector<Cell> cells;
  cells.reserve(shown.size());
  for (unsigned char character : shown)
    cells.push_back(Cell{character, static_cast<uint8_t>(messageLine_.colour)});
  writeCells(messageLine_.row, messageLine_.column, cells);
}

void WindowKit::CLOSEMSG(int flag) {
  if (!messageLine_.open) return;
  putBack(kMessageLineWindow);
  if (flag != 0) images_[kMessageLineWindow].assign(1, 0);
  if (flag > 0) messageLine_.open = false;
}

}  // namespace tvx
