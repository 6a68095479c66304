#pragma once
// Letters A to Z without regard to case, as the kit compares hot letters,
// allowed keys, modes and codes. The field case rules, which know some
// CP437 letters too, are in kit/input/field_text.h.
#include <string>
#include <string_view>

namespace tvx {

inline char asciiUpper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

inline std::string asciiUpper(std::string_view text) {
  std::string result(text);
  for (char& c : result) c = asciiUpper(c);
  return result;
}

}  // namespace tvx
