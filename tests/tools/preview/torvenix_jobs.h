#pragma once
// Printer jobs byte for byte as TORVENIX sends them to "LPT1:", built here
// from the program's printer bytes so that the preview is tested against
// what the program really sends, independently of the program's own code.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tvx::preview::jobs {

using Bytes = std::vector<uint8_t>;

// The 19-byte reset the main menu sends.
Bytes resetSequence();

// One bit-image strip of 175 columns for borders 1 to 6 (top or bottom).
std::array<uint8_t, 175> bitImageStrip(int border, bool top);

// The 111-byte table of a downloaded 24-pin border character (borders 7-9)
// and its character code.
const std::array<uint8_t, 111>& downloadTable(int border);
uint8_t downloadCode(int border);

// A border strip as the strip printer sends it, closing line end included.
void appendBorderStrip(Bytes& out, int startColumn, bool top, int across, int border);

// Return-address labels, two across, framed by `border`: ESC 0, per label
// the top strip, three condensed emphasized lines, the bottom strip and the
// tail feed, then ESC 2. `smallFeed`/`tailFeed` are 4/10 for 9-pin and
// 3/9 for 24-pin printers.
Bytes returnAddressLabels(const std::array<std::string, 3>& lines, int border, int smallFeed, int tailFeed,
                          int copies);

// One-inch addressee labels from the label menu: `prefix` (what the printer
// got since the last line end, e.g. reset sequences and font codes), then as
// many backspaces as its printable bytes, then five lines and an empty line
// per copy.
Bytes oneInchLabels(const Bytes& prefix, const std::array<std::string, 5>& lines, int copies);

// Mailing-list labels: per entry ESC E, five lines, an empty line, ESC F.
Bytes mailingListLabels(const std::vector<std::array<std::string, 5>>& entries);

void append(Bytes& out, std::initializer_list<int> bytes);
void append(Bytes& out, const std::string& text);

}  // namespace tvx::preview::jobs
