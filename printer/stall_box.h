#pragma once
// The box shown while the printer takes no data: the user, not a timer,
// decides whether the job waits on or is given up.
#include "kit/windows/window_kit.h"

namespace tvx {

inline constexpr char kPrinterStalledText[] = "The printer is not taking data";

// Shows the box and keeps offering the held bytes to the printer. True when
// the printer takes data again or the user chose to wait on (ENTER); false
// when the user cancelled the job (ESC). Leaves no window behind.
bool waitOnStalledPrinter(WindowKit& kit);

}  // namespace tvx
