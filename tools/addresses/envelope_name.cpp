/*
 * Turns a contact's name fields into the parts of an envelope's name line, and picks the surname
 * that names its file. envelopeName() starts from the structured fields and compares their words
 * with the full name, which adds to them or takes their place only where it holds more. A full
 * name without structured fields is split at its comma when it is in sort form, else kept whole.
 * EnvelopeName::text() then joins the parts in the country's order. surnameOf() works on its own
 * and reads the contact's fields directly.
 */
#include "tools/addresses/envelope_name.h"

#include <algorithm>
#include <cctype>

namespace tvx::addresses {
namespace {

// Compared byte for byte in writesFamilyFirst(), so a country code must come in upper case: "hu"
// does not match.
constexpr std::string_view kFamilyFirst[] = {"HU", "CN", "TW", "HK", "MO", "JP",
                                             "KR", "KP", "VN", "KH", "MN"};

// Words that end a company's name: "Acme, Inc." is no name in sort form.
constexpr std::string_view kCompanyWords[] = {"inc", "inc.", "ltd",  "ltd.", "llc", "corp", "corp.",
                                              "co",  "co.",  "gmbh", "ag",   "kg",  "sa",   "s.a.",
                                              "srl", "bv",   "nv",   "plc",  "oy",  "ab"};

// Entries must be in lower case, since isNameSuffix() lowers the word before it looks here. The
// dot is not removed, so each spelling with a dot needs its own entry.
constexpr std::string_view kNameSuffixes[] = {"jr", "jr.", "sr",    "sr.", "ii",  "iii",
                                              "iv", "phd", "ph.d.", "md",  "esq", "esq."};

// Goes byte by byte. The cast to unsigned char is needed because tolower() is undefined for the
// negative values that UTF-8 bytes have where char is signed.
std::string lower(std::string word) {
  for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return word;
}

// Lower case, as isNameTitle() looks words up. "sr." is also in kNameSuffixes, so a caller has to
// tell the two apart by the word's place in the name.
constexpr std::string_view kNameTitles[] = {"mr",   "mr.",  "mrs",  "mrs.",  "ms",    "ms.",  "miss",
                                            "dr",   "dr.",  "prof", "prof.", "herr",  "frau", "mme",
                                            "mlle", "m.",   "sr.",  "sra.",  "dott.", "ing.", "mag.",
                                            "sir",  "dame", "rev.", "hon."};

// Splits at spaces only; runs of spaces and spaces at either end give no empty words.
std::vector<std::string> wordsOf(std::string_view text) {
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

std::string trimmed(std::string_view text) {
  const size_t start = text.find_first_not_of(' ');
  if (start == std::string_view::npos) return "";
  return std::string(text.substr(start, text.find_last_not_of(' ') - start + 1));
}

void appendWord(std::string& text, const std::string& word) {
  if (word.empty()) return;
  if (!text.empty()) text += ' ';
  text += word;
}

// "Family, Given" (and "Family, Given, Jr."): the family name and the rest;
// false for a name with no such comma ("Smith, Jr." is no sort form).
bool sortForm(const std::string& full, std::string& family, std::string& rest) {
  const size_t comma = full.find(',');
  if (comma == std::string::npos || comma == 0) return false;
  family = trimmed(full.substr(0, comma));
  rest = trimmed(full.substr(comma + 1));
  std::string suffix;
  // A second comma sets off the suffix: "Smith, John, Jr." leaves "John" in `rest` and "Jr." in
  // `suffix`. Below they are joined again as "John Jr.", which fromFullName() takes apart by its
  // last word.
  if (const size_t second = rest.find(','); second != std::string::npos) {
    suffix = trimmed(rest.substr(second + 1));
    rest = trimmed(rest.substr(0, second));
  }
  if (rest.empty() || family.empty() || isNameSuffix(rest)) return false;
  // The whole rest must be a company word: "Acme, Inc." is refused here, while "Acme, Inc. Berlin"
  // passes.
  if (std::find(std::begin(kCompanyWords), std::end(kCompanyWords), lower(rest)) != std::end(kCompanyWords))
    return false;
  if (!suffix.empty()) rest += " " + suffix;
  // More than three words before the comma are not taken for a family name. "van der Berg, Jan"
  // still passes.
  return wordsOf(family).size() <= 3;
}

bool hasStructuredName(const Contact& c) {
  return !(c.prefix.empty() && c.given.empty() && c.middle.empty() && c.family.empty() && c.suffix.empty());
}

// Lowered so that extraWords(), which lowers the full name's words too, compares without regard to
// ASCII case.
std::vector<std::string> structuredWords(const Contact& c) {
  std::vector<std::string> words;
  for (const std::string* part : {&c.prefix, &c.given, &c.middle, &c.family, &c.suffix})
    for (std::string& word : wordsOf(*part)) words.push_back(lower(word));
  return words;
}

// The words of `full` that the structured name lacks, in their order.
std::vector<std::string> extraWords(const std::string& full, const std::vector<std::string>& structured) {
  std::vector<std::string> extra;
  for (std::string& word : wordsOf(full)) {
    std::string key = lower(word);
    // The comma is dropped only for the comparison; a word that turns out to be extra is returned
    // as it was written.
    if (!key.empty() && key.back() == ',') key.pop_back();
    if (std::find(structured.begin(), structured.end(), key) == structured.end()) extra.push_back(word);
  }
  return extra;
}

EnvelopeName fromParts(const Contact& c) {
  EnvelopeName name;
  name.prefix = c.prefix;
  for (const std::string* part : {&c.given, &c.middle})
    for (std::string& word : wordsOf(*part)) name.given.push_back(word);
  name.family = c.family;
  name.suffix = c.suffix;
  return name;
}

// A full name that is not in sort form, split as its words say: the last
// word (before any suffix) is the family name.
EnvelopeName fromFullName(const std::string& full) {
  EnvelopeName name;
  std::string family, rest;
  if (sortForm(full, family, rest)) {
    name.family = family;
    std::vector<std::string> words = wordsOf(rest);
    // At least one word must stay as the given name, so a single word is never taken for the
    // suffix.
    if (words.size() > 1 && isNameSuffix(words.back())) {
      name.suffix = words.back();
      words.pop_back();
    }
    name.given = words;
    return name;
  }
  // Not in sort form: the words stay together, and text() returns them in the order they came.
  name.whole = full;
  return name;
}

}  // namespace

bool isNameSuffix(std::string_view text) {
  std::string word = lower(std::string(text));
  if (!word.empty() && word.back() == ',') word.pop_back();
  return std::find(std::begin(kNameSuffixes), std::end(kNameSuffixes), word) != std::end(kNameSuffixes);
}

bool isNameTitle(std::string_view text) {
  const std::string word = lower(std::string(text));
  return std::find(std::begin(kNameTitles), std::end(kNameTitles), word) != std::end(kNameTitles);
}

std::string EnvelopeName::text() const {
  // A whole name wins over the parts, and familyFirst has no effect on it.
  if (!whole.empty()) return whole;
  std::string line;
  appendWord(line, prefix);
  std::string given_;
  for (const std::string& word : given) appendWord(given_, word);
  if (familyFirst) {
    appendWord(line, family);
    appendWord(line, given_);
  } else {
    appendWord(line, given_);
    appendWord(line, family);
  }
  appendWord(line, suffix);
  return line;
}

bool writesFamilyFirst(std::string_view country) {
  return std::find(std::begin(kFamilyFirst), std::end(kFamilyFirst), country) != std::end(kFamilyFirst);
}

EnvelopeName envelopeName(const Contact& contact, std::string_view country) {
  EnvelopeName name;
  const std::string full = trimmed(contact.fullName);
  if (!hasStructuredName(contact)) {
    name = fromFullName(full);
  } else {
    name = fromParts(contact);
    const std::vector<std::string> structured = structuredWords(contact);
    std::string family, rest;
    // Only the answer of sortForm() counts here. "Spahn, Michael" beside a structured name adds no
    // words, so the structured fields stand.
    const std::vector<std::string> extra = full.empty() || sortForm(full, family, rest)
                                               ? std::vector<std::string>{}
                                               : extraWords(full, structured);
    if (!extra.empty() && contact.given.empty() && contact.middle.empty() && !contact.family.empty()) {
      // "Michael" as the full name of the family name "Spahn": the given name.
      name.given = extra;
    } else if (!extra.empty() && extra.size() + structured.size() == wordsOf(full).size()) {
      // Reached when the counts add up: the full name "Dr. Anna Maria Berg" beside Anna and Berg
      // has 2 extra and 2 structured words, 4 in all. "Bob Berg" beside Robert and Berg gives 1 +
      // 2 against 2 words, so the structured name stays.
      name = EnvelopeName{};
      name.whole = full;  // the full name holds every part and more
    } else if (!extra.empty() && structured.size() == 1 && contact.given.empty() && contact.family.empty()) {
      // The single structured word is a prefix, middle name or suffix that the full name lacks.
      // With the prefix "Dr." and the full name "Anna Berg", the result is "Anna Berg" without the
      // prefix.
      name = fromFullName(full);
    }
  }
  // Set last, because the branches above may replace `name` altogether.
  name.familyFirst = writesFamilyFirst(country) && name.whole.empty();
  return name;
}

std::string surnameOf(const Contact& contact) {
  if (!contact.family.empty()) return contact.family;
  // An organisation's own entry is named by the organisation's first words.
  if (contact.fullName.empty() || contact.fullName == contact.organisation) {
    if (!contact.organisation.empty()) return contact.organisation;
    return contact.given;
  }
  const std::string& full = contact.fullName;
  // The first comma ends the surname without the tests of sortForm(), so "Acme, Inc." gives
  // "Acme".
  if (size_t comma = full.find(','); comma != std::string::npos && comma > 0) return full.substr(0, comma);
  std::vector<std::string> words = wordsOf(full);
  while (words.size() > 1 && isNameSuffix(words.back())) words.pop_back();
  // The last word once suffixes are dropped: "John Smith Jr." gives "Smith". There are no words
  // only when the full name is all spaces, and then the organisation or given name serves.
  if (!words.empty()) return words.back();
  if (!contact.organisation.empty()) return contact.organisation;
  return contact.given;
}

}  // namespace tvx::addresses
