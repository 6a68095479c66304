/*
 * Finds the post's code of a region by a linear search of one constant table of countries, codes
 * and folded names. The country is checked first, so the table is searched just for the three
 * countries that have rows. The caller's text is folded once, then compared with the names and the
 * folded codes of that country's rows. No state is kept between calls.
 */
#include "tools/addresses/regions.h"

#include "tools/addresses/folded_words.h"

namespace tvx::addresses {
namespace {

// One row is one spelling, so a code has a row for each of its names: NB is found by "new
// brunswick" and by "nouveau-brunswick".
struct Region {
  std::string_view country;
  std::string_view code;
  // Compared as it stands with the folded input, so a name not written the way foldedWords gives
  // it would never match.
  std::string_view name;  // lower case, as folded
};

// clang-format off
constexpr Region kRegions[] = {
    {"US", "AL", "alabama"}, {"US", "AK", "alaska"}, {"US", "AZ", "arizona"}, {"US", "AR", "arkansas"},
    {"US", "CA", "california"}, {"US", "CO", "colorado"}, {"US", "CT", "connecticut"},
    {"US", "DE", "delaware"}, {"US", "DC", "district of columbia"}, {"US", "DC", "washington dc"},
    {"US", "FL", "florida"}, {"US", "GA", "georgia"}, {"US", "HI", "hawaii"}, {"US", "ID", "idaho"},
    {"US", "IL", "illinois"}, {"US", "IN", "indiana"}, {"US", "IA", "iowa"}, {"US", "KS", "kansas"},
    {"US", "KY", "kentucky"}, {"US", "LA", "louisiana"}, {"US", "ME", "maine"}, {"US", "MD", "maryland"},
    {"US", "MA", "massachusetts"}, {"US", "MI", "michigan"}, {"US", "MN", "minnesota"},
    {"US", "MS", "mississippi"}, {"US", "MO", "missouri"}, {"US", "MT", "montana"},
    {"US", "NE", "nebraska"}, {"US", "NV", "nevada"}, {"US", "NH", "new hampshire"},
    {"US", "NJ", "new jersey"}, {"US", "NM", "new mexico"}, {"US", "NY", "new york"},
    {"US", "NC", "north carolina"}, {"US", "ND", "north dakota"}, {"US", "OH", "ohio"},
    {"US", "OK", "oklahoma"}, {"US", "OR", "oregon"}, {"US", "PA", "pennsylvania"},
    {"US", "RI", "rhode island"}, {"US", "SC", "south carolina"}, {"US", "SD", "south dakota"},
    {"US", "TN", "tennessee"}, {"US", "TX", "texas"}, {"US", "UT", "utah"}, {"US", "VT", "vermont"},
    {"US", "VA", "virginia"}, {"US", "WA", "washington"}, {"US", "WV", "west virginia"},
    {"US", "WI", "wisconsin"}, {"US", "WY", "wyoming"}, {"US", "AS", "american samoa"},
    {"US", "GU", "guam"}, {"US", "MP", "northern mariana islands"}, {"US", "PR", "puerto rico"},
    {"US", "VI", "virgin islands"}, {"US", "VI", "us virgin islands"}, {"US", "AA", "armed forces americas"},
    {"US", "AE", "armed forces europe"}, {"US", "AP", "armed forces pacific"},
    {"CA", "AB", "alberta"}, {"CA", "BC", "british columbia"}, {"CA", "MB", "manitoba"},
    {"CA", "NB", "new brunswick"}, {"CA", "NB", "nouveau-brunswick"},
    {"CA", "NL", "newfoundland and labrador"}, {"CA", "NL", "newfoundland"},
    {"CA", "NL", "terre-neuve-et-labrador"}, {"CA", "NS", "nova scotia"}, {"CA", "NS", "nouvelle-écosse"},
    {"CA", "NT", "northwest territories"}, {"CA", "NT", "territoires du nord-ouest"},
    {"CA", "NU", "nunavut"}, {"CA", "ON", "ontario"}, {"CA", "PE", "prince edward island"},
    {"CA", "PE", "île-du-prince-édouard"}, {"CA", "QC", "quebec"}, {"CA", "QC", "québec"},
    {"CA", "SK", "saskatchewan"}, {"CA", "YT", "yukon"},
    {"AU", "ACT", "australian capital territory"}, {"AU", "NSW", "new south wales"},
    {"AU", "NT", "northern territory"}, {"AU", "QLD", "queensland"}, {"AU", "SA", "south australia"},
    {"AU", "TAS", "tasmania"}, {"AU", "VIC", "victoria"}, {"AU", "WA", "western australia"},
};
// clang-format on

}  // namespace

// The match is exact: "us" gives false. A country added to kRegions must be added here too,
// because postRegionCode returns before the search when this is false.
bool writesRegionCodes(std::string_view country) {
  return country == "US" || country == "CA" || country == "AU";
}

std::string postRegionCode(std::string_view country, std::string_view region) {
  if (!writesRegionCodes(country)) return "";
  const std::string name = foldedWords(region, '.');
  for (const Region& entry : kRegions) {
    // Codes repeat between countries: "WA" is Washington in the US and Western Australia in AU.
    if (entry.country != country) continue;
    // The code is folded like the input so that the two can be compared. Whole strings must agree,
    // which keeps "washington" (WA) apart from "washington dc" (DC).
    if (entry.name == name || foldedWords(entry.code, '.') == name) return std::string(entry.code);
  }
  return "";
}

}  // namespace tvx::addresses
