// The input options of the whole program, the exit strings that say which
// keys end an input, and the case rules of text fields.
#include <cctype>
#include <string>

#include "kit/input/input_kit.h"

namespace tvx {

namespace {

// The CP437 letters the case rules know beside A to Z: (upper, lower).
struct LetterPair {
  uint8_t upper;
  uint8_t lower;
};
constexpr LetterPair kLetterPairs[] = {
    {0x9A, 0x81},  // Ü ü
    {0x99, 0x94},  // Ö ö
    {0x8E, 0x84},  // Ä ä
    {0xA5, 0xA4},  // Ñ ñ
};

std::string trimSpaces(const std::string& text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string::npos) return "";
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace

InputKit::InputKit(WindowKit& kit) : kit_(kit) {}

// --- Case rules ---

uint8_t InputKit::toUpper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  for (const LetterPair& pair : kLetterPairs)
    if (c == pair.lower) return pair.upper;
  return c;
}

uint8_t InputKit::toLower(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
  for (const LetterPair& pair : kLetterPairs)
    if (c == pair.upper) return pair.lower;
  return c;
}

std::string InputKit::upperCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = static_cast<char>(toUpper(static_cast<uint8_t>(c)));
  return result;
}

std::string InputKit::lowerCase(const std::string& text) {
  std::string result = text;
  for (char& c : result) c = static_cast<char>(toLower(static_cast<uint8_t>(c)));
  return result;
}

std::string InputKit::prepareText(const std::string& text) {
  if (!text.empty() && text.find_first_not_of('\0') == std::string::npos) return "";
  return trimSpaces(text);
}

// --- Input options and exit strings ---

namespace {

// The mask bit of one exit-string character, 0 for "R", -1 when invalid.
int exitBit(char c) {
  if (c >= '1' && c <= '9') return 1 << (c - '0');
  switch (c) {
    case '0':
      return 1 << 10;
    case 'U':
      return InputKit::kMaskPageUp;
    case 'D':
      return InputKit::kMaskPageDown;
    case 'E':
      return InputKit::kMaskEscapeKeep;
    case 'R':
      return 0;
    default:
      return -1;
  }
}

}  // namespace

int InputKit::screenExitMask(const std::string& exitString) {
  int mask = 0;
  for (char raw : exitString) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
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
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(raw)));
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
