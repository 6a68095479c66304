// The case rules of text fields and trimming; number formatting and the date
// check have files of their own.
#include "kit/input/field_text.h"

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

}  // namespace

uint8_t toUpper(uint8_t c) {
  if (c >= 'a' && c <= 'z') return static_cast<uint8_t>(c - 'a' + 'A');
  for (const LetterPair& pair : kLetterPairs)
    if (c == pair.lower) return pair.upper;
  return c;
}

uint8_t toLower(uint8_t c) {
  if (c >= 'A' && c <= 'Z') return static_cast<uint8_t>(c - 'A' + 'a');
  for (const LetterPair& pair : kLetterPairs)
    if (c == pair.upper) return pair.lower;
  return c;
}

std::string upperCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(toUpper(static_cast<uint8_t>(c)));
  return result;
}

std::string lowerCase(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = static_cast<char>(toLower(static_cast<uint8_t>(c)));
  return result;
}

std::string trimSpaces(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return "";
  return std::string(text.substr(first, text.find_last_not_of(' ') - first + 1));
}

std::string prepareText(const std::string& text) {
  if (!text.empty() && text.find_first_not_of('\0') == std::string::npos) return "";
  return trimSpaces(text);
}

}  // namespace tvx
