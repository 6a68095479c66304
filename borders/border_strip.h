#pragma once
// PrintBorderStrip: one border strip, once or twice across, ended by a line
// end. The caller has made sure the printer is ready and has sent ESC 0
// (1/8-inch spacing), so the line end moves the paper by the strip's height.
#include "borders/border_state.h"
#include "printer/printer_channel.h"

namespace tvx {

// startColumn: spaces sent first, in the pitch in force (0 sends none).
// edge: 1 the top strip, 2 the bottom strip.
// across: 1 one strip; any other value two side by side.
// borderNumber: 1 to 10 as in the catalogue; any other number prints nothing.
void PrintBorderStrip(PrinterChannel& printer, const BorderState& borders, int startColumn, int edge,
                      int across, int borderNumber);

}  // namespace tvx
