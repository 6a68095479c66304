#include "kit/input/pasted_text.h"

namespace tvx {

namespace {

// As the keys type them: codes below 14 are keys (Enter, Esc, Tab ...) or
// nothing, 127 is nothing; the glyphs of 14 to 31 are characters.
constexpr int kFirstTypable = 14;
constexpr int kDeleteCharacter = 127;

}  // namespace

PastedLine typePastedLine(Machine& machine, const std::function<void(uint8_t)>& type) {
  for (int c = machine.takePasted(); c >= 0; c = machine.takePasted()) {
    if (c == '\n') return PastedLine::kLineEnd;
    if (c >= kFirstTypable && c != kDeleteCharacter) type(static_cast<uint8_t>(c));
  }
  return PastedLine::kUsedUp;
}

}  // namespace tvx
