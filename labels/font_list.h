#pragma once
// The panel's font list (window 7): laid over the "FONTS:" and "Default Font"
// captions of the label panel, it names the chosen fonts, one per line.
#include <string>
#include <vector>

#include "kit/windows/window_kit.h"

namespace tvx {

inline constexpr int kFontListLines = 6;

// Removes window 7 if it is there and makes it afresh with its heading and
// no fonts listed yet.
void openFontList(WindowKit& kit);
// Writes a font's menu text on line 1 to 6 of the font list.
void writeFontListLine(WindowKit& kit, int line, const std::string& text);
// Opens the list and writes every text (at most six) on its lines.
void showFontList(WindowKit& kit, const std::vector<std::string>& texts);

}  // namespace tvx
