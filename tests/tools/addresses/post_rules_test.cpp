// The rules by which a contact becomes lines the post delivers: what is
// never cut, the order things are shortened in, names as an envelope bears
// them, every script in Latin letters, countries in English capitals.
#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "platform/cp437.h"
#include "tools/addresses/address_lines.h"
#include "tools/addresses/countries.h"
#include "tools/addresses/cp437_text.h"
#include "tools/addresses/street_words.h"

namespace tvx::addresses {
namespace {

using Lines = std::array<std::string, 5>;

// Builds a home address whose kind counts as known, so the cases differ just in the parts passed
// here. An empty string or street list stands for a part the contact lacks.
PostalAddress at(std::vector<std::string> streets, std::string city, std::string region, std::string postcode,
                 std::string country, std::string poBox = "") {
  PostalAddress address;
  address.kind = AddressKind::kHome;
  address.kindKnown = true;
  address.streetLines = std::move(streets);
  address.city = std::move(city);
  address.region = std::move(region);
  address.postcode = std::move(postcode);
  address.country = std::move(country);
  address.poBox = std::move(poBox);
  return address;
}

// Of the name, only the full form is set; a test that needs given, family or other parts fills
// them in on the returned contact.
Contact person(std::string fullName, PostalAddress address, std::string organisation = "") {
  Contact contact;
  contact.fullName = std::move(fullName);
  contact.organisation = std::move(organisation);
  contact.addresses = {std::move(address)};
  return contact;
}

// An empty skipped means the contact is written, and then all five lines and both flags are
// checked. Otherwise only the reason is, and lines, shortened and cut are not looked at.
struct LayoutCase {
  const char* what;
  Contact contact;
  // The country the post starts from. An address abroad ends in its country's name, as Toronto
  // from DE ends in CANADA; Auckland from NZ has no such line, and neither has New York from US,
  // whose address names no country.
  const char* home;
  Lines lines;            // when written
  const char* skipped;    // a part of the reason, when skipped
  bool shortened;
  bool cut;
};

// The Rua street has 36 characters and fits once two words become R. and Eng., which leaves 29.
// The Via street has 33, no short form makes it fit, and its end is the house number, so the
// contact is refused. A region written as its code, or left out, does not count as shortened.
TEST(PostRules, NeverCutWhatDeliversAndShortenInTheirOrder) {
  // Line counts decide several cases. Name, organisation, two street lines, city and country make
  // six, so the organisation goes. Name, three street lines, city and country are six too, so Flat
  // 2 and Block C share a line. With a PO box as well they make seven, and even the shortest join
  // of neighbours there would take 29 + 2 + 18 characters.
  const LayoutCase cases[] = {
      {"a US city line keeps its ZIP and writes the state's code, also when the city is named like it",
       person("Ann Lee", at({"1 Main St"}, "Nice Area, Albaney", "New York", "12345", "USA")),
       "US",
       {"Ann Lee", "1 Main St", "Nice Area, Albaney, NY 12345"},
       "",
       false,
       false},
      {"a state named like its city",
       person("Ann Lee", at({"1 Main St"}, "New York", "New York", "10001", "")),
       "US",
       {"Ann Lee", "1 Main St", "New York, NY 10001"},
       "",
       false,
       false},
      {"a province to its code from abroad",
       person("Ann Lee", at({"5 Oak Ave"}, "Toronto", "Ontario", "M5V 2T6", "Canada")),
       "DE",
       {"Ann Lee", "5 Oak Ave", "Toronto ON M5V 2T6", "CANADA"},
       "",
       false,
       false},
      {"a street's words to short forms keeps the house number",
       person("Ana Souza",
              at({"Rua Engenheiro Rozauro Zambrano 1719"}, "Salvador", "BA", "41820-021", "Brasil")),
       "BR",
       {"Ana Souza", "R. Eng. Rozauro Zambrano 1719", "Salvador, BA 41820-021"},
       "",
       true,
       false},
      {"a street that does not fit even so is skipped, not cut",
       person("Gina Rossi", at({"Via San Cosmo fuori Porta Nola 44"}, "Napoli", "NA", "80142", "Italia")),
       "IT",
       {},
       "cutting it would lose what the post needs",
       false,
       false},
      {"a PO box on its own line with its word, above the city line",
       person("Kim Ra", at({"15 Crescent moon drive"}, "Auckland", "", "1010", "New Zealand", "ASB-123")),
       "NZ",
       {"Kim Ra", "15 Crescent moon drive", "PO Box ASB-123", "Auckland 1010"},
       "",
       false,
       false},
      {"a German PO box in the country's own word",
       person("Jan Ott", at({}, "Berlin", "", "10115", "DE", "12 34 56")),
       "DE",
       {"Jan Ott", "Postfach 12 34 56", "10115 Berlin"},
       "",
       false,
       false},
      {"the organisation of a home address gives its line to the street",
       person("Ann Lee", at({"Flat 2", "14 Crampton Terrace"}, "Milton", "", "M2 4BB", "UK"),
              "Acme Mills Ltd"),
       "US",
       {"Ann Lee", "Flat 2", "14 Crampton Terrace", "Milton M2 4BB", "UNITED KINGDOM"},
       "",
       true,
       false},
      {"street lines joined when even that is not enough",
       person("Ann Lee", at({"Flat 2", "Block C", "14 Crampton Terrace"}, "Milton", "", "M2 4BB", "UK")),
       "US",
       {"Ann Lee", "Flat 2, Block C", "14 Crampton Terrace", "Milton M2 4BB", "UNITED KINGDOM"},
       "",
       true,
       false},
      {"more lines than an entry has, with nothing left to join",
       person("Ann Lee",
              at({"Building One of the Old Works", "Floor Number Seven at the Top", "Door Number Eleven"},
                 "Milton", "", "M2 4BB", "UK", "77")),
       "US",
       {},
       "need 7 lines",
       false,
       false},
      {"a long name loses its middle names and title before anything is cut",
       [] {
         // The full name is empty, so the line has to be put together from the parts. Without the
         // title and with three initials it still has 9 + 24 = 33 characters, which is why this
         // case expects both shortened and cut.
         Contact c = person("", at({"1 Main St"}, "Boston", "MA", "02110", ""));
         c.prefix = "Prof. Dr.";
         c.given = "Alexandra";
         c.middle = "Maximiliane Theodora";
         c.family = "Wittelsbach-Hohenzollern";
         return c;
       }(),
       "US",
       {"A. M. T. Wittelsbach-Hohenzollern", "1 Main St", "Boston, MA 02110"},
       "",
       true,
       true},
      {"the region left out where the post does not need it",
       person("Ann Lee", at({"1 Rue X"}, "Saint-Rémy-de-Provence", "Bouches-du-Rhône", "13210", "")),
       "FR",
       {"Ann Lee", "1 Rue X", "13210 Saint-Rémy-de-Provence"},
       "",
       false,
       false},
  };
  // The name that needs even its given name as an initial is cut: the
  // case's first line is the name before the cut.
  for (const LayoutCase& c : cases) {
    const LaidOutContact laidOut = layOutContact(c.contact, AddressChoice::kPreferred, c.home);
    if (*c.skipped != '\0') {
      EXPECT_NE(laidOut.skipped.find(c.skipped), std::string::npos) << c.what << ": " << laidOut.skipped;
      continue;
    }
    EXPECT_EQ(laidOut.skipped, "") << c.what;
    Lines expected = c.lines;
    // The cut counts bytes, which equals characters only because this name is plain ASCII; a cut
    // case with an accented name would need another way to trim.
    if (c.cut) expected[0] = expected[0].substr(0, kEntryLineWidth);
    // Compares all five elements, so lines a case does not list must come out empty.
    EXPECT_EQ(laidOut.lines, expected) << c.what;
    EXPECT_EQ(laidOut.shortened, c.shortened) << c.what;
    EXPECT_EQ(laidOut.cut, c.cut) << c.what;
  }
}

// The region is spelled out and the address lies abroad, yet one note is expected: what becomes of
// region and country is not told as a shortening.
TEST(PostRules, EveryShorteningIsToldWithWhatItChanged) {
  const Contact contact = person("Ana Souza", at({"Rua Engenheiro Rozauro Zambrano 1719"}, "Salvador",
                                                 "Bahia", "41820-021", "BR"));
  const LaidOutContact laidOut = layOutContact(contact, AddressChoice::kPreferred, "US");
  // Must stop the test on a mismatch, since the next check indexes the first note.
  ASSERT_EQ(laidOut.notes.size(), 1u);
  EXPECT_EQ(laidOut.notes[0],
            "street \"Rua Engenheiro Rozauro Zambrano 1719\" written as \"R. Eng. Rozauro Zambrano 1719\"");
}

struct NameCase {
  const char* full;
  std::array<const char*, 5> parts;  // prefix, given, middle, family, suffix
  const char* country;
  const char* line;
};

TEST(PostRules, NamesAsAnEnvelopeBearsThem) {
  // A comma turns the name round when a given name follows it, but not before Jr. or Inc. A family
  // name missing from the full name is added, as in Michael Spahn, and where the full name and the
  // parts disagree, as Gracie and Grace do, the parts win. Without a full name the country sets
  // the order: the same parts give Nagy Péter for HU and Péter Nagy for US.
  const NameCase cases[] = {
      {"München, Falk", {"", "Falk", "", "München", ""}, "DE", "Falk München"},
      {"Michael", {"", "", "", "Spahn", ""}, "DE", "Michael Spahn"},
      {"Smith, John", {"", "", "", "", ""}, "US", "John Smith"},
      {"Smith, John, Jr.", {"", "", "", "", ""}, "US", "John Smith Jr."},
      {"Sammy Davis, Jr.", {"", "", "", "", ""}, "US", "Sammy Davis, Jr."},
      {"Dr. Grace M. Baker PhD", {"", "Grace", "", "Baker", ""}, "US", "Dr. Grace M. Baker PhD"},
      {"Gracie Baker", {"Dr.", "Grace", "May", "Baker", ""}, "US", "Dr. Grace May Baker"},
      {"", {"", "Kenji", "", "Nakamura", ""}, "JP", "Nakamura Kenji"},
      {"Nagy Péter", {"", "Péter", "", "Nagy", ""}, "HU", "Nagy Péter"},
      {"", {"", "Péter", "", "Nagy", ""}, "US", "Péter Nagy"},
      {"Acme, Inc.", {"", "", "", "", ""}, "US", "Acme, Inc."},
  };
  for (const NameCase& c : cases) {
    // The case's country serves as the address's country here and as the home country below, so no
    // country line is involved.
    Contact contact = person(c.full, at({"1 Main St"}, "Town", "", "12345", c.country));
    contact.prefix = c.parts[0];
    contact.given = c.parts[1];
    contact.middle = c.parts[2];
    contact.family = c.parts[3];
    contact.suffix = c.parts[4];
    EXPECT_EQ(layOutContact(contact, AddressChoice::kPreferred, c.country).lines[0], c.line) << c.full;
  }
}

struct ScriptCase {
  const char* text;
  const char* country;
  const char* latin;  // UTF-8 of the CP437 text
};

TEST(PostRules, EveryScriptInLatinLettersKeepingWhatCp437Holds) {
  // Letters CP437 has are kept and the others replaced one by one: in Łódź only the first and last
  // but one letters' neighbours matter not, so ó stays while Ł and ź become L and z. A letter
  // followed by a combining accent is joined first, giving é and ë. Kana are written by their
  // Japanese sound, but kanji by their Chinese reading, hence Dong Jing.
  const ScriptCase cases[] = {
      {"Иван Петров", "RU", "Ivan Petrov"},
      {"ул. Тверская 7", "RU", "ul. Tverskaya 7"},
      {"Київ", "UA", "Kyyiv"},
      {"Αθήνα", "GR", "Athena"},
      {"Γιώργος Παπαδόπουλος", "GR", "Giorgos Papadopoulos"},  // not half in CP437's few Greek letters
      {"東京", "JP", "Dong Jing"},
      {"やまだ たろう", "JP", "Yamada Tarou"},
      {"王小明", "CN", "Wang Xiao Ming"},
      {"千代田1-1", "JP", "Qian Dai Tian 1-1"},  // a script without spaces gets one before a digit
      {"서울", "KR", "Seoul"},
      {"שלום", "IL", "Slwm"},
      {"Müller Straße", "DE", "Müller Straße"},
      {"Łódź", "PL", "Lódz"},
      {"Søren Kierkegaard, Ørsted", "DK", "Soeren Kierkegaard, Oersted"},
      {"ØSTERGADE", "DK", "OESTERGADE"},
      {"Bjørn", "NO", "Bjoern"},
      {"Bjørn", "DE", "Bjorn"},
      {"Cafe\xCC\x81 Noe\xCC\x88l", "FR", "Café Noël"},
      {"Price 5 €", "DE", "Price 5 EUR"},
  };
  for (const ScriptCase& c : cases) {
    // The country matters to the result: ø becomes oe for DK and NO but o for DE, so Bjørn appears
    // twice with different answers.
    const Cp437Text text = toCp437Line(c.text, TextRules{c.country});
    // The result is in CP437 bytes; turning it back to UTF-8 lets the table hold readable text.
    EXPECT_EQ(cp437::toUtf8(text.text), c.latin) << c.text;
    EXPECT_TRUE(text.unwritable.empty()) << c.text;
  }
  EXPECT_TRUE(toCp437Line("Müller").changes.empty());
  // Four replaced letters make one change, so changes are not counted by letter.
  EXPECT_EQ(toCp437Line("Иван").changes.size(), 1u);
}

TEST(PostRules, ContactsInOtherScriptsAreWrittenInLatinLettersAndTold) {
  const Contact contact = person("Иван Петров", at({"ул. Тверская 7"}, "Москва", "", "125009", "Россия"));
  const LaidOutContact laidOut = layOutContact(contact, AddressChoice::kPreferred, "DE");
  // The inner parentheses keep the macro from taking the commas between the braces as separators
  // of its own arguments.
  EXPECT_EQ(laidOut.lines, (Lines{"Ivan Petrov", "ul. Tverskaya 7", "Moskva 125009", "RUSSIA", ""}));
  EXPECT_TRUE(laidOut.transliterated);
  // Changing the script is reported by its own flag and does not count as shortening.
  EXPECT_FALSE(laidOut.shortened);
}

struct CountryCase {
  const char* given;
  const char* code;  // "" when it is no country
  const char* name;
};

TEST(PostRules, CountriesByAnyNameOrCodeInEnglishCapitals) {
  // Besides names in several languages, the rows cover two-letter and three-letter codes, lower
  // case, and the signs cars carry, such as D, A and CDN. Points in U.S.A. do not matter, and an
  // ampersand matches the word AND.
  const CountryCase cases[] = {
      {"Deutschland", "DE", "GERMANY"}, {"Allemagne", "DE", "GERMANY"},
      {"Германия", "DE", "GERMANY"},    {"ドイツ", "DE", "GERMANY"},
      {"DEU", "DE", "GERMANY"},         {"D", "DE", "GERMANY"},
      {"de", "DE", "GERMANY"},          {"Österreich", "AT", "AUSTRIA"},
      {"A", "AT", "AUSTRIA"},           {"U.S.A.", "US", "UNITED STATES"},
      {"CDN", "CA", "CANADA"},          {"Ελλάδα", "GR", "GREECE"},
      {"España", "ES", "SPAIN"},        {"CH", "CH", "SWITZERLAND"},
      {"Schweiz", "CH", "SWITZERLAND"}, {"Bosnia & Herzegovina", "BA", "BOSNIA AND HERZEGOVINA"},
      {"Hong Kong", "HK", "HONG KONG"}, {"Narnia", "", ""},
  };
  for (const CountryCase& c : cases) {
    // An unknown country gives a null pointer, so the empty-code row must leave the loop body
    // before the fields are read.
    const Country* country = findCountry(c.given);
    if (*c.code == '\0') {
      EXPECT_EQ(country, nullptr) << c.given;
      continue;
    }
    ASSERT_NE(country, nullptr) << c.given;
    EXPECT_EQ(country->code, c.code) << c.given;
    EXPECT_EQ(country->englishName, c.name) << c.given;
  }
  // The two arguments may be written differently, a name and a code; what counts is the country
  // each stands for.
  EXPECT_TRUE(sameCountry("Deutschland", "DE"));
  EXPECT_FALSE(sameCountry("Deutschland", "AT"));
}

// Short forms depend on the country and apply to words, not to any matching letters: Streetly
// keeps its Street while Road beside it becomes Rd. In German the ending of a compound is
// shortened too, so Hauptstraße becomes Hauptstr.
TEST(PostRules, StreetWordsTakeTheirCountrysShortForms) {
  EXPECT_EQ(abbreviatedStreet("400 Long Boulevard Suite 12", "US"), "400 Long Blvd Ste 12");
  EXPECT_EQ(abbreviatedStreet("Hauptstraße 5, Hinterhaus", "DE"), "Hauptstr. 5, Hinterhaus");
  EXPECT_EQ(abbreviatedStreet("Piazza San Marco 1", "IT"), "P.zza S. Marco 1");
  EXPECT_EQ(abbreviatedStreet("Streetly Road 7", "GB"), "Streetly Rd 7");
}

}  // namespace
}  // namespace tvx::addresses
