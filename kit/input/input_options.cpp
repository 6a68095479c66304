// The input options of the whole program and the exit strings that say
// which keys end an input.
#include <string>

#include "kit/input/input_kit.h"
#include "kit/windows/text_case.h"

namespace tvx {

InputKit::InputKit(WindowKit& kit) : kit_(kit) {}

// --- Input options and exit strings ---

namespace {

// The mask bit of one exit-string character, 0 for "R", -1 when invalid.
int exitBit(char c) {
  if (c >= '1' && c <= '9') return 1 << (c - '0');
  switch (c) {
    case '0': return 1 << 10;
    case 'U': return InputKit::kMaskPageUp;
    case 'D': return InputKit::kMaskPageDown;
    case 'E': return InputKit::kMaskEscapeKeep;
    case 'R': return 0;
    default: return -1;
  }
}

}  // namespace

int InputKit::screenExitMask(const std::string& exitString) {
  int mask = 0;
  for (char raw : exitString) {
    const char c = asciiUpper(raw);
    const int bit = exitBit(c);
    if (bit <= 0) return 0;  // "R" belongs to the stand-alone field only
    mask |= bit;
  }
  return mask;
}

int InputKit::parseExitString(const std::string& exitString, bool& enterFlag) {
  if (exitString.empty()) return 0;
  enterFlag = false;
  int mask = 0;
  for (char raw : exitString) {
    const char c = asciiUpper(raw);
    const int bit = exitBit(c);
    if (bit < 0) {
      // A string the kit cannot read enables nothing at all.
      enterFlag = false;
      return 0;
    }
    if (c == 'R') enterFlag = true;
    mask |= bit;
  }
  return mask;
}

void InputKit::SETINPUT(int dateFormat, int decimalFlag, const std::string& exitString) {
  dateFormat_ = dateFormat >= 1 && dateFormat <= 5 ? dateFormat : 1;
  decimalPoint_ = decimalFlag != 0 ? '.' : ',';
  globalMask_ = parseExitString(exitString, enterFlag_);
}

}  // namespace tvx
