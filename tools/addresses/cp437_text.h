#pragma once
// UTF-8 text to the PC character set for an entry line. Text is taken in its
// composed form (macOS writes accents as separate marks). A Latin letter,
// digit or sign CP437 holds is kept as it is; a word of another script
// (Cyrillic, Greek, Hebrew, Arabic, Han, kana, Hangul ...) goes through ICU's
// transliteration to Latin letters as a whole, even where CP437 happens to
// hold a few of its letters (a Greek name half in Greek letters reads to no
// one); a Latin letter CP437 lacks loses its accent ("Ł" becomes "L"). A
// sign that has no Latin form is left out. Every change is told; a letter
// that cannot be written at all is told as unwritable.
#include <string>
#include <string_view>
#include <vector>

namespace tvx::addresses {

struct Transliteration {
  std::string from;  // UTF-8, as written
  std::string to;    // UTF-8 of the CP437 text written instead; empty: left out
};

struct Cp437Text {
  std::string text;  // CP437
  std::vector<Transliteration> changes;
  std::vector<std::string> unwritable;  // letters with no Latin form, UTF-8
};

// How the text of one address is written: `country` is the ISO code of the
// country the address is in (upper case, may be empty). It chooses the
// romanisation of Cyrillic (Russian, Ukrainian, Bulgarian, Serbian ...) and
// where "ø" is written "oe" (Denmark, Norway, the Faroes, Greenland).
struct TextRules {
  std::string country;
};

// Control characters and line breaks become spaces; runs of spaces become one
// and the ends are trimmed, as a line of a form holds them.
Cp437Text toCp437Line(std::string_view utf8, const TextRules& rules = {});

// The exact CP437 form of a line of this program's own export: every
// character as it was, control codes too; only a character CP437 lacks (from
// an export edited elsewhere) is transliterated.
Cp437Text toCp437Exact(std::string_view utf8);

}  // namespace tvx::addresses
