#pragma once
// Pasted text in a field: it is typed as the keys would type it, one line at
// a time. The field's own rules apply to every character (what it allows,
// its case, its width: what does not fit is cut off); the line end is the
// caller's to act on, and what follows it waits in the machine.
#include <functional>

#include "platform/machine.h"

namespace tvx {

// As the keys type them: codes below 14 are keys (Enter, Esc, Tab ...) or
// nothing, 127 is nothing; the glyphs of 14 to 31 are characters.
inline constexpr int kFirstTypable = 14;
inline constexpr int kDeleteCharacter = 127;

enum class PastedLine {
  kUsedUp,   // the paste ended within the line
  kLineEnd,  // a line end came; the rest of the paste still waits
};

// Types the machine's pasted characters up to the next line end with
// `type`, which is given only the characters a key could type (codes 14 to
// 255 but 127: the glyphs of 14 to 31 too).
PastedLine typePastedLine(Machine& machine, const std::function<void(uint8_t)>& type);

}  // namespace tvx
