#pragma once
// The box that says a listing found nothing, shown by any listing that
// finds no files. It waits for any key on the keyboard itself (the
// mouse does not count) and leaves nothing on the screen.
#include "kit/windows/window_kit.h"

namespace tvx {

inline constexpr char kNoFilesFound[] = "No files were found";
inline constexpr char kPressAnyKeyToContinue[] = "Press any key to continue...";

void showNoFilesBox(WindowKit& kit);

}  // namespace tvx
