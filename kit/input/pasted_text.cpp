/*
 * Drains the machine's paste through a callback, consuming the line end itself so the next call
 * starts after it.
 */
#include "kit/input/pasted_text.h"

namespace tvx {

PastedLine typePastedLine(Machine& machine, const std::function<void(uint8_t)>& type) {
  for (int c = machine.takePasted(); c >= 0; c = machine.takePasted()) {
    if (c == '\n') return PastedLine::kLineEnd;
    if (c >= kFirstTypable && c != kDeleteCharacter) type(static_cast<uint8_t>(c));
  }
  return PastedLine::kUsedUp;
}

}  // namespace tvx
