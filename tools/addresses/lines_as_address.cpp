/*
 * Turns the five lines of an entry back into the parts of an address. Empty lines drop out first,
 * then a last line that names a country is taken off, because its code decides how the name is
 * split and in what order the city line is read. The line now last is the city line, and those
 * above it are shared between organisation and street by where the first digit stands. A city line
 * without a recognisable postal code is kept whole as the locality.
 */
#include "tools/addresses/lines_as_address.h"

#include <cctype>

#include "tools/addresses/countries.h"
#include "tools/addresses/envelope_name.h"
#include "tools/addresses/regions.h"

namespace tvx::addresses {
namespace {

bool hasDigit(std::string_view text) {
  for (char c : text)
    if (std::isdigit(static_cast<unsigned char>(c))) return true;
  return false;
}

// Runs of spaces give no empty words, so text put together again by joined() has single spaces.
std::vector<std::string> tokens(std::string_view text) {
  std::vector<std::string> words;
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find(' ', start);
    if (end == std::string_view::npos) end = text.size();
    if (end > start) words.emplace_back(text.substr(start, end - start));
    start = end + 1;
  }
  return words;
}

std::string joined(const std::vector<std::string>& words, size_t from, size_t to) {
  std::string out;
  for (size_t i = from; i < to; ++i) out += (out.empty() ? "" : " ") + words[i];
  return out;
}

// Where the country writes region codes, the word must come back from postRegionCode() unchanged;
// elsewhere up to three ASCII capitals pass.
bool isRegionCode(const std::string& word, const std::string& country) {
  if (writesRegionCodes(country)) return postRegionCode(country, word) == word;
  if (word.size() > 3) return false;
  for (char c : word)
    if (!std::isupper(static_cast<unsigned char>(c))) return false;
  return true;
}

void splitCityLine(const std::string& line, const std::string& country, LinesAsAddress& out) {
  const Country* known = findCountry(country);
  const CityLineOrder order = known != nullptr ? known->order : kUnknownCountryOrder;
  std::string cityPart = line;
  std::string rest;
  if (order == CityLineOrder::kCityRegionPostcode) {
    if (const size_t comma = line.rfind(", "); comma != std::string::npos) {
      cityPart = line.substr(0, comma);
      rest = line.substr(comma + 2);
    }
  }
  std::vector<std::string> words = tokens(rest.empty() ? line : rest);
  if (order == CityLineOrder::kPostcodeCity || order == CityLineOrder::kPostcodeCityRegion) {
    // The last word is never taken as postal code, so the locality cannot end up empty.
    size_t end = 0;
    while (end + 1 < words.size() && hasDigit(words[end])) ++end;
    // A Dutch postal code ends in two capitals: "1012 AB Amsterdam".
    if (country == "NL" && end == 1 && end + 1 < words.size() && words[end].size() == 2 &&
        std::isupper(static_cast<unsigned char>(words[end][0])) &&
        std::isupper(static_cast<unsigned char>(words[end][1])))
      ++end;
    if (end == 0) {
      out.locality = line;
      return;
    }
    out.postcode = joined(words, 0, end);
    // More than one word must follow the postal code before the last may be a region, so a city of
    // one word in capitals stays the city.
    size_t last = words.size();
    if (order == CityLineOrder::kPostcodeCityRegion && last - end > 1 &&
        isRegionCode(words[last - 1], country))
      out.region = words[--last];
    out.locality = joined(words, end, last);
    return;
  }
  // "City, ST 12345": the postal code ends what follows the comma.
  if (!rest.empty()) {
    // "Springfield, IL 62704" leaves the words IL and 62704 here; start stops at 1, giving postal
    // code 62704 and region IL.
    size_t start = words.size();
    while (start > 0 && hasDigit(words[start - 1])) --start;
    if (start == words.size()) {
      out.locality = line;
      return;
    }
    out.postcode = joined(words, start, words.size());
    out.region = joined(words, 0, start);
    out.locality = cityPart;
    return;
  }
  // Stopping at 1 keeps the first word for the city. In the order without a comma, "SYDNEY NSW
  // 2000" gives start 2, then NSW is split off if it passes as a region code.
  size_t start = words.size();
  while (start > 1 && hasDigit(words[start - 1])) --start;
  if (start == words.size()) {
    out.locality = line;
    return;
  }
  out.postcode = joined(words, start, words.size());
  size_t cityEnd = start;
  if (order == CityLineOrder::kCityRegionPostcodeNoComma && cityEnd > 1 &&
      isRegionCode(words[cityEnd - 1], country))
    out.region = words[--cityEnd];
  out.locality = joined(words, 0, cityEnd);
}

// Line 1 as a name: titles before it, suffixes after it, the family name
// last (first where the country writes it so), or before the comma of a
// name in sort form.
void splitName(const std::string& line, const std::string& country, LinesAsAddress& out) {
  std::vector<std::string> words = tokens(line);
  // Both loops leave at least one word between them, so a line made up of titles alone still
  // yields a name.
  size_t first = 0, end = words.size();
  while (first + 1 < end && isNameTitle(words[first])) ++first;
  while (end > first + 1 && isNameSuffix(words[end - 1])) --end;
  out.prefix = joined(words, 0, first);
  out.suffix = joined(words, end, words.size());
  if (first == end) return;
  const std::string name = joined(words, first, end);
  if (const size_t comma = name.find(", "); comma != std::string::npos) {
    out.family = name.substr(0, comma);
    out.given = name.substr(comma + 2);
  } else if (writesFamilyFirst(country)) {
    out.family = words[first];
    out.given = joined(words, first + 1, end);
  } else {
    out.family = words[end - 1];
    out.given = joined(words, first, end - 1);
  }
  // Once a suffix is taken off "John Smith, PhD", the family name is left as "Smith," with its
  // comma.
  if (!out.family.empty() && out.family.back() == ',') out.family.pop_back();
}

}  // namespace

LinesAsAddress linesAsAddress(const std::array<std::string, 5>& lines, const std::string& homeCountry) {
  LinesAsAddress out;
  std::vector<std::string> rest;
  for (size_t i = 1; i < lines.size(); ++i)
    if (!lines[i].empty()) rest.push_back(lines[i]);
  std::string country = homeCountry;
  // A lone line is left to be the city line even if it names a country.
  if (!rest.empty() && !hasDigit(rest.back()) && rest.size() > 1) {
    if (const Country* named = findCountry(rest.back())) {
      out.country = rest.back();
      country = named->code;
      rest.pop_back();
    }
  }
  splitName(lines[0], country, out);
  if (rest.empty()) return out;
  splitCityLine(rest.back(), country, out);
  rest.pop_back();
  // Lines without a digit above the first that has one: the organisation.
  size_t firstStreet = 0;
  while (firstStreet < rest.size() && !hasDigit(rest[firstStreet])) ++firstStreet;
  // With no digit in any line, the last one becomes the street and those above it the
  // organisation.
  if (firstStreet == rest.size()) firstStreet = rest.empty() ? 0 : rest.size() - 1;
  for (size_t i = 0; i < rest.size(); ++i) {
    if (i < firstStreet) out.organisation += (out.organisation.empty() ? "" : ", ") + rest[i];
    else out.streetLines.push_back(rest[i]);
  }
  return out;
}

}  // namespace tvx::addresses
