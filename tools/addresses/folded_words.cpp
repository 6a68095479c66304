/*
 * Builds the result in one pass: white space only sets a flag, and its single space is written
 * once another character follows, so none is left at the end.
 */
#include "tools/addresses/folded_words.h"

#include <cctype>

namespace tvx::addresses {

std::string foldedWords(std::string_view text, char ignored) {
  std::string out;
  bool space = false;
  for (char c : text) {
    unsigned char byte = static_cast<unsigned char>(c);
    if (c == ignored) continue;
    if (std::isspace(byte)) {
      // Stays false until something is written, which drops leading white space.
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(static_cast<char>(std::tolower(byte)));
  }
  return out;
}

}  // namespace tvx::addresses
