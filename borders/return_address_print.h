#pragma once
// What the two features that print return addresses between border strips
// share: the centring of a line in its 24-column field.
#include "kit/windows/window_kit.h"
#include "printer/print_job.h"
#include "printer/printer_channel.h"

namespace tvx {

inline constexpr int kReturnAddressWidth = 24;

// Condensed spaces that centre a line of `length` characters in the 24-column
// field: (24 - length) / 2, a half going to the even neighbour (15 gives 4,
// 13 gives 6); never negative.
int centreSpaces(int length);

}  // namespace tvx
