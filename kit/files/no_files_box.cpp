/*
 * Draws a framed window with two lines of text, waits for one key and removes the window again.
 */
#include "kit/files/no_files_box.h"

#include <array>

#include "kit/windows/screen_pieces.h"

namespace tvx {
namespace {

constexpr WindowPlace kBox = {.number = 15,
                              .row = 12,
                              .column = 22,
                              .width = 36,
                              .height = 4,
                              .colour = attribute(Colour::kYellow, Colour::kBlue),
                              .frameStyle = Frame::kDouble + Frame::kShadowed};
// Rows and columns are the screen's, not the box's: the box starts at row 12, so its texts stand
// on 13 and 14 and must move along with it.
constexpr std::array<PlacedText, 2> kTexts = {{
    {.text = kNoFilesFound,
     .row = 13,
     .column = 30,
     .foreground = Colour::kWhite,
     .background = Colour::kBlue},
    {.text = kPressAnyKeyToContinue,
     .row = 14,
     .column = 25,
     .foreground = Colour::kWhite,
     .background = Colour::kBlue},
}};

}  // namespace

void showNoFilesBox(WindowKit& kit) {
  makeWindow(kit, kBox);
  drawTexts(kit, kTexts);
  readKeyboard(kit.machine());
  kit.REMWIND(kBox.number, 1);
}

}  // namespace tvx
