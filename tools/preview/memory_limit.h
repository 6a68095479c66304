#pragma once
// Running out of memory told as what it is, and the one library that must
// not meet it unprepared.
#include <string>

namespace tvx::preview {

// "out of memory", naming the address-space limit (ulimit -v) where one is set.
std::string outOfMemoryText();

// Reads the font configuration while there is room for it: fontconfig does
// not survive an allocation that fails while it reads its files. False
// when there is not that much memory to be had.
bool prepareFonts();

}  // namespace tvx::preview
