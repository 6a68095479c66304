#pragma once
// The main screen behind every menu: the tiled background, the weekday box
// and the date box, and the weekday of the DOS date they show.
#include <string>

#include "kit/windows/window_kit.h"

namespace tvx {

// The day of the week from the DOS date, 1 (Sunday) to 7 (Saturday).
int WEEKDAY(Machine& machine, int& day);

// The weekday's name for WEEKDAY's number.
const std::string& weekdayName(int day);

// The tiled background with the weekday box and the date box, painted once.
void paintMainScreen(WindowKit& kit);

}  // namespace tvx
