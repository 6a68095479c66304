/*
 * Decides what each column of an address sheet holds, from its header text or from the --columns
 * option. mapHeaderRow runs every header through meaningOfHeader, which tries the exporters'
 * naming patterns against constant tables, and then names the program the sheet seems to come
 * from. applyColumnsOption either overrides single columns of that map or replaces it with a list
 * by position, so for HEADER=FIELD pairs the map must be built first. unreadAddressColumns belongs
 * last, on the finished map, and suggests fields for columns still without a meaning. Nothing here
 * keeps state between calls.
 */
#include "tools/addresses/column_map.h"

#include "tools/addresses/folded_words.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>

namespace tvx::addresses {
namespace {

struct NamedField {
  // Compared for equality with the output of normalised, so a new entry must be written in that
  // same folded form or it never matches.
  std::string_view name;
  Field field;
};

// Columns of a name or organisation, whatever the exporter.
// clang-format off
constexpr NamedField kPersonHeaders[] = {
    {"name", Field::kFullName},          {"full name", Field::kFullName},
    {"display name", Field::kFullName},  {"contact name", Field::kFullName},
    {"first name", Field::kGiven},       {"given name", Field::kGiven},
    {"firstname", Field::kGiven},        {"forename", Field::kGiven},
    {"given", Field::kGiven},
    {"vorname", Field::kGiven},
    {"middle name", Field::kMiddle},     {"additional name", Field::kMiddle},
    {"weitere vornamen", Field::kMiddle},
    {"last name", Field::kFamily},       {"family name", Field::kFamily},
    {"surname", Field::kFamily},         {"lastname", Field::kFamily},
    {"nachname", Field::kFamily},
    {"title", Field::kPrefix},           {"name prefix", Field::kPrefix},
    {"prefix", Field::kPrefix},          {"anrede", Field::kPrefix},
    {"suffix", Field::kSuffix},          {"name suffix", Field::kSuffix},
    {"company", Field::kOrganisation},   {"company name", Field::kOrganisation},
    {"organization", Field::kOrganisation}, {"organisation", Field::kOrganisation},
    {"organization name", Field::kOrganisation}, {"organization 1 - name", Field::kOrganisation},
    {"firma", Field::kOrganisation},
    {"file", Field::kFileName},
    {"line 1", Field::kLine1}, {"line 2", Field::kLine2}, {"line 3", Field::kLine3},
    {"line 4", Field::kLine4}, {"line 5", Field::kLine5},
};

// The one address of a plain sheet.
constexpr NamedField kPlainAddressHeaders[] = {
    {"street", Field::kStreet},        {"address", Field::kStreet},
    {"street address", Field::kStreet}, {"address 1", Field::kStreet},
    {"address line 1", Field::kStreet}, {"straße", Field::kStreet},
    {"strasse", Field::kStreet},       {"anschrift", Field::kStreet},
    {"address 2", Field::kStreet2},    {"address line 2", Field::kStreet2},
    {"street 2", Field::kStreet2},
    {"address 3", Field::kStreet3},    {"address line 3", Field::kStreet3},
    {"street 3", Field::kStreet3},
    {"po box", Field::kPoBox},         {"p.o. box", Field::kPoBox},
    {"postfach", Field::kPoBox},
    {"city", Field::kCity},            {"town", Field::kCity},
    {"locality", Field::kCity},        {"ort", Field::kCity},
    {"stadt", Field::kCity},
    {"state", Field::kRegion},         {"region", Field::kRegion},
    {"county", Field::kRegion},        {"province", Field::kRegion},
    {"bundesland", Field::kRegion},
    {"zip", Field::kPostcode},         {"zip code", Field::kPostcode},
    {"zipcode", Field::kPostcode},     {"postcode", Field::kPostcode},
    {"post code", Field::kPostcode},   {"postal code", Field::kPostcode},
    {"plz", Field::kPostcode},         {"postleitzahl", Field::kPostcode},
    {"country", Field::kCountry},      {"country/region", Field::kCountry},
    {"land", Field::kCountry},
};

// Outlook: "Business Street 2", "Home City", "Other Country/Region" ...
constexpr NamedField kOutlookParts[] = {
    {"street", Field::kStreet},        {"street 2", Field::kStreet2},
    {"street 3", Field::kStreet3},     {"po box", Field::kPoBox},
    {"city", Field::kCity},            {"state", Field::kRegion},
    {"postal code", Field::kPostcode}, {"country/region", Field::kCountry},
    {"country", Field::kCountry},
};
// Thunderbird: "Home Address 2", "Work ZipCode" ...
constexpr NamedField kThunderbirdParts[] = {
    {"address", Field::kStreet},  {"address 2", Field::kStreet2}, {"city", Field::kCity},
    {"state", Field::kRegion},    {"zipcode", Field::kPostcode},  {"country", Field::kCountry},
};
// German Outlook: "Straße geschäftlich 2", "Ort privat", "Land/Region privat" ...
constexpr NamedField kGermanOutlookParts[] = {
    {"straße", Field::kStreet},       {"straße 2", Field::kStreet2},
    {"straße 3", Field::kStreet3},    {"postfach", Field::kPoBox},
    {"ort", Field::kCity},            {"region", Field::kRegion},
    {"bundesland/kanton", Field::kRegion}, {"postleitzahl", Field::kPostcode},
    {"land/region", Field::kCountry},
};
// Apple Contacts' CSV, in English and German: "Home ZIP", "Work Street",
// "Arbeitsadresse PLZ", "Privatadresse Strasse" ...
constexpr NamedField kAppleParts[] = {
    {"street", Field::kStreet},       {"street 2", Field::kStreet2},    {"po box", Field::kPoBox},
    {"city", Field::kCity},           {"state", Field::kRegion},        {"zip", Field::kPostcode},
    {"postal code", Field::kPostcode}, {"country", Field::kCountry},    {"strasse", Field::kStreet},
    {"straße", Field::kStreet},       {"strasse 2", Field::kStreet2},   {"straße 2", Field::kStreet2},
    {"postfach", Field::kPoBox},      {"ort", Field::kCity},            {"stadt", Field::kCity},
    {"bundesland", Field::kRegion},   {"region", Field::kRegion},       {"plz", Field::kPostcode},
    {"postleitzahl", Field::kPostcode}, {"land", Field::kCountry},
};
// Google: "Address 1 - Street", "Address 2 - Postal Code" ...
constexpr NamedField kGoogleParts[] = {
    {"street", Field::kStreet},        {"extended address", Field::kStreet2},
    {"po box", Field::kPoBox},         {"city", Field::kCity},
    {"region", Field::kRegion},        {"postal code", Field::kPostcode},
    {"country", Field::kCountry},      {"type", Field::kAddressType},
    {"label", Field::kAddressType},
};

struct KindWord {
  std::string_view word;
  AddressKind kind;
};
constexpr KindWord kOutlookKinds[] = {
    {"business", AddressKind::kWork}, {"home", AddressKind::kHome}, {"other", AddressKind::kOther}};
constexpr KindWord kThunderbirdKinds[] = {{"home", AddressKind::kHome}, {"work", AddressKind::kWork}};
// Both "home" and "home address" are needed: for "home address city" the entry "home" leaves
// "address city", which is no part, so kindFirst goes on to "home address", which leaves "city".
constexpr KindWord kAppleKinds[] = {
    {"home", AddressKind::kHome},           {"work", AddressKind::kWork},
    {"other", AddressKind::kOther},         {"home address", AddressKind::kHome},
    {"work address", AddressKind::kWork},   {"other address", AddressKind::kOther},
    {"privatadresse", AddressKind::kHome},  {"arbeitsadresse", AddressKind::kWork},
    {"andere adresse", AddressKind::kOther}, {"weitere adresse", AddressKind::kOther},
};
constexpr KindWord kGermanKinds[] = {{"geschäftlich", AddressKind::kWork}, {"privat", AddressKind::kHome}};

// --columns field names.
constexpr NamedField kOptionFields[] = {
    {"name", Field::kFullName},    {"given", Field::kGiven},         {"middle", Field::kMiddle},
    {"family", Field::kFamily},    {"surname", Field::kFamily},      {"prefix", Field::kPrefix},
    {"suffix", Field::kSuffix},    {"organisation", Field::kOrganisation},
    {"organization", Field::kOrganisation}, {"company", Field::kOrganisation},
    {"street", Field::kStreet},    {"street2", Field::kStreet2},     {"street3", Field::kStreet3},
    {"pobox", Field::kPoBox},      {"city", Field::kCity},           {"region", Field::kRegion},
    {"state", Field::kRegion},     {"postcode", Field::kPostcode},   {"zip", Field::kPostcode},
    {"country", Field::kCountry},
};
// clang-format on

// Words of a header that say it holds part of an address, and the field
// --columns would read it as. Headers of mail, web and phone are none.
struct AddressWord {
  std::string_view word;
  // Must be a name in kOptionFields, since guessedField returns it as something the user can give
  // to --columns.
  std::string_view field;
};
// clang-format off
constexpr AddressWord kAddressWords[] = {
    {"zip", "postcode"}, {"zipcode", "postcode"}, {"postcode", "postcode"}, {"postal", "postcode"},
    {"postale", "postcode"}, {"plz", "postcode"}, {"postleitzahl", "postcode"}, {"postnummer", "postcode"},
    {"city", "city"}, {"town", "city"}, {"ort", "city"}, {"stadt", "city"}, {"wohnort", "city"},
    {"ville", "city"}, {"ciudad", "city"}, {"città", "city"}, {"locality", "city"},
    {"street", "street"}, {"straße", "street"}, {"strasse", "street"}, {"address", "street"},
    {"adresse", "street"}, {"anschrift", "street"}, {"rue", "street"}, {"calle", "street"},
    {"indirizzo", "street"}, {"dirección", "street"},
    {"state", "region"}, {"province", "region"}, {"region", "region"}, {"bundesland", "region"},
    {"county", "region"}, {"kanton", "region"}, {"provincia", "region"},
    {"country", "country"}, {"land", "country"}, {"pays", "country"}, {"país", "country"},
    {"postfach", "pobox"}, {"box", "pobox"},
};
// One of these words anywhere in a header rules it out, so "ip address" and "e-mail address" are
// not taken for a street although "address" is in kAddressWords.
constexpr std::string_view kNotAddressWords[] = {"mail", "e-mail", "email", "web", "url", "phone", "telefon",
                                                 "tel", "fax", "formatted", "ip"};
constexpr KindWord kKindHints[] = {
    {"home", AddressKind::kHome},  {"privat", AddressKind::kHome},  {"private", AddressKind::kHome},
    {"privatadresse", AddressKind::kHome}, {"personal", AddressKind::kHome},
    {"work", AddressKind::kWork},  {"business", AddressKind::kWork}, {"geschäftlich", AddressKind::kWork},
    {"arbeitsadresse", AddressKind::kWork}, {"office", AddressKind::kWork}, {"dienstlich", AddressKind::kWork},
    {"other", AddressKind::kOther}, {"andere", AddressKind::kOther}, {"weitere", AddressKind::kOther},
};
// clang-format on

bool isAddressField(Field field) { return field >= Field::kStreet && field <= Field::kAddressType; }

std::string normalised(std::string_view header) { return foldedWords(header, '"'); }

// kNone doubles as the answer for a name that is not found, so no table entry may carry it;
// callers read it as no match.
template <size_t N>
Field lookUp(const NamedField (&table)[N], std::string_view name) {
  for (const NamedField& entry : table)
    if (entry.name == name) return entry.field;
  return Field::kNone;
}

// The text labels the address a column belongs to, and guessedField also puts it before a hyphen.
// It must therefore stay equal to the prefixes optionMeaning accepts: "home-", "work-" and
// "other-".
const char* kindSlot(AddressKind kind) {
  switch (kind) {
    case AddressKind::kHome: return "home";
    case AddressKind::kWork: return "work";
    case AddressKind::kOther: break;
  }
  return "other";
}

ColumnMeaning addressMeaning(Field field, AddressKind kind) {
  return ColumnMeaning{field, kindSlot(kind), kind, true};
}

// "KIND PART" (Outlook, Thunderbird) or "PART KIND [n]" (German Outlook).
template <size_t K, size_t P>
ColumnMeaning kindFirst(std::string_view name, const KindWord (&kinds)[K], const NamedField (&parts)[P]) {
  for (const KindWord& kind : kinds) {
    // A kind word counts only when a space and at least one more character follow, which also
    // keeps the index below in range. With "home address 2" and the Thunderbird tables, "home"
    // leaves "address 2", hence kStreet2. An unknown rest does not end the search, as a longer
    // kind word may still fit.
    if (name.size() <= kind.word.size() + 1 || name.substr(0, kind.word.size()) != kind.word ||
        name[kind.word.size()] != ' ')
      continue;
    Field field = lookUp(parts, name.substr(kind.word.size() + 1));
    if (field != Field::kNone) return addressMeaning(field, kind.kind);
  }
  return {};
}

ColumnMeaning germanOutlook(std::string_view name) {
  for (const KindWord& kind : kGermanKinds) {
    size_t at = name.find(kind.word);
    // The kind word must come after a space. Position 0 is ruled out first, so name[at - 1] stays
    // in range and "privatadresse plz" is left to the Apple tables.
    if (at == std::string_view::npos || at == 0 || name[at - 1] != ' ') continue;
    std::string part(name.substr(0, at - 1));
    std::string_view rest = name.substr(at + kind.word.size());
    if (!rest.empty()) part += std::string(rest);  // "straße geschäftlich 2" -> "straße 2"
    Field field = lookUp(kGermanOutlookParts, part);
    if (field != Field::kNone) return addressMeaning(field, kind.kind);
  }
  return {};
}

ColumnMeaning googleAddress(std::string_view name) {
  constexpr std::string_view kPrefix = "address ";
  if (name.substr(0, kPrefix.size()) != kPrefix) return {};
  size_t dash = name.find(" - ", kPrefix.size());
  if (dash == std::string_view::npos) return {};
  // For "address 2 - postal code" this is "2" and the slot becomes "address 2", so the columns
  // with one number share a slot. Asking for digits keeps out a header such as "address home -
  // city".
  std::string_view number = name.substr(kPrefix.size(), dash - kPrefix.size());
  if (number.empty() || number.find_first_not_of("0123456789") != std::string_view::npos) return {};
  Field field = lookUp(kGoogleParts, name.substr(dash + 3));
  if (field == Field::kNone) return {};
  return ColumnMeaning{field, "address " + std::string(number), AddressKind::kOther, false};
}

bool hasHeader(const std::vector<std::string>& normalisedHeaders, std::string_view prefix) {
  // Only the start is compared: "home zip" is also met by "home zipcode", so mapHeaderRow must ask
  // for the longer Thunderbird header first.
  for (const std::string& header : normalisedHeaders)
    if (header.substr(0, prefix.size()) == prefix) return true;
  return false;
}

// A --columns field name, with its address kind when it has one.
bool optionMeaning(std::string_view text, ColumnMeaning& meaning) {
  std::string name = normalised(text);
  // An empty name counts as a column to ignore, so "name,,city" skips the second column just as
  // "name,-,city" does.
  if (name.empty() || name == "-") {
    meaning = {};
    return true;
  }
  AddressKind kind = AddressKind::kHome;
  bool kindGiven = false;
  for (const KindWord& word : {KindWord{"home-", AddressKind::kHome}, KindWord{"work-", AddressKind::kWork},
                               KindWord{"other-", AddressKind::kOther}}) {
    if (name.substr(0, word.word.size()) == word.word) {
      kind = word.kind;
      kindGiven = true;
      name = name.substr(word.word.size());
      break;
    }
  }
  Field field = lookUp(kOptionFields, name);
  if (field == Field::kNone || (kindGiven && !isAddressField(field))) return false;
  // Without a prefix an address field goes into the slot "plain", the same one meaningOfHeader
  // gives to a bare "city" or "zip", so columns named by option and by header meet there. With a
  // prefix, "work-city" gets the slot "work" that "business city" has too.
  meaning = isAddressField(field)
                ? ColumnMeaning{field, kindGiven ? kindSlot(kind) : "plain", kind, kindGiven}
                : ColumnMeaning{field, "", AddressKind::kOther, false};
  return true;
}

std::vector<std::string> splitList(std::string_view text) {
  std::vector<std::string> items;
  size_t start = 0;
  // Running on to i == text.size() stores the item after the last comma. Empty items are kept,
  // since in a list by position each item stands for a column; an empty text gives one empty item,
  // so the result is never empty.
  for (size_t i = 0; i <= text.size(); ++i) {
    if (i < text.size() && text[i] != ',') continue;
    items.emplace_back(text.substr(start, i - start));
    start = i + 1;
  }
  return items;
}

std::vector<std::string> headerWords(const std::string& normalisedHeader) {
  std::vector<std::string> words;
  std::string word;
  // The added space closes the last word, so nothing is left to store after the loop: "home_zip"
  // gives "home" and "zip".
  for (char c : normalisedHeader + " ") {
    if (c == ' ' || c == '-' || c == '/' || c == '_' || c == '(' || c == ')' || c == ':') {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  return words;
}

// The --columns field a header would be read as: "home-postcode", "city" ...
// Empty when the header does not look like part of an address.
std::string guessedField(const std::string& normalisedHeader) {
  const std::vector<std::string> words = headerWords(normalisedHeader);
  std::string field;
  std::string kind;
  // The first address word and the first kind word win, in either order: "wohnort privat" gives
  // "city" and "home", hence "home-city". Exclusion is tested on every word, so a later "phone"
  // still cancels a field already found.
  for (const std::string& word : words) {
    for (std::string_view excluded : kNotAddressWords)
      if (word == excluded) return "";
    for (const AddressWord& entry : kAddressWords)
      if (field.empty() && word == entry.word) field = entry.field;
    for (const KindWord& hint : kKindHints)
      if (kind.empty() && word == hint.word) kind = kindSlot(hint.kind);
  }
  if (field.empty()) return "";
  return kind.empty() ? field : kind + "-" + field;
}

// The headers a --columns list of HEADER=FIELD pairs names.
std::vector<std::string> namedHeaders(std::string_view option) {
  std::vector<std::string> headers;
  for (const std::string& item : splitList(option))
    if (size_t equals = item.find('='); equals != std::string::npos)
      headers.push_back(normalised(item.substr(0, equals)));
  return headers;
}

}  // namespace

// Expects the map as applyColumnsOption left it, together with the same option text. Without a
// header row there are no names to judge, and a sheet marked as exported is not examined.
std::vector<UnreadColumn> unreadAddressColumns(const std::vector<std::string>& headers, const ColumnMap& map,
                                               std::string_view columnsOption) {
  std::vector<UnreadColumn> unread;
  if (!map.headerRow || map.exported) return unread;
  const std::vector<std::string> named = namedHeaders(columnsOption);
  for (size_t i = 0; i < headers.size() && i < map.columns.size(); ++i) {
    if (map.columns[i].field != Field::kNone) continue;
    const std::string header = normalised(headers[i]);
    // Columns the user has named are passed over, including those set to "-", whose field is kNone
    // on purpose and which would otherwise be reported.
    if (std::find(named.begin(), named.end(), header) != named.end()) continue;
    const std::string field = guessedField(header);
    if (!field.empty()) unread.push_back({headers[i], field});
  }
  return unread;
}

ColumnMeaning meaningOfHeader(std::string_view header) {
  const std::string name = normalised(header);
  if (Field field = lookUp(kPersonHeaders, name); field != Field::kNone)
    return {field, "", AddressKind::kOther, false};
  if (Field field = lookUp(kPlainAddressHeaders, name); field != Field::kNone)
    return {field, "plain", AddressKind::kOther, false};
  // All five patterns are evaluated, then the first match in list order is taken. Where the tables
  // overlap they agree: "home city" is home and city for Outlook, Thunderbird and Apple alike.
  // "home zip" is found only by the last pattern, "home zipcode" only by Thunderbird's.
  for (ColumnMeaning meaning : {googleAddress(name), kindFirst(name, kOutlookKinds, kOutlookParts),
                                kindFirst(name, kThunderbirdKinds, kThunderbirdParts), germanOutlook(name),
                                kindFirst(name, kAppleKinds, kAppleParts)})
    if (meaning.field != Field::kNone) return meaning;
  return {};
}

ColumnMap mapHeaderRow(const std::vector<std::string>& headers) {
  ColumnMap map;
  std::vector<std::string> names;
  // Each header adds exactly one entry, known or not, so columns[i] belongs to headers[i];
  // applyColumnsOption and unreadAddressColumns rely on that index.
  for (const std::string& header : headers) {
    map.columns.push_back(meaningOfHeader(header));
    names.push_back(normalised(header));
  }
  bool ownLines = true;
  for (Field field :
       {Field::kFileName, Field::kLine1, Field::kLine2, Field::kLine3, Field::kLine4, Field::kLine5}) {
    bool found = false;
    for (const ColumnMeaning& meaning : map.columns) found = found || meaning.field == field;
    ownLines = ownLines && found;
  }
  // The order of the tests matters: a sheet with both "home zip" and "home street" counts as
  // Apple's only because that test comes before Outlook's, which "home street" alone would
  // satisfy. The exclusions in the Apple test pass a sheet with "business street" or "home postal
  // code" on to the tests below. Apart from exported, the outcome changes only the source text,
  // not how the columns are read.
  if (ownLines) {
    map.exported = true;
    map.source = "TORVENIX export";
  } else if (hasHeader(names, "address 1 - ") || hasHeader(names, "given name")) {
    map.source = "Google Contacts";
  } else if (hasHeader(names, "primary email") || hasHeader(names, "home zipcode") ||
             hasHeader(names, "work zipcode")) {
    map.source = "Thunderbird";
  } else if (hasHeader(names, "arbeitsadresse ") || hasHeader(names, "privatadresse ") ||
             ((hasHeader(names, "home zip") || hasHeader(names, "work zip")) &&
              !hasHeader(names, "business street") && !hasHeader(names, "home postal code"))) {
    map.source = "Apple Contacts";
  } else if (hasHeader(names, "business street") || hasHeader(names, "home street") ||
             hasHeader(names, "straße geschäftlich") || hasHeader(names, "straße privat")) {
    map.source = "Outlook";
  } else {
    map.source = "named columns";
  }
  return map;
}

bool applyColumnsOption(std::string_view option, const std::vector<std::string>& firstRow, ColumnMap& map,
                        std::string& error) {
  const std::vector<std::string> items = splitList(option);
  bool named = false, positional = false;
  for (const std::string& item : items) (item.find('=') == std::string::npos ? positional : named) = true;
  if (named && positional) {
    error = "--columns takes either field names by position or HEADER=FIELD pairs, not both";
    return false;
  }
  if (positional) {
    // The old map is replaced before the fields are checked, so after a false result its content
    // must not be used. The order of the items alone now decides which column is which.
    map = ColumnMap{};
    map.headerRow = false;
    map.source = "columns by position";
    for (const std::string& item : items) {
      ColumnMeaning meaning;
      if (!optionMeaning(item, meaning)) {
        error = "--columns: unknown field '" + item + "' (fields: " + columnFieldNames() + ")";
        return false;
      }
      map.columns.push_back(meaning);
    }
    return true;
  }
  // Each item has an equals sign here, or positional would be set, so equals is a valid index.
  // Pairs take effect in order: a later one for the same header overrides an earlier one.
  for (const std::string& item : items) {
    size_t equals = item.find('=');
    std::string header = normalised(item.substr(0, equals));
    ColumnMeaning meaning;
    if (!optionMeaning(item.substr(equals + 1), meaning)) {
      error = "--columns: unknown field '" + item.substr(equals + 1) + "' (fields: " + columnFieldNames() +
              ")";
      return false;
    }
    bool found = false;
    // The search does not stop at the first hit: if two columns share a header, both get the
    // meaning. The index is checked against both lists, as they come from the caller separately.
    for (size_t i = 0; i < firstRow.size() && i < map.columns.size(); ++i) {
      if (normalised(firstRow[i]) != header) continue;
      map.columns[i] = meaning;
      found = true;
    }
    if (!found) {
      error = "--columns: the header row has no column '" + item.substr(0, equals) + "'";
      return false;
    }
  }
  map.source += ", some named by --columns";
  return true;
}

// Needs no header row, as it looks at field names alone: of "PLZ=postcode" it tests "postcode". A
// header the sheet does not have, or a mix of the two styles, shows up only in applyColumnsOption.
bool checkColumnsOption(std::string_view option, std::string& error) {
  for (const std::string& item : splitList(option)) {
    const size_t equals = item.find('=');
    const std::string field = equals == std::string::npos ? item : item.substr(equals + 1);
    ColumnMeaning meaning;
    if (!optionMeaning(field, meaning)) {
      error = "--columns: unknown field '" + field + "' (fields: " + columnFieldNames() + ")";
      return false;
    }
  }
  return true;
}

// Goes into the error messages and is written by hand: nothing derives it from kOptionFields, so a
// field added there must be added here too.
std::string columnFieldNames() {
  return "name, given, middle, family (surname), prefix, suffix, organisation (company), street, street2, " "street3, pobox, city, region (state), postcode (zip), country; - ignores a column";
}

// A type column alone does not count: it describes an address but holds none of its parts. A map
// without columns gives false.
bool mapsAnyContactField(const ColumnMap& map) {
  for (const ColumnMeaning& meaning : map.columns)
    if (meaning.field != Field::kNone && meaning.field != Field::kAddressType) return true;
  return false;
}

}  // namespace tvx::addresses
