#pragma once
// What the input kit does to a field's text, without any state of its own:
// the case rules of text fields, trimming, number formatting and the date
// check. Texts are CP437 bytes.
#include <cstdint>
#include <string>
#include <string_view>

namespace tvx {

// Case rules of text fields, with the CP437 letters Ü Ö Ä Ñ.
uint8_t toUpper(uint8_t c);
uint8_t toLower(uint8_t c);
std::string upperCase(std::string_view text);
std::string lowerCase(std::string_view text);

// Leading and trailing spaces removed.
std::string trimSpaces(std::string_view text);
// Leading and trailing spaces removed; a text of only NULs becomes "".
std::string prepareText(const std::string& text);

// A number text with `decimals` decimals (cut, never rounded), leading zeros
// removed or, with zeroFill, added up to the width.
std::string formatNumber(const std::string& text, int decimals, int width, bool zeroFill, char point = '.');

// The separator of a date format (1 to 5; any other is format 1).
char dateSeparator(int dateFormat);
// A trimmed, non-empty date text in the given date format (1 to 5).
bool validDate(const std::string& text, int width, int dateFormat = 1);

}  // namespace tvx
