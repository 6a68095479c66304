#pragma once
// The colours a row of cells is drawn in. A blank (space, NUL, 255) shows
// only its background, so its foreground is free: it is chosen so that the
// terminal library, which sends a colour change wherever two cells it
// writes one after the other differ, sends as few as it can. Glyphs keep
// their colours.
#include <array>
#include <cstdint>
#include <functional>

#include "platform/text_screen.h"

namespace tvx::terminal {

using Row = std::array<Cell, TextScreen::kColumns>;

// What a blank shows of its attribute: the background and the blink bit.
inline constexpr uint8_t kSeenOfBlank = 0xF0;

constexpr bool showsOnlyBackground(uint8_t code) { return code == ' ' || code == 0 || code == 255; }

// True when the two cells look alike on the screen.
constexpr bool looksAlike(Cell a, Cell b) {
  return a == b || (showsOnlyBackground(a.character) && showsOnlyBackground(b.character) &&
                    (a.attribute & kSeenOfBlank) == (b.attribute & kSeenOfBlank));
}

// The row to draw for `wanted` when `shown` is on the terminal (nullptr:
// nothing known is): every cell looks as in `wanted`; a cell equal to its
// `shown` one needs no writing. `usable` says whether an attribute can be
// shown at all (the terminal has colour pairs left for it).
Row rowToDraw(const Row& wanted, const Row* shown, const std::function<bool(uint8_t)>& usable);

}  // namespace tvx::terminal
