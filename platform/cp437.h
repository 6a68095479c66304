#pragma once
// The PC character set (code page 437) and Unicode. Text stays CP437 inside
// the program; it crosses into Unicode only on the terminal and in file names.
#include <cstdint>
#include <string>
#include <string_view>

namespace tvx::cp437 {

// The Unicode character shown for a CP437 code, including the glyphs of the
// control codes 1-31 and 127 (16 is a right-pointing triangle, 24-27 arrows).
char32_t toUnicode(uint8_t code);

// The CP437 code of a Unicode character, or -1 when CP437 has none. The
// glyph characters of codes 1-31 and 127 map back to those codes.
int fromUnicode(char32_t character);

// Whole texts. A character CP437 lacks becomes `replacement`.
std::string toUtf8(std::string_view cp437Text);
std::string fromUtf8(std::string_view utf8Text, char replacement = '?');

// One Unicode character as UTF-8.
std::string encodeUtf8(char32_t character);

}  // namespace tvx::cp437
