#pragma once
// The printer bytes of a label or envelope job, after the fonts are sent:
// where each line starts, the way back to the left margin and the line ends.
#include <string>
#include <vector>

#include "printer/printer_channel.h"

namespace tvx {

enum class Placement {
  kLabels = 0,      // every line from the left margin
  kLowerRight = 1,  // envelope, lower right part
  kTopCentre = 2,   // envelope or page, centred at the top
};

// The printer column (from 1) where a one-inch line starts.
int startColumn(Placement placement, const std::string& line);

// Sends spaces until the printer column count reaches `column`.
void moveToColumn(PrinterChannel& printer, int column);

// `copies` one-inch labels (six printer lines each), or the envelope that the
// placement asks for. Backspaces first take the column count back to 1, since
// the printable bytes of escape sequences were counted as columns.
void printOneInchData(PrinterChannel& printer, const std::vector<std::string>& lines, Placement placement,
                      int copies);

// `copies` one-and-one-half-inch labels of nine printer lines each, from
// wherever the printer line stands.
void printHalfInchData(PrinterChannel& printer, const std::vector<std::string>& lines, int copies);

}  // namespace tvx
