#include "labels/font_list.h"

#include "labels/label_texts.h"

namespace tvx {
namespace texts = label_texts;

void openFontList(WindowKit& kit) {
  kit.REMWIND(texts::kFontListWindow.number, 1);
  makeWindow(kit, texts::kFontListWindow);
  drawText(kit, texts::kFontListHeading);
}

void writeFontListLine(WindowKit& kit, int line, const std::string& text) {
  // The list is current until another window is made; make sure of it, as
  // the font menu's windows stand beside it.
  kit.USEWIND(texts::kFontListWindow.number);
  int row = line;
  kit.PRTWIND(text, row, 1);
}

void showFontList(WindowKit& kit, const std::vector<std::string>& texts) {
  openFontList(kit);
  for (size_t i = 0; i < texts.size() && i < static_cast<size_t>(kFontListLines); ++i)
    writeFontListLine(kit, static_cast<int>(i) + 1, texts[i]);
}

}  // namespace tvx
