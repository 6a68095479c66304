/*
 * Wraps one run of an input screen in a temporary hint window, leaving the edited text in the
 * caller's values.
 */
#include "kit/input/screen_editing.h"
#include "kit/windows/colours.h"

namespace tvx {

void editUntilF10(WindowKit& kit, InputKit& input, int screen, int hintRow,
                  std::vector<std::string>& values) {
  input.ENDFIELD(1);
  int row = hintRow;
  int column = 7;
  // White on red, single line, shadow right and below.
  kit.MAKEWIND(kF10HintWindow, "", row, column, 14, 3, attribute(Colour::kWhite, Colour::kRed),
               Frame::kSingle + Frame::kShadowed);
  kit.FASTPRT(kF10Key, hintRow + 1, 9, Colour::kYellow, Colour::kRed);
  kit.FASTPRT(kF10Hint, hintRow + 1, 13, Colour::kWhite, Colour::kRed);
  int field = 1;
  // Zero makes RUNSCREEN format and draw every field before editing; what it returns here is
  // dropped.
  int flagged = 0;
  int exitCode = 0;
  input.RUNSCREEN(screen, field, "", flagged, exitCode, values);
  kit.REMWIND(kF10HintWindow, 1);
}

}  // namespace tvx
