#pragma once
// Editing a feature's lines on its input screen: the "F10 - MENU" hint box
// beside the form, the screen run until F10, the box taken away again.
#include <string>
#include <vector>

#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"

namespace tvx {

inline constexpr char kF10Key[] = "F10";
inline constexpr char kF10Hint[] = "- MENU";
inline constexpr int kF10HintWindow = 6;

// Closes a field window a dialogue may have left, shows the hint box with its
// top line on `hintRow` (column 7), runs `screen` over `values` from field 1
// and removes the box. `values` holds what the form left in the fields.
void editUntilF10(WindowKit& kit, InputKit& input, int screen, int hintRow, std::vector<std::string>& values);

}  // namespace tvx
