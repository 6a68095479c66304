#pragma once
#include <string>

#include "kit/windows/window_kit.h"

namespace tvx {

// Shows the title screen until a key is pressed (the mouse does not count),
// then removes it, leaving the cleared screen.
void showTitleScreen(WindowKit& kit);

// One of the seven rows (0 to 6) of the product name in block letters.
std::string titleBlockRow(int row);

}  // namespace tvx
