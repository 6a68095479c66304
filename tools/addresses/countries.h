#pragma once
// The world's countries by their ISO 3166 codes, as an address book may name
// them: by a code of two or three letters, by the old one-letter and
// other car codes ("D", "F", "CDN"), or by the country's name in any
// language ICU's locale data knows ("Deutschland", "Allemagne", "Германия").
// Each has its name as the post abroad wants it (English, in capitals) and
// the way it writes the city line.
#include <string>
#include <string_view>

namespace tvx::addresses {

// How a country writes city, region and postal code on one line.
enum class CityLineOrder {
  kCityRegionPostcode,         // "Springfield, IL 62704" (United States)
  kCityRegionPostcodeNoComma,  // "Toronto ON M5V 2T6" (Canada, Australia)
  kPostcodeCity,               // "10115 Berlin" (most of Europe); no region
  kPostcodeCityRegion,         // "00144 Roma RM" (Italy, Spain, Mexico, Brazil)
  kCityPostcode,               // "London SW1A 2AA" (United Kingdom, Ireland, India)
};

struct Country {
  std::string code;         // ISO 3166 alpha-2
  std::string englishName;  // as a label abroad shows it: English, in capitals, UTF-8
  CityLineOrder order;
};

// The country that a code or a name stands for (case, dots and spaces do not
// matter: "U.S.A.", "usa", "United States" are one), or nullptr.
const Country* findCountry(std::string_view codeOrName);

// Whether two codes or names are one country: by what they stand for, else
// by their text compared without regard to case, dots and spaces.
bool sameCountry(std::string_view left, std::string_view right);

// The order for a country that is not known.
inline constexpr CityLineOrder kUnknownCountryOrder = CityLineOrder::kCityRegionPostcode;

}  // namespace tvx::addresses
