#pragma once
// Where the main menu's pieces stand on the main screen.
#include "kit/windows/feature_menu.h"

namespace tvx::main_menu_texts {

inline constexpr MenuLayout kMenuLayout = {
    MessageLinePlace{21, 7, 66, 27},           WindowPlace{4, 20, 4, 72, 3, 28, 11},
    MenuWindowPlace{3, 3, 26, 28, 79, 11},     "",
    PlacedText{"[ MAIN MENU ]", 3, 33, 14, 4}, 78,
};

}  // namespace tvx::main_menu_texts
