#pragma once
// What the code character of a packed screen field says about the field,
// shared by the screen definition and the screen run.
#include <string>

namespace tvx::screen_fields {

inline bool isNumber(char codeCharacter) { return codeCharacter >= '0' && codeCharacter <= '@'; }
// ":" to "@": numbers with 0 to 6 decimals filled with leading zeros.
inline bool isZeroFilled(char codeCharacter) { return codeCharacter >= ':' && codeCharacter <= '@'; }
inline int decimalsOf(char codeCharacter) {
  return isZeroFilled(codeCharacter) ? codeCharacter - ':' : codeCharacter - '0';
}
inline bool isText(char codeCharacter) {
  return codeCharacter == 'A' || codeCharacter == 'U' || codeCharacter == 'L';
}

// The field code string GETFIELD is given for a field.
inline std::string codeString(char codeCharacter) {
  if (isZeroFilled(codeCharacter))
    return std::string("P") + static_cast<char>('0' + decimalsOf(codeCharacter));
  return std::string(1, codeCharacter);
}

}  // namespace tvx::screen_fields
