#include "tools/addresses/address_lines.h"

#include <cctype>

#include "tools/addresses/countries.h"

namespace tvx::addresses {
namespace {

void appendWord(std::string& text, const std::string& word, const char* separator = " ") {
  if (word.empty()) return;
  if (!text.empty()) text += separator;
  text += word;
}

bool isDigits(const std::string& text) {
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

bool sameText(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

std::string cityLine(PostalAddress address, CityLineOrder order) {
  // A region named like its city (Madrid, Madrid) is written once.
  if (sameText(address.region, address.city)) address.region.clear();
  std::string line;
  switch (order) {
    case CityLineOrder::kCityRegionPostcode:
      line = address.city;
      appendWord(line, address.region, ", ");
      appendWord(line, address.postcode);
      break;
    case CityLineOrder::kCityRegionPostcodeNoComma:
      line = address.city;
      appendWord(line, address.region);
      appendWord(line, address.postcode);
      break;
    case CityLineOrder::kPostcodeCity:
      line = address.postcode;
      appendWord(line, address.city);
      break;
    case CityLineOrder::kPostcodeCityRegion:
      line = address.postcode;
      appendWord(line, address.city);
      appendWord(line, address.region);
      break;
    case CityLineOrder::kCityPostcode:
      line = address.city;
      appendWord(line, address.postcode);
      break;
  }
  // Europe's order has no room for a region: one without a city stands in for it.
  if (order == CityLineOrder::kPostcodeCity && address.city.empty()) appendWord(line, address.region);
  return line;
}

// Lower is better: the preferred first (by their preference), then by kind.
int rank(const PostalAddress& address, AddressChoice choice) {
  int kindRank = 2;
  AddressKind wanted = choice == AddressChoice::kWork ? AddressKind::kWork : AddressKind::kHome;
  if (address.kindKnown && address.kind == wanted) kindRank = 0;
  else if (!address.kindKnown) kindRank = 1;
  const int preference = address.preference == 0 ? 1000 : address.preference;
  if (choice == AddressChoice::kPreferred) return preference * 4 + kindRank;
  return kindRank * 2000 + preference;
}

const PostalAddress* chooseAddress(const Contact& contact, AddressChoice choice,
                                   std::vector<std::string>& notes) {
  const PostalAddress* best = nullptr;
  for (const PostalAddress& address : contact.addresses)
    if (best == nullptr || rank(address, choice) < rank(*best, choice)) best = &address;
  if (best != nullptr && choice != AddressChoice::kPreferred) {
    const AddressKind wanted = choice == AddressChoice::kWork ? AddressKind::kWork : AddressKind::kHome;
    if (!(best->kindKnown && best->kind == wanted))
      notes.push_back(std::string("no ") + (choice == AddressChoice::kWork ? "work" : "home") +
                      " address; the other one is used");
  }
  return best;
}

std::vector<std::string> streetBlock(const PostalAddress& address) {
  std::vector<std::string> block = address.streetLines;
  if (!address.poBox.empty())
    block.push_back(isDigits(address.poBox) ? "PO Box " + address.poBox : address.poBox);
  return block;
}

constexpr std::string_view kNameSuffixes[] = {"jr", "jr.", "sr", "sr.", "ii",  "iii",
                                              "iv", "phd", "md", "esq", "esq."};

bool isNameSuffix(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (!word.empty() && word.back() == ',') word.pop_back();
  for (std::string_view suffix : kNameSuffixes)
    if (word == suffix) return true;
  return false;
}

}  // namespace

std::string nameLine(const Contact& contact) {
  if (!contact.fullName.empty()) return contact.fullName;
  std::string line;
  for (const std::string* part :
       {&contact.prefix, &contact.given, &contact.middle, &contact.family, &contact.suffix})
    appendWord(line, *part);
  return line;
}

std::string surnameOf(const Contact& contact) {
  if (!contact.family.empty()) return contact.family;
  // An organisation's own entry is named by the organisation's first words.
  if (contact.fullName.empty() || contact.fullName == contact.organisation) {
    if (!contact.organisation.empty()) return contact.organisation;
    return contact.given;
  }
  const std::string& full = contact.fullName;
  if (size_t comma = full.find(','); comma != std::string::npos && comma > 0) return full.substr(0, comma);
  std::vector<std::string> words;
  size_t start = 0;
  while (start < full.size()) {
    size_t end = full.find(' ', start);
    if (end == std::string::npos) end = full.size();
    if (end > start) words.push_back(full.substr(start, end - start));
    start = end + 1;
  }
  while (words.size() > 1 && isNameSuffix(words.back())) words.pop_back();
  if (!words.empty()) return words.back();
  if (!contact.organisation.empty()) return contact.organisation;
  return contact.given;
}

LaidOutContact layOutContact(const Contact& contact, AddressChoice choice, const std::string& homeCountry) {
  LaidOutContact laidOut;
  const PostalAddress* address = chooseAddress(contact, choice, laidOut.notes);
  laidOut.address = address;

  std::string name = nameLine(contact);
  std::string organisation = contact.organisation;
  if (name.empty() || name == organisation) {  // an organisation's own entry
    if (name.empty()) name = organisation;
    organisation.clear();
  }
  std::vector<std::string> block;
  std::string city;
  std::string country;
  if (address != nullptr) {
    block = streetBlock(*address);
    const Country* own = homeCountry.empty() ? nullptr : findCountry(homeCountry);
    const Country* theirs = address->country.empty() ? own : findCountry(address->country);
    const bool abroad = !address->country.empty() &&
                        (homeCountry.empty() || !sameCountry(address->country, homeCountry));
    city = cityLine(*address,
                    theirs != nullptr ? theirs->order : (own != nullptr ? own->order : kUnknownCountryOrder));
    if (abroad) {
      // A bare code says nothing to a postman abroad; a name is written as given.
      country = theirs != nullptr && address->country.size() == 2 ? std::string(theirs->englishName)
                                                                  : address->country;
    }
  }

  std::vector<std::string> lines;
  for (const std::string* line : {&name, &organisation})
    if (!line->empty()) lines.push_back(*line);
  const size_t fixedAfter = (city.empty() ? 0 : 1) + (country.empty() ? 0 : 1);
  const size_t room = laidOut.lines.size() - lines.size() - fixedAfter;
  if (block.size() > room && room > 0) {
    std::string joined = block[room - 1];
    for (size_t i = room; i < block.size(); ++i) appendWord(joined, block[i], ", ");
    block.resize(room);
    block.back() = joined;
  }
  for (const std::string& line : block) lines.push_back(line);
  for (const std::string* line : {&city, &country})
    if (!line->empty()) lines.push_back(*line);
  for (size_t i = 0; i < laidOut.lines.size() && i < lines.size(); ++i) laidOut.lines[i] = lines[i];
  return laidOut;
}

}  // namespace tvx::addresses
