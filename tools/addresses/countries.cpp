#include "tools/addresses/countries.h"

#include "tools/addresses/folded_words.h"

#include <cctype>

namespace tvx::addresses {
namespace {

using enum CityLineOrder;

constexpr Country kCountries[] = {
    {"US", "UNITED STATES", kCityRegionPostcode},
    {"CA", "CANADA", kCityRegionPostcodeNoComma},
    {"AU", "AUSTRALIA", kCityRegionPostcodeNoComma},
    {"NZ", "NEW ZEALAND", kCityPostcode},
    {"GB", "UNITED KINGDOM", kCityPostcode},
    {"IE", "IRELAND", kCityPostcode},
    {"IN", "INDIA", kCityPostcode},
    {"JP", "JAPAN", kCityRegionPostcode},
    {"DE", "GERMANY", kPostcodeCity},
    {"AT", "AUSTRIA", kPostcodeCity},
    {"CH", "SWITZERLAND", kPostcodeCity},
    {"LI", "LIECHTENSTEIN", kPostcodeCity},
    {"FR", "FRANCE", kPostcodeCity},
    {"BE", "BELGIUM", kPostcodeCity},
    {"NL", "NETHERLANDS", kPostcodeCity},
    {"LU", "LUXEMBOURG", kPostcodeCity},
    {"DK", "DENMARK", kPostcodeCity},
    {"NO", "NORWAY", kPostcodeCity},
    {"SE", "SWEDEN", kPostcodeCity},
    {"FI", "FINLAND", kPostcodeCity},
    {"IS", "ICELAND", kPostcodeCity},
    {"PL", "POLAND", kPostcodeCity},
    {"CZ", "CZECHIA", kPostcodeCity},
    {"SK", "SLOVAKIA", kPostcodeCity},
    {"SI", "SLOVENIA", kPostcodeCity},
    {"HR", "CROATIA", kPostcodeCity},
    {"HU", "HUNGARY", kPostcodeCity},
    {"GR", "GREECE", kPostcodeCity},
    {"PT", "PORTUGAL", kPostcodeCity},
    {"IT", "ITALY", kPostcodeCityRegion},
    {"ES", "SPAIN", kPostcodeCityRegion},
    {"MX", "MEXICO", kPostcodeCityRegion},
    {"BR", "BRAZIL", kPostcodeCityRegion},
};

struct Alias {
  std::string_view name;  // as compared: lower case, no dots, single spaces
  std::string_view code;
};
// clang-format off
constexpr Alias kAliases[] = {
    {"usa", "US"}, {"united states", "US"}, {"united states of america", "US"}, {"america", "US"},
    {"canada", "CA"}, {"australia", "AU"}, {"new zealand", "NZ"},
    {"uk", "GB"}, {"united kingdom", "GB"}, {"great britain", "GB"}, {"england", "GB"},
    {"scotland", "GB"}, {"wales", "GB"}, {"northern ireland", "GB"},
    {"ireland", "IE"}, {"éire", "IE"}, {"Éire", "IE"}, {"india", "IN"}, {"japan", "JP"},
    {"germany", "DE"}, {"deutschland", "DE"}, {"austria", "AT"}, {"österreich", "AT"}, {"Österreich", "AT"},
    {"switzerland", "CH"}, {"schweiz", "CH"}, {"suisse", "CH"}, {"svizzera", "CH"},
    {"liechtenstein", "LI"}, {"france", "FR"}, {"belgium", "BE"}, {"belgië", "BE"},
    {"belgique", "BE"}, {"netherlands", "NL"}, {"the netherlands", "NL"}, {"holland", "NL"},
    {"nederland", "NL"}, {"luxembourg", "LU"}, {"denmark", "DK"}, {"danmark", "DK"},
    {"norway", "NO"}, {"norge", "NO"}, {"sweden", "SE"}, {"sverige", "SE"},
    {"finland", "FI"}, {"suomi", "FI"}, {"iceland", "IS"}, {"poland", "PL"}, {"polska", "PL"},
    {"czechia", "CZ"}, {"czech republic", "CZ"}, {"česko", "CZ"}, {"Česko", "CZ"}, {"slovakia", "SK"},
    {"slovenia", "SI"}, {"croatia", "HR"}, {"hungary", "HU"}, {"magyarország", "HU"},
    {"greece", "GR"}, {"portugal", "PT"}, {"italy", "IT"}, {"italia", "IT"},
    {"spain", "ES"}, {"españa", "ES"}, {"mexico", "MX"}, {"méxico", "MX"},
    {"brazil", "BR"}, {"brasil", "BR"},
};
// clang-format on

std::string comparable(std::string_view text) { return foldedWords(text, '.'); }

const Country* byCode(std::string_view code) {
  for (const Country& country : kCountries)
    if (country.code.size() == code.size() &&
        std::toupper(static_cast<unsigned char>(code[0])) == country.code[0] &&
        std::toupper(static_cast<unsigned char>(code[1])) == country.code[1])
      return &country;
  return nullptr;
}

}  // namespace

const Country* findCountry(std::string_view codeOrName) {
  const std::string name = comparable(codeOrName);
  if (name.size() == 2)
    if (const Country* country = byCode(name)) return country;
  for (const Alias& alias : kAliases)
    if (alias.name == name) return byCode(alias.code);
  return nullptr;
}

bool sameCountry(std::string_view left, std::string_view right) {
  const Country* a = findCountry(left);
  const Country* b = findCountry(right);
  if (a != nullptr || b != nullptr) return a == b;
  return comparable(left) == comparable(right);
}

}  // namespace tvx::addresses
