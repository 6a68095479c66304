#pragma once
// Names from address books compared as people read them: without regard to
// case, runs of white space as one space, none at either end.
#include <string>
#include <string_view>

namespace tvx::addresses {

// `text` in lower case with its white space folded, and every `ignored`
// character left out ('"' in column headers, '.' in "U.S.A.").
std::string foldedWords(std::string_view text, char ignored);

}  // namespace tvx::addresses
