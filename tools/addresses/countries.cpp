/*
 * Resolves a country code or name to one shared Country record through a text index built on the
 * first lookup. Both public functions go through one CountryIndex that lives until the program
 * ends, so the pointers stay valid and can be compared. A text is sought among those asked for
 * before, then reduced to a comparable key and sought among codes, informal names and English
 * names. Only a miss loads names in more languages, in two stages. The first entry under a key
 * stays, so the order of loading decides which country wins.
 */
#include "tools/addresses/countries.h"

#include <unicode/locid.h>
#include <unicode/uloc.h>
#include <unicode/unistr.h>

#include <memory>
#include <unordered_map>
#include <vector>

namespace tvx::addresses {
namespace {

using enum CityLineOrder;

// The city line of the countries whose order is not the usual one of
// "City, Region Postcode".
struct OrderOf {
  // Upper-case alpha-2, since orderOf compares it exactly with ICU's codes.
  std::string_view code;
  CityLineOrder order;
};
// clang-format off
constexpr OrderOf kOrders[] = {
    {"CA", kCityRegionPostcodeNoComma}, {"AU", kCityRegionPostcodeNoComma},
    {"NZ", kCityPostcode}, {"GB", kCityPostcode}, {"IE", kCityPostcode}, {"IN", kCityPostcode},
    {"RU", kCityPostcode}, {"UA", kCityPostcode}, {"BY", kCityPostcode}, {"KZ", kCityPostcode},
    {"IL", kCityPostcode}, {"EG", kCityPostcode}, {"KR", kCityPostcode}, {"CN", kCityPostcode},
    {"TW", kCityPostcode}, {"SG", kCityPostcode}, {"ZA", kCityPostcode}, {"HK", kCityPostcode},
    {"AE", kCityPostcode}, {"SA", kCityPostcode}, {"TH", kCityPostcode}, {"LV", kCityPostcode},
    {"DE", kPostcodeCity}, {"AT", kPostcodeCity}, {"CH", kPostcodeCity}, {"LI", kPostcodeCity},
    {"FR", kPostcodeCity}, {"MC", kPostcodeCity}, {"BE", kPostcodeCity}, {"NL", kPostcodeCity},
    {"LU", kPostcodeCity}, {"DK", kPostcodeCity}, {"NO", kPostcodeCity}, {"SE", kPostcodeCity},
    {"FI", kPostcodeCity}, {"IS", kPostcodeCity}, {"FO", kPostcodeCity}, {"GL", kPostcodeCity},
    {"PL", kPostcodeCity}, {"CZ", kPostcodeCity}, {"SK", kPostcodeCity}, {"SI", kPostcodeCity},
    {"HR", kPostcodeCity}, {"HU", kCityPostcode}, {"GR", kPostcodeCity}, {"PT", kPostcodeCity},
    {"RO", kPostcodeCity}, {"BG", kPostcodeCity}, {"RS", kPostcodeCity}, {"BA", kPostcodeCity},
    {"ME", kPostcodeCity}, {"MK", kPostcodeCity}, {"AL", kPostcodeCity}, {"EE", kPostcodeCity},
    {"LT", kPostcodeCity}, {"TR", kPostcodeCity}, {"CY", kPostcodeCity}, {"MT", kCityPostcode},
    {"AD", kPostcodeCity}, {"SM", kPostcodeCity}, {"VA", kPostcodeCity}, {"MA", kPostcodeCity},
    {"TN", kPostcodeCity}, {"DZ", kPostcodeCity}, {"AR", kPostcodeCity}, {"CL", kCityPostcode},
    {"IT", kPostcodeCityRegion}, {"ES", kPostcodeCityRegion}, {"MX", kPostcodeCityRegion},
    {"BR", kCityRegionPostcode},
};

// Informal names the locale data does not hold.
struct Alias {
  std::string_view name;  // as compared: folded case, no dots, single spaces
  // An upper-case alpha-2 code for add(). kPostNames turns the pair round: there the name field
  // holds the code and this one the text for the envelope.
  std::string_view code;
};
// These go in before ICU's names, so "korea" means KR whatever a language calls its countries. An
// entry whose code ICU does not list is skipped by add().
constexpr Alias kAliases[] = {
    {"usa", "US"}, {"united states of america", "US"}, {"america", "US"}, {"u s a", "US"},
    {"uk", "GB"}, {"great britain", "GB"}, {"britain", "GB"}, {"england", "GB"}, {"scotland", "GB"},
    {"wales", "GB"}, {"northern ireland", "GB"}, {"holland", "NL"}, {"the netherlands", "NL"},
    {"czech republic", "CZ"}, {"türkiye", "TR"}, {"turkiye", "TR"}, {"republic of korea", "KR"},
    {"korea", "KR"}, {"russian federation", "RU"}, {"burma", "MM"}, {"ivory coast", "CI"},
    {"vatican", "VA"}, {"hong kong", "HK"}, {"macao", "MO"}, {"macau", "MO"},
};

// The international car codes that are no ISO code of the same country;
// an ISO code of two or three letters goes first ("ET" is Ethiopia).
constexpr Alias kCarCodes[] = {
    {"a", "AT"}, {"b", "BE"}, {"c", "CU"}, {"d", "DE"}, {"e", "ES"}, {"f", "FR"}, {"h", "HU"},
    {"i", "IT"}, {"j", "JP"}, {"l", "LU"}, {"m", "MT"}, {"n", "NO"}, {"p", "PT"}, {"s", "SE"},
    {"v", "VA"}, {"fl", "LI"}, {"cdn", "CA"}, {"slo", "SI"}, {"rsm", "SM"}, {"rch", "CL"},
    {"ra", "AR"}, {"rok", "KR"}, {"rc", "TW"}, {"ri", "ID"}, {"rp", "PH"}, {"wan", "NG"},
    {"gbz", "GI"}, {"gbj", "JE"}, {"gbg", "GG"}, {"gbm", "IM"}, {"nmk", "MK"}, {"ks", "KG"},
};

// The English names whose locale form is no name for an envelope
// ("Congo - Kinshasa", "Myanmar (Burma)", "Bosnia & Herzegovina").
constexpr Alias kPostNames[] = {
    {"CD", "DEMOCRATIC REPUBLIC OF THE CONGO"}, {"CG", "CONGO"}, {"HK", "HONG KONG"},
    {"MO", "MACAO"}, {"MM", "MYANMAR"}, {"PS", "PALESTINE"},
};
// clang-format on

// The languages most address books are written in, looked through after
// English; every other language only when a name is none of theirs.
constexpr const char* kFirstLanguages[] = {"en", "de", "fr", "es", "it", "nl", "pt",
                                           "da", "sv", "nb", "fi", "pl", "cs", "ru"};

// The key under which names are stored and sought; both sides must pass through here or they will
// not meet. Dots vanish without leaving a space, so "U.S.A." gives "usa" but "U. S. A." gives "u s
// a", which is why the aliases hold both.
std::string comparable(std::string_view text) {
  icu::UnicodeString folded = icu::UnicodeString::fromUTF8(text);
  folded.foldCase();
  std::string utf8;
  folded.toUTF8String(utf8);
  std::string out;
  // A space is held back until another character follows, which drops those at the end and makes
  // one of a run.
  bool space = false;
  // Going byte by byte is sound in UTF-8: the bytes of a longer character are all above 127 and
  // match none of these tests.
  for (char c : utf8) {
    if (c == '.') continue;
    if (c == ' ' || c == '\t' || c == '\r' || c == '\n') {
      space = !out.empty();
      continue;
    }
    if (space) out.push_back(' ');
    space = false;
    out.push_back(c);
  }
  return out;
}

// The fixed names win; otherwise the English name is put in capitals with "&" spelled out, so
// "Bosnia & Herzegovina" gives "BOSNIA AND HERZEGOVINA".
std::string postName(const char* code, const std::string& english) {
  for (const Alias& name : kPostNames)
    if (name.name == code) return std::string(name.code);
  std::string name;
  for (char c : english) {
    if (c == '&') name += "and";
    else name.push_back(c);
  }
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(name);
  // The locale is given so that the capitals do not depend on the user's: under Turkish rules "i"
  // would become a dotted capital.
  text.toUpper(icu::Locale::getEnglish());
  std::string upper;
  text.toUTF8String(upper);
  return upper;
}

// A country missing from the table, such as US, gets the same order as an unknown one.
CityLineOrder orderOf(std::string_view code) {
  for (const OrderOf& entry : kOrders)
    if (entry.code == code) return entry.order;
  return kUnknownCountryOrder;
}

class CountryIndex {
 public:
  CountryIndex() {
    for (const char* const* code = icu::Locale::getISOCountries(); *code != nullptr; ++code) {
      icu::UnicodeString name;
      icu::Locale("", *code).getDisplayCountry(icu::Locale::getEnglish(), name);
      std::string english;
      name.toUTF8String(english);
      countries_.push_back(
          std::make_unique<Country>(Country{*code, postName(*code, english), orderOf(*code)}));
      // The maps keep plain pointers to the record. They survive growth of the vector, which moves
      // only the unique_ptrs and not the countries.
      Country* country = countries_.back().get();
      byCode_.emplace(*code, country);
      // ICU wants a locale name here, not a bare country code: "_DE" is a locale with no language,
      // and gives "DEU".
      const std::string locale = std::string("_") + *code;
      const char* alpha3 = uloc_getISO3Country(locale.c_str());
      if (alpha3 != nullptr && *alpha3 != '\0') byName_.emplace(comparable(alpha3), country);
      byName_.emplace(comparable(*code), country);
    }
    for (const Alias& alias : kAliases) add(alias.name, alias.code);
    for (const Alias& carCode : kCarCodes) add(carCode.name, carCode.code);
    addNamesIn(icu::Locale::getEnglish());
  }

  // The text is remembered as written, before any folding, so "USA" and "usa" take an entry each.
  // A failed search is remembered too, as nullptr, and is not repeated.
  const Country* find(std::string_view codeOrName) {
    // An address book names a few countries many times: each text is
    // looked up once.
    auto seen = byText_.find(std::string(codeOrName));
    if (seen != byText_.end()) return seen->second;
    const Country* country = findByKey(comparable(codeOrName));
    // Beyond the limit a text is still looked up, only not remembered, which bounds the memory a
    // long list can take.
    if (byText_.size() < kTextsRemembered) byText_.emplace(std::string(codeOrName), country);
    return country;
  }

 private:
  static constexpr size_t kTextsRemembered = 4096;

  // Each stage is marked as read before its names load, so it runs once per program. A name
  // unknown after the first languages goes straight on to the next stage in the same call; once
  // all are read, an unknown name costs only map lookups.
  const Country* findByKey(const std::string& key) {
    if (key.empty()) return nullptr;
    if (const Country* country = lookUp(key)) return country;
    // The names in more languages only when a name is none of those read so
    // far: each language's names cost a moment to read.
    if (languagesRead_ == 1) {
      languagesRead_ = 2;
      for (const char* language : kFirstLanguages) addNamesIn(icu::Locale(language));
      if (const Country* country = lookUp(key)) return country;
    }
    if (languagesRead_ == 2) {
      languagesRead_ = 3;
      int32_t count = 0;
      const icu::Locale* locales = icu::Locale::getAvailableLocales(count);
      // Plain languages only: "de" is read, while variants with a country or script, such as
      // "de_AT", are passed over to save time.
      for (int32_t i = 0; i < count; ++i)
        if (*locales[i].getCountry() == '\0' && *locales[i].getScript() == '\0') addNamesIn(locales[i]);
    }
    return lookUp(key);
  }

  const Country* lookUp(const std::string& key) const {
    auto found = byName_.find(key);
    return found == byName_.end() ? nullptr : found->second;
  }
  // Needs byCode_ filled, so the constructor calls it only after its loop over the ISO countries.
  void add(std::string_view name, std::string_view code) {
    auto country = byCode_.find(std::string(code));
    if (country != byCode_.end()) byName_.emplace(comparable(name), country->second);
  }
  void addNamesIn(const icu::Locale& language) {
    for (const auto& country : countries_) {
      icu::UnicodeString name;
      icu::Locale("", country->code.c_str()).getDisplayCountry(language, name);
      std::string utf8;
      name.toUTF8String(utf8);
      // ICU gives back the code itself when a language has no name for the country; that is no
      // name to store.
      if (utf8 != country->code) byName_.emplace(comparable(utf8), country.get());
    }
  }

  // Owns the records; the three maps only point into it, so nothing may be removed from it.
  std::vector<std::unique_ptr<Country>> countries_;
  // Keyed by the code as ICU writes it, in capitals, unlike byName_, whose keys are folded.
  std::unordered_map<std::string, Country*> byCode_;
  std::unordered_map<std::string, const Country*> byName_;
  std::unordered_map<std::string, const Country*> byText_;
  int languagesRead_ = 1;  // 1: English; 2: the first languages; 3: every one
};

CountryIndex& index() {
  static CountryIndex instance;
  return instance;
}

}  // namespace

const Country* findCountry(std::string_view codeOrName) { return index().find(codeOrName); }

// Records are unique, so equal pointers mean one country: "D" and "Deutschland" both reach DE.
// When just one side is known the answer is false; the texts are compared only when neither is,
// and two empty ones count as the same.
bool sameCountry(std::string_view left, std::string_view right) {
  const Country* a = findCountry(left);
  const Country* b = findCountry(right);
  if (a != nullptr || b != nullptr) return a == b;
  return comparable(left) == comparable(right);
}

}  // namespace tvx::addresses
