#pragma once
// How a PC text cell looks on a terminal: which of the terminal's colours
// stand for the 16 PC colours, which stand-in a CP437 character gets when
// the terminal cannot show Unicode, and which cursor shape is shown.
#include <cstdint>

#include "platform/text_screen.h"

namespace tvx::terminal {

struct Rgb {
  uint8_t red, green, blue;
};

// The VGA text-mode palette, in PC colour order (0 black .. 15 white).
extern const Rgb kVgaPalette[16];

enum class ColourMode {
  kVgaRedefined,  // the 16 ANSI colours redefined to the exact VGA values
  kAnsi16,        // the terminal's 16 ANSI colours as they are
  kAnsi8,         // the 8 ANSI colours, bold for the bright foregrounds
  kMonochrome,    // no colours: reverse video and bold only
};

ColourMode chooseColourMode(bool hasColours, bool canChangeColours, int colours, int colourPairs);

// The terminal colour number for a PC colour (0-15) in a mode; in kAnsi8
// the bright colours give their dark halves (shown with bold).
//
// The ANSI colours are used even where a terminal has 256: their escape
// sequences are the short ones, and a moving menu bar then costs the
// terminal line less than half the bytes. Where the terminal lets colours
// be redefined, the ANSI ones get the VGA values and get their own back
// when the program ends.
int terminalColour(ColourMode mode, int pcColour);

enum class CursorLook { kHidden, kUnderline, kBlock };
// Scan lines 6-7 (the insert shape) are an underline, a taller cursor such
// as 1-7 (overwrite) a block; bit 5 of the start line switches it off, as
// on the video BIOS.
CursorLook cursorLook(const Cursor& cursor);

// For terminals without Unicode: the VT100 line-drawing letter (acsc) of
// the closest line-drawing glyph, or 0 when a plain character does better.
char lineDrawingStandIn(uint8_t code);
// The closest printable ASCII character (32-126) for any CP437 code.
char asciiStandIn(uint8_t code);

}  // namespace tvx::terminal
