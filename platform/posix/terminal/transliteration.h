#pragma once
// Typed characters into the PC's character set: a character CP437 has is
// its own code; any other becomes the nearest CP437 text the C library's
// transliteration knows ("Ł" gives "L", "€" gives "EUR"), and only one
// without any becomes "?".
#include <string>

namespace tvx::terminal {

// The CP437 text for one printable character (at least one byte, at most
// kLongestTransliteration). A glyph of a control code (the arrows, the
// music notes, the section sign) is that code when it is 14 to 31, which a
// field takes as a character, and nothing when it is 1 to 13, which a
// field never takes. Empty for a control character.
std::string cp437ForCharacter(char32_t character);

inline constexpr size_t kLongestTransliteration = 8;
inline constexpr int kFirstTypedGlyph = 14;

}  // namespace tvx::terminal
