#pragma once
// The printer font commands of the font menu: twelve ESC/P commands in menu
// order, item n at index n - 1. Their bytes go to the printer exactly as
// listed; the "0" and "1" parameters are the digit characters 48 and 49.
#include <string>
#include <vector>

namespace tvx {

struct FontCommand {
  const char* menuText;
  std::string bytes;
};

const std::vector<FontCommand>& fontTable();

// The menu texts of the font table, in order, as the font menu lists them.
std::vector<std::string> fontMenuTexts();

}  // namespace tvx
