#pragma once
// UTF-8 text to the PC character set for an entry line. A character CP437
// holds is taken as it is; a letter written as a base and a combining accent
// is joined first; anything else goes through iconv's transliteration to
// IBM437 ("Ł" becomes "L", "€" becomes "EUR"), and what even that cannot
// write becomes "?". Every such change is told.
#include <string>
#include <string_view>
#include <vector>

namespace tvx::addresses {

struct Transliteration {
  std::string from;  // UTF-8, as written
  std::string to;    // UTF-8 of the CP437 text written instead
};

struct Cp437Text {
  std::string text;  // CP437
  std::vector<Transliteration> changes;
};

// Control characters and line breaks become spaces; runs of spaces become one
// and the ends are trimmed, as a line of a form holds them.
Cp437Text toCp437Line(std::string_view utf8);

// The exact CP437 form of a line of this program's own export: every
// character as it was, control codes too; only a character CP437 lacks (from
// an export edited elsewhere) is transliterated.
Cp437Text toCp437Exact(std::string_view utf8);

}  // namespace tvx::addresses
