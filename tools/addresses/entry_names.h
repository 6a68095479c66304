#pragma once
// File names for imported entries, as DOS would take them: up to eight
// characters from the surname, in upper case, made of letters and digits of
// the PC character set only, then ".ML6"; made unique among the names a
// directory already holds and those given in the same run by a number at
// the end (SMITH, SMITH2, ..., SCHWARZ9, SCHWAR10).
#include <string>
#include <string_view>
#include <unordered_set>

namespace tvx::addresses {

// The longest name the mailing list's save form takes, without ".ML6".
int entryNameWidth();

// The base of a name (no number, no extension) from a surname in CP437;
// "ENTRY" when the surname has no letter or digit a name may hold.
std::string entryNameBase(std::string_view cp437Surname);

// The key by which two names are one on DOS: the name in CP437 upper case.
std::string nameKey(std::string_view cp437Name);

// The names in use, by their keys.
using TakenNames = std::unordered_set<std::string>;

// The first of BASE.ML6, BASE2.ML6, BASE3.ML6 ... (the base cut to leave
// room for the number) whose key is not taken; "" when all are.
std::string uniqueEntryName(const std::string& base, const TakenNames& taken, int firstNumber = 2);

// Whether a CP437 name is one the platform would write: a bare name, no
// path, no control codes, with the entry extension.
bool isWritableEntryName(std::string_view cp437Name);

}  // namespace tvx::addresses
