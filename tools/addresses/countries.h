#pragma once
// The countries whose way of writing the city line the import knows, by
// their ISO 3166 codes and the names address books give them.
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
  std::string_view code;         // ISO 3166 alpha-2
  std::string_view englishName;  // as a label abroad shows it, in capitals
  CityLineOrder order;
};

// The country that a code or a name stands for (case, dots and spaces do not
// matter: "U.S.A.", "usa", "United States" are one), or nullptr.
const Country* findCountry(std::string_view codeOrName);

// Whether two codes or names are one country: by the table, else by their
// text compared without regard to case, dots and spaces.
bool sameCountry(std::string_view left, std::string_view right);

// The order for a country not in the table.
inline constexpr CityLineOrder kUnknownCountryOrder = CityLineOrder::kCityRegionPostcode;

}  // namespace tvx::addresses
