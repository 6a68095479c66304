// Each kind of address book the import knows, from a small export of the
// project's own, to the exact entry files it must give.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "tests/tools/addresses/tool_runner.h"

namespace tvx::addresses::testing {
namespace {

using Entries = std::map<std::string, std::vector<std::string>>;  // file name (UTF-8) -> lines (UTF-8)

struct FixtureCase {
  const char* fixture;
  std::vector<std::string> options;
  int status;
  Entries entries;
};

void PrintTo(const FixtureCase& c, std::ostream* out) { *out << c.fixture; }

const FixtureCase kFixtureCases[] = {
    // Google: a multi-line quoted field, the starred (preferred) home address
    // of two, an organisation left out for a home address that needs its
    // line, a region that is the city, the country in English capitals, and
    // a contact with no address at all.
    {"google.csv",
     {"--home-country", "US"},
     1,
     {{"HALE.ML6", {"Margaret Hale", "Flat 2", "14 Crampton Terrace", "Milton M2 4BB", "UNITED KINGDOM"}},
      {"GARCIA.ML6", {"José García", "Calle Mayor 12, 3º", "28013 Madrid", "SPAIN"}}}},
    {"google.csv",
     {"--home-country", "GB", "--address", "work"},
     1,
     {{"HALE.ML6", {"Margaret Hale", "Acme Mills Ltd", "1 Mill Lane", "Milton M1 1AA"}},
      {"GARCIA.ML6", {"José García", "Calle Mayor 12, 3º", "28013 Madrid", "SPAIN"}}}},
    // Outlook in German: semicolons, Windows-1252, business and private
    // addresses, a name longer than the form's field that fits without its
    // title, typographic quotes.
    {"outlook_de.csv",
     {"--home-country", "DE"},
     0,
     {{"WEISS.ML6", {"Herr Jürgen Weiß", "Mühlweg 3", "50667 Köln"}},
      {"ÖSTERREI.ML6",
       {"Günther Österreicher-Schönfeld", "Brücken & Söhne GmbH", "Industriestraße 120, Halle 4", "1100 Wien",
        "AUSTRIA"}},
      {"OBRIEN.ML6", {"Zoë O'Brien", "\"Quotes\" Ltd.", "12 Harbour Road", "Cork T12 X2Y3", "IRELAND"}}}},
    // Thunderbird: the display name, a work address with a second line.
    {"thunderbird.csv",
     {"--home-country", "US"},
     0,
     {{"THOREAU.ML6",
       {"Henry D. Thoreau", "Walden Press", "2 Walden Pond Rd", "Cabin 1", "Concord, MA 01742"}},
      {"DUCHATEL.ML6", {"Émilie du Châtelet", "8 rue de Rivoli", "75004 Paris", "FRANCE"}}}},
    // A plain sheet with tabs: a street of two lines, a street too long even
    // in short forms (skipped, not cut), a name suffix, Canada's order.
    {"plain.tsv",
     {"--home-country", "US"},
     1,
     {{"SMITH.ML6", {"Ann Smith", "1 High Street", "Apartment 12", "Springfield, IL 62704"}},
      {"SMYTHE.ML6", {"Ann Smythe", "9 Low Road", "Portland, OR 97201"}},
      {"SMITHSON.ML6", {"Bea Smithsonian", "3 Museum Way", "Washington, DC 20560"}},
      {"JOHNSON.ML6", {"Dr. Carl Johnson Jr.", "5 Oak Ave", "Toronto ON M5V 2T6", "CANADA"}}}},
    // A phone's vCard 2.1: quoted-printable with a soft line break in two
    // character sets, a photo's data lines, a contact with only a phone,
    // the preferred of two addresses in a folded line.
    {"phone21.vcf",
     {"--home-country", "DE"},
     1,
     {{"MÜLLER.ML6", {"Jürgen Müller", "Große Straße 17 Hinterhaus", "zweiter Hof links", "80331 München"}},
      {"DUPONT.ML6", {"Marie Dupont", "5 rue Victor Hugo", "69100 Villeurbanne", "FRANCE"}}}},
    // vCard 3.0: grouped properties, an escaped comma, TYPE=HOME,PREF, a
    // street with an escaped line break, Japan's order (the family name first).
    {"several30.vcf",
     {"--home-country", "US"},
     0,
     {{"BAKER.ML6",
       {"Dr. Grace M. Baker", "Baker & Sons, Bookbinders", "12 Brattle St", "Second Floor",
        "Cambridge, MA 02138"}},
      {"NAKAMURA.ML6", {"Nakamura Kenji", "1-1 Marunouchi 1-chome", "Chiyoda-ku, Tokyo 100-0005", "JAPAN"}}}},
    {"several30.vcf",
     {"--home-country", "US", "--address", "work"},
     0,
     {{"BAKER.ML6",
       {"Dr. Grace M. Baker", "Baker & Sons, Bookbinders", "77 Massachusetts Ave", "Suite 500",
        "Cambridge, MA 02139"}},
      {"NAKAMURA.ML6", {"Nakamura Kenji", "1-1 Marunouchi 1-chome", "Chiyoda-ku, Tokyo 100-0005", "JAPAN"}}}},
    // vCard 4.0: PREF=1 wins over PREF=2 and over none, a street of two
    // values; --address home takes the preferred home one; an organisation's
    // own card (KIND:org) named by the organisation.
    {"several40.vcf",
     {"--home-country", "GB"},
     0,
     {{"LOVELACE.ML6", {"Ada Lovelace", "1 Babbage Row", "Unit 3", "Oxford OX1 2JD"}},
      {"CITTADIR.ML6", {"Città di Roma - Ufficio Anagra", "Via Petroselli 50", "00186 Roma RM", "ITALY"}}}},
    {"several40.vcf",
     {"--home-country", "GB", "--address", "home"},
     0,
     {{"LOVELACE.ML6", {"Ada Lovelace", "10 St James's Square", "London SW1Y 4JH"}},
      {"CITTADIR.ML6", {"Città di Roma - Ufficio Anagra", "Via Petroselli 50", "00186 Roma RM", "ITALY"}}}},
    // Apple Contacts' CSV in German and English: work and home addresses by
    // their own column names, a state written as its code.
    {"apple_de.csv",
     {"--home-country", "US"},
     0,
     {{"MÜNCHEN.ML6", {"Falk München", "Beispiel AG", "Grindelberg 999", "20144 Hamburg", "GERMANY"}},
      {"BERG.ML6", {"Anna Berg", "Seestrasse 4", "8002 Zürich", "SWITZERLAND"}}}},
    {"apple_en.csv",
     {"--home-country", "US"},
     0,
     {{"BAKER.ML6", {"Tom Baker", "12 Elm St", "Portland, OR 97201"}},
      {"KAHL.ML6", {"Ute Kahl", "Kahl KG", "Hauptstr. 1", "1010 Wien", "AUSTRIA"}}}},
    // Outlook with both a postal code and an empty zip column: the empty one
    // takes nothing away; a state name as its code, the home country left out.
    {"outlook_zip.csv",
     {"--home-country", "US"},
     0,
     {{"LEE.ML6", {"Dr. Ann Marie Lee", "Acme", "1 Main St", "Apt 4", "Springfield, IL 62704"}}}},
    // The columns a shop's export names its own way, read as the import's
    // report of them says.
    {"shop.csv",
     {"--home-country", "US", "--columns", "Shipping Street=street,Shipping City=city,Shipping Zip=postcode"},
     0,
     {{"LEE.ML6", {"Ann Lee", "1 Main St", "Boston 02110"}}}},
};

class ImportFixtures : public ::testing::TestWithParam<FixtureCase> {};

TEST_P(ImportFixtures, GiveTheseEntryFilesByteForByte) {
  const FixtureCase& c = GetParam();
  ScratchDirectory directory;
  std::vector<std::string> arguments = {"import", fixturePath(c.fixture), "--dir", directory.path().string()};
  arguments.insert(arguments.end(), c.options.begin(), c.options.end());
  const ToolRun run = runTool(arguments);
  EXPECT_EQ(run.status, c.status) << run.err;
  std::map<std::string, std::string> expected;
  for (const auto& [name, lines] : c.entries) expected[name] = entryBytes(lines);
  EXPECT_EQ(filesOf(directory.path()), expected) << run.err;
}

INSTANTIATE_TEST_SUITE_P(Formats, ImportFixtures, ::testing::ValuesIn(kFixtureCases));

// What was cut, transliterated or skipped is told per contact, by its line.
TEST(ImportReports, TellEachCutTransliterationAndSkipWithTheContactsLine) {
  struct Report {
    const char* fixture;
    std::vector<std::string> lines;
  };
  const Report reports[] = {
      {"outlook_de.csv",
       {"outlook_de.csv:3: ÖSTERREI.ML6: name \"Herr Günther Österreicher-Schönfeld\" written as " "\"Günther Österreicher-Schönfeld\"",
        "outlook_de.csv:4: OBRIEN.ML6: \"“\" written as \"\"\"",
        "0 skipped, 0 cut, 1 shortened, 1 transliterated"}},
      {"phone21.vcf",
       {"phone21.vcf:13: skipped (Mary Lee): no postal address",
        "phone21.vcf:1: MÜLLER.ML6: street \"Große Straße 17 Hinterhaus, zweiter Hof links\" split at its comma",
        "1 skipped, 0 cut, 1 shortened"}},
      {"several40.vcf",
       {"several40.vcf:9: CITTADIR.ML6: \"–\" written as \"-\"",
        "several40.vcf:9: CITTADIR.ML6: name cut to 30 characters, losing \"fe e Stato Civile Centrale\"",
        "0 skipped, 1 cut, 0 shortened, 1 transliterated"}},
      {"plain.tsv",
       {"plain.tsv:5: skipped (Annabel Smithson-Wright): \"400 Very Long Blvd Name Of Great Length\" is 39 " "characters, more than a line's 30, and cutting it would lose what the post needs",
        "1 skipped, 0 cut, 0 shortened, 0 transliterated"}},
  };
  for (const Report& report : reports) {
    ScratchDirectory directory;
    const ToolRun run = runTool(
        {"import", fixturePath(report.fixture), "--dir", directory.path().string(), "--home-country", "DE"});
    const std::string said = run.err + run.out;
    for (const std::string& line : report.lines)
      EXPECT_NE(said.find(line), std::string::npos) << line << "\n" << said;
  }
}

// A column that looks like part of an address but is not read is told, with
// the --columns line that reads every such column.
TEST(ImportReports, AddressColumnsNotReadAreToldWithTheColumnsThatReadThem) {
  ScratchDirectory directory;
  const ToolRun run = runTool({"import", fixturePath("shop.csv"), "--dir", directory.path().string()});
  EXPECT_EQ(run.status, 1) << run.err;
  for (
      const char* line :
      {"shop.csv:1: column \"Shipping Zip\" looks like part of an address but is not read; read it as postcode",
       "shop.csv:1: column \"Wohnort\" looks like part of an address but is not read; read it as city",
       "shop.csv:1: to read them: --columns \"Shipping Street=street,Shipping City=city,Shipping Zip=postcode," "Wohnort=city\"",
       "shop.csv:2: skipped (Ann Lee): no postal address"})
    EXPECT_NE(run.err.find(line), std::string::npos) << line << "\n" << run.err;
  EXPECT_EQ(run.err.find("Email Address"), std::string::npos) << run.err;
  // A column --columns names, even to ignore it, is not told again.
  const ToolRun named =
      runTool({"import", fixturePath("shop.csv"), "--dir", directory.path().string(), "--columns",
               "Shipping Street=street,Shipping City=city,Shipping Zip=zip,Wohnort=-"});
  EXPECT_EQ(named.err.find("looks like part of an address"), std::string::npos) << named.err;
  EXPECT_EQ(named.status, 0) << named.err;
}

// A dry run shows what it would write and writes nothing.
TEST(ImportReports, DryRunListsTheEntriesAndWritesNothing) {
  ScratchDirectory directory;
  const ToolRun run = runTool({"import", "--dry-run", fixturePath("thunderbird.csv"), "--dir",
                               directory.path().string(), "--home-country", "US"});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_TRUE(filesOf(directory.path()).empty());
  EXPECT_NE(run.out.find("THOREAU.ML6  Henry D. Thoreau | Walden Press"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("2 entries would be written"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace tvx::addresses::testing
