#pragma once
// The box that says a listing found nothing, shared by the mailing list and
// the directory printout. It waits for any key on the keyboard itself (the
// mouse does not count) and leaves nothing on the screen.
#include "kit/windows/window_kit.h"

namespace tvx {

inline constexpr char kNoFilesFound[] = "No files were found";
inline constexpr char kPressAnyKeyToContinue[] = "Press any key to continue...";

void showNoFilesBox(WindowKit& kit);

// Waits, without using the processor, until a key is pressed on the
// keyboard, and takes that key.
void waitForKeyboard(Machine& machine);

}  // namespace tvx
