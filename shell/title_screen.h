#pragma once
// The title screen the program opens with: the product name in block
// letters, the subtitle and the version, until a key is pressed.
#include <string>

#include "kit/windows/window_kit.h"

namespace tvx {

// Shows the title screen until a key is pressed (the mouse does not count),
// then removes it, leaving the cleared screen.
void showTitleScreen(WindowKit& kit);

// One of the seven rows (0 to 6) of the product name in block letters.
std::string titleBlockRow(int row);

}  // namespace tvx
