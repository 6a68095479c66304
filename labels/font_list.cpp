#include "labels/font_list.h"

namespace tvx {
namespace {

constexpr char kFontsCaption[] = "FONTS:";

}  // namespace

void openFontList(WindowKit& kit) {
  kit.REMWIND(kFontListWindow, 1);
  int row = 9;
  int column = 30;
  kit.MAKEWIND(kFontListWindow, "", row, column, 14, 7, 31, 0);
  kit.FASTPRT(kFontsCaption, 9, 34, 12, 1);
}

void writeFontListLine(WindowKit& kit, int line, const std::string& text) {
  // The list is current until another window is made; make sure of it, as
  // the font menu's windows stand beside it.
  kit.USEWIND(kFontListWindow);
  int row = line;
  kit.PRTWIND(text, row, 1);
}

void showFontList(WindowKit& kit, const std::vector<std::string>& texts) {
  openFontList(kit);
  for (size_t i = 0; i < texts.size() && i < static_cast<size_t>(kFontListLines); ++i)
    writeFontListLine(kit, static_cast<int>(i) + 1, texts[i]);
}

}  // namespace tvx
