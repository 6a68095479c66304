/*
 * Shortens a street line word by word with a table chosen by country. The line is split at single
 * spaces, a closing comma is set aside, and each word is looked up in lower case, as a whole or,
 * for German and Dutch forms, also as the end of a compound. Words that match nothing are copied
 * unchanged, and the pieces are joined with the same spaces.
 */
#include "tools/addresses/street_words.h"

#include <cctype>

namespace tvx::addresses {
namespace {

struct ShortForm {
  std::string_view word;  // lower case
  std::string_view shortForm;
};

// clang-format off
constexpr ShortForm kEnglish[] = {
    {"street", "St"}, {"avenue", "Ave"}, {"road", "Rd"}, {"boulevard", "Blvd"}, {"drive", "Dr"},
    {"lane", "Ln"}, {"court", "Ct"}, {"place", "Pl"}, {"square", "Sq"}, {"terrace", "Ter"},
    {"parkway", "Pkwy"}, {"highway", "Hwy"}, {"crescent", "Cres"}, {"circle", "Cir"},
    {"apartment", "Apt"}, {"suite", "Ste"}, {"building", "Bldg"}, {"floor", "Fl"},
    {"department", "Dept"}, {"mount", "Mt"}, {"saint", "St"},
};
// Both spellings need a row, since lower() does not turn "ß" into "ss".
constexpr ShortForm kGerman[] = {
    {"straße", "Str."}, {"strasse", "Str."}, {"platz", "Pl."}, {"sankt", "St."},
};
constexpr ShortForm kFrench[] = {
    {"avenue", "Av."}, {"boulevard", "Bd"}, {"place", "Pl."}, {"impasse", "Imp."}, {"route", "Rte"},
    {"chemin", "Ch."}, {"faubourg", "Fg"}, {"saint", "St"}, {"sainte", "Ste"}, {"allée", "All."},
};
constexpr ShortForm kSpanish[] = {
    {"calle", "C/"}, {"avenida", "Av."}, {"paseo", "Po."}, {"plaza", "Pl."}, {"carrera", "Cra."},
    {"carretera", "Ctra."}, {"doctor", "Dr."}, {"general", "Gral."}, {"san", "S."},
};
constexpr ShortForm kPortuguese[] = {
    {"rua", "R."}, {"avenida", "Av."}, {"travessa", "Tv."}, {"praça", "Pç."}, {"largo", "Lg."},
    {"engenheiro", "Eng."}, {"doutor", "Dr."}, {"professor", "Prof."}, {"presidente", "Pres."},
    {"general", "Gen."}, {"coronel", "Cel."}, {"marechal", "Mal."}, {"rodovia", "Rod."},
};
constexpr ShortForm kItalian[] = {
    {"piazza", "P.zza"}, {"corso", "C.so"}, {"viale", "V.le"}, {"largo", "L.go"}, {"vicolo", "Vic."},
    {"piazzale", "P.le"}, {"santa", "S."}, {"santo", "S."}, {"san", "S."}, {"strada", "Str."},
};
constexpr ShortForm kDutch[] = {{"straat", "str."}, {"plein", "pl."}, {"laan", "ln."}};
// clang-format on

struct CountryForms {
  std::string_view countries;  // ISO codes, space-separated
  const ShortForm* forms;
  size_t count;
  bool suffixes;  // the words are also the end of a compound ("Hauptstraße")
};

// Takes N from the array itself, so the count cannot drift from the table. Just a pointer is kept,
// so the table must outlive the result.
template <size_t N>
constexpr CountryForms forms(std::string_view countries, const ShortForm (&table)[N], bool suffixes) {
  return {countries, table, N, suffixes};
}

constexpr CountryForms kByCountry[] = {
    forms("DE AT CH LI", kGerman, true),
    forms("FR BE LU MC", kFrench, false),
    forms("ES MX AR CO CL PE VE", kSpanish, false),
    forms("PT BR", kPortuguese, false),
    forms("IT SM VA", kItalian, false),
    forms("NL", kDutch, true),
};
constexpr CountryForms kDefault = forms("", kEnglish, false);

const CountryForms& formsOf(std::string_view country) {
  // The size check is needed because find() looks for a substring: an empty country would be found
  // at position 0 of the first entry and get the German forms. A code of two letters cannot match
  // across two codes, as a space parts them.
  if (country.size() == 2)
    for (const CountryForms& entry : kByCountry)
      if (entry.countries.find(country) != std::string_view::npos) return entry;
  return kDefault;
}

// Lower case of ASCII letters and of the UTF-8 letters the tables hold (the
// tables hold none in capitals but "É" "Ç" do not begin their words).
std::string lower(std::string_view word) {
  std::string out(word);
  // Works byte by byte, so the length stays the same and shortWord can cut the original word by
  // sizes measured on the key. The cast matters because tolower is undefined for negative values.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string shortWord(const std::string& word, const CountryForms& table) {
  const std::string key = lower(word);
  for (size_t i = 0; i < table.count; ++i) {
    const ShortForm& form = table.forms[i];
    if (key == form.word) return std::string(form.shortForm);
    // "Hauptstraße" is 12 bytes and "straße" 7, so the first 5, "Haupt", stay in their own case
    // and "str." follows. The strict size test keeps the subtraction from wrapping below zero.
    if (table.suffixes && key.size() > form.word.size() &&
        key.compare(key.size() - form.word.size(), form.word.size(), form.word) == 0) {
      std::string shortened = word.substr(0, word.size() - form.word.size());
      std::string tail(form.shortForm);
      // Inside a compound the short form goes on in lower case: "Str." becomes "str.". This needs
      // a short form that is not empty.
      tail[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(tail[0])));
      return shortened + tail;
    }
  }
  return word;
}

}  // namespace

std::string abbreviatedStreet(std::string_view street, std::string_view country) {
  const CountryForms& table = formsOf(country);
  std::string out;
  size_t start = 0;
  // With <= a space at the very end still yields a last, empty word, and so is kept.
  while (start <= street.size()) {
    size_t end = street.find(' ', start);
    if (end == std::string_view::npos) end = street.size();
    std::string word(street.substr(start, end - start));
    // A word ending in a comma keeps it after its short form.
    const bool comma = !word.empty() && word.back() == ',';
    if (comma) word.pop_back();
    // Testing start as well keeps a leading space, when out is still empty after the first, empty
    // word.
    if (!out.empty() || start > 0) out += ' ';
    out += shortWord(word, table) + (comma ? "," : "");
    start = end + 1;
  }
  return out;
}

}  // namespace tvx::addresses
