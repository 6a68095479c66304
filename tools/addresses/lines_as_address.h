#pragma once
// An entry's five lines read back as a person reads an envelope, for an
// export that other address books take: the name of line 1 in its parts,
// the country of the last line when it is one, the city line above it split
// into locality, region and postal code by the same rules of the country
// that the import writes it by, and the street lines between.
#include <array>
#include <string>
#include <vector>

namespace tvx::addresses {

struct LinesAsAddress {
  std::string prefix;  // titles before the name ("Dr.", "Mrs")
  std::string family;
  std::string given;   // the given and middle names, as line 1 writes them
  std::string suffix;  // "Jr.", "PhD"
  std::string organisation;
  std::vector<std::string> streetLines;
  std::string locality;  // the whole city line when it cannot be split
  std::string region;
  std::string postcode;
  std::string country;
};

// `lines` in UTF-8; `homeCountry` (an ISO code, may be empty) is the country
// of lines that name none.
LinesAsAddress linesAsAddress(const std::array<std::string, 5>& lines, const std::string& homeCountry);

}  // namespace tvx::addresses
