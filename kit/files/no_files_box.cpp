#include "kit/files/no_files_box.h"

#include <array>

#include "kit/windows/screen_pieces.h"

namespace tvx {
namespace {

constexpr WindowPlace kBox = {15, 12, 22, 36, 4, 30, 12};
constexpr std::array<PlacedText, 2> kTexts = {{
    {kNoFilesFound, 13, 30, 15, 1},
    {kPressAnyKeyToContinue, 14, 25, 15, 1},
}};

}  // namespace

void showNoFilesBox(WindowKit& kit) {
  makeWindow(kit, kBox);
  drawTexts(kit, kTexts);
  readKeyboard(kit.machine());
  kit.REMWIND(kBox.number, 1);
}

}  // namespace tvx
