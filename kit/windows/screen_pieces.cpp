/*
 * Unpacks screen table entries into the kit's positional drawing calls.
 */
#include "kit/windows/screen_pieces.h"

#include <string>

namespace tvx {

void makeWindow(WindowKit& kit, const WindowPlace& window, std::string_view title) {
  // Copies, because MAKEWIND takes both by non-const reference and the entry is const.
  int row = window.row;
  int column = window.column;
  kit.MAKEWIND(window.number, title, row, column, window.width, window.height, window.colour,
               window.frameStyle);
}

void drawText(WindowKit& kit, const PlacedText& text) {
  kit.FASTPRT(text.text, text.row, text.column, text.foreground, text.background);
}

// Anything PRTWIND writes back to row stays in this by-value copy.
void writeCentredLine(WindowKit& kit, std::string_view line, int row) { kit.PRTWIND(line, row, kCentred); }

}  // namespace tvx
