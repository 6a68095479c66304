// The pieces an import is made of, case by case: how bytes are taken as
// text, how an address is laid out for its country, and how a surname
// becomes a DOS file name.
#include <gtest/gtest.h>

#include <string>

#include "platform/cp437.h"
#include "tools/addresses/address_lines.h"
#include "tools/addresses/cp437_text.h"
#include "tools/addresses/entry_names.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

// UTF-16 bytes of `text`, without a byte-order mark.
std::string utf16(std::u16string_view text, bool bigEndian) {
  std::string bytes;
  for (char16_t unit : text) {
    // Each code unit is split on its own, so only the order inside a pair changes: Ж (U+0416)
    // gives 16 04 in little-endian order and 04 16 in big-endian order.
    const char low = static_cast<char>(unit & 0xFF), high = static_cast<char>(unit >> 8);
    bytes += bigEndian ? std::string{high, low} : std::string{low, high};
  }
  return bytes;
}

TEST(TextDecoding, TakesEachEncodingAsItsMarksAndBytesSay) {
  struct Case {
    std::string bytes;
    bool ok;
    const char* encoding;
    std::string utf8;
  };
  // Rows with zero bytes pass an explicit length, since a plain literal would end at its first
  // zero. A 0x1A at the very end is dropped from the text, while an escape byte or a stray zero
  // makes the whole input refused.
  const Case cases[] = {
      {"M\xC3\xBCller", true, "UTF-8", "M\xC3\xBCller"},
      {"\xEF\xBB\xBFM\xC3\xBCller", true, "UTF-8 with BOM", "M\xC3\xBCller"},
      {"M\xFCller \x80", true, "Windows-1252", "M\xC3\xBCller \xE2\x82\xAC"},
      {std::string("\xFF\xFEM\0\xFC\0", 6), true, "UTF-16LE", "M\xC3\xBC"},
      {std::string("\xFE\xFF\0M\0\xFC", 6), true, "UTF-16BE", "M\xC3\xBC"},
      // Without a byte-order mark, by where the zero bytes are.
      {utf16(u"BEGIN:VCARD\r\nFN:Жанна Ким\r\n", false), true, "UTF-16LE without a byte-order mark",
       "BEGIN:VCARD\r\nFN:Жанна Ким\r\n"},
      {utf16(u"BEGIN:VCARD\r\nFN:Жанна Ким\r\n", true), true, "UTF-16BE without a byte-order mark",
       "BEGIN:VCARD\r\nFN:Жанна Ким\r\n"},
      {utf16(u"Name,City\r\nĀnn,Ōsaka\r\n", false), true, "UTF-16LE without a byte-order mark",
       "Name,City\r\nĀnn,Ōsaka\r\n"},
      {std::string("Ann\0Bob\0", 8), false, "", ""},
      {std::string("Name,City\r\nAnn\0Bob\0", 20), false, "", ""},
      {"Ann\r\nBob\x1A", true, "UTF-8", "Ann\r\nBob"},
      {std::string("Ann\nBob\0", 8), false, "", ""},
      {"Ann\x1B[31m", false, "", ""},
  };
  for (const Case& c : cases) {
    const DecodedText decoded = decodeText(c.bytes);
    EXPECT_EQ(decoded.ok, c.ok) << c.bytes;
    // A refused input has no encoding or text to compare; the empty strings in its row only fill
    // the fields.
    if (!c.ok) continue;
    EXPECT_EQ(decoded.encoding, c.encoding) << c.bytes;
    EXPECT_EQ(decoded.utf8, c.utf8) << c.bytes;
  }
  EXPECT_EQ(decodeText(std::string("Ann\nBob\0", 8)).errorLine, 2);
}

// Gives exactly one street line, so that after the name (0) and the street (1) the city line is at
// index 2 and the country at 3.
PostalAddress address(const char* city, const char* region, const char* postcode, const char* country) {
  PostalAddress a;
  a.streetLines = {"1 Main St"};
  a.city = city;
  a.region = region;
  a.postcode = postcode;
  a.country = country;
  return a;
}

TEST(AddressLayout, WritesTheCityLineAsTheCountryDoesAndTheCountryOnlyAbroad) {
  struct Case {
    PostalAddress address;
    // May be a code, a country's name or empty. With an empty home even South Africa is written
    // out, and names match whatever their case and spacing: "south  africa" is at home in "South
    // Africa".
    const char* home;
    const char* cityLine;
    const char* countryLine;
  };
  // An address without a country is laid out as one at home: 1100 Wien from AT. A region equal to
  // the city is written once, so Berlin, Berlin gives "10115 Berlin".
  const Case cases[] = {
      {address("Springfield", "IL", "62704", "USA"), "US", "Springfield, IL 62704", ""},
      {address("Toronto", "ON", "M5V 2T6", "Canada"), "US", "Toronto ON M5V 2T6", "CANADA"},
      {address("Berlin", "Berlin", "10115", "Deutschland"), "DE", "10115 Berlin", ""},
      {address("Berlin", "", "10115", "DE"), "US", "10115 Berlin", "GERMANY"},
      {address("London", "", "SW1A 2AA", "England"), "GB", "London SW1A 2AA", ""},
      {address("Roma", "RM", "00186", "Italia"), "DE", "00186 Roma RM", "ITALY"},
      {address("Chiyoda-ku", "Tokyo", "100-0005", "Japan"), "JP", "Chiyoda-ku, Tokyo 100-0005", ""},
      {address("Wien", "", "1100", ""), "AT", "1100 Wien", ""},
      {address("Cape Town", "", "8001", "South Africa"), "", "Cape Town 8001", "SOUTH AFRICA"},
      {address("Cape Town", "", "8001", "South Africa"), "ZA", "Cape Town 8001", ""},
      {address("Cape Town", "", "8001", "South Africa"), "US", "Cape Town 8001", "SOUTH AFRICA"},
      {address("Cape Town", "", "8001", "south  africa"), "South Africa", "Cape Town 8001", ""},
  };
  for (const Case& c : cases) {
    Contact contact;
    contact.fullName = "Ann Lee";
    contact.addresses = {c.address};
    const LaidOutContact laidOut = layOutContact(contact, AddressChoice::kPreferred, c.home);
    EXPECT_EQ(laidOut.lines[2], c.cityLine) << c.address.country << " from " << c.home;
    // Index 3 is read for home addresses too, so the layout must keep an empty line there rather
    // than leave it out.
    EXPECT_EQ(laidOut.lines[3], c.countryLine) << c.address.country << " from " << c.home;
  }
}

TEST(AddressLayout, ChoosesThePreferredOrTheAskedKindOfAddress) {
  auto with = [](AddressKind kind, int preference, const char* street) {
    PostalAddress a;
    a.kind = kind;
    a.kindKnown = true;
    a.preference = preference;
    a.streetLines = {street};
    a.city = "Leeds";
    return a;
  };
  Contact contact;
  contact.fullName = "Ann Lee";
  // The preferred address stands last and is neither home nor work, so taking the first one, or
  // one by its kind, would fail the first check.
  contact.addresses = {with(AddressKind::kWork, 0, "work"), with(AddressKind::kHome, 0, "home"),
                       with(AddressKind::kOther, 1, "preferred")};
  EXPECT_EQ(layOutContact(contact, AddressChoice::kPreferred, "GB").lines[1], "preferred");
  EXPECT_EQ(layOutContact(contact, AddressChoice::kHome, "GB").lines[1], "home");
  EXPECT_EQ(layOutContact(contact, AddressChoice::kWork, "GB").lines[1], "work");
  // Removes the work address, which leaves home first and the preferred one second.
  contact.addresses.erase(contact.addresses.begin());
  const LaidOutContact noWork = layOutContact(contact, AddressChoice::kWork, "GB");
  // When the asked kind is missing, the choice falls back to the preference, not to the first
  // address left, and a note says so.
  EXPECT_EQ(noWork.lines[1], "preferred");
  // Stops the test here if there is no note, as the next line reads the first.
  ASSERT_EQ(noWork.notes.size(), 1u);
  EXPECT_EQ(noWork.notes[0], "no work address; the other one is used");
}

TEST(EntryNames, AreUpToEightCapitalsOfTheSurname) {
  struct Case {
    const char* surname;  // UTF-8
    const char* base;     // UTF-8 of the CP437 name
  };
  // An accent stays only where CP437 has the capital: É and Ü do, but À, Î, Õ and Ó become plain
  // letters. ß grows to SS, spaces and punctuation go before the cut to eight, and a surname that
  // leaves no letters is named ENTRY.
  const Case cases[] = {
      {"O'Brien", "OBRIEN"}, {"van der Berg", "VANDERBE"},
      {"Müller", "MÜLLER"},  {"Groß", "GROSS"},
      {"José", "JOSÉ"},      {"Łódź", "LODZ"},
      {"Ørsted", "ORSTED"},  {"李", "LI"},
      {"☎", "ENTRY"},        {"Smith-Jones 3rd", "SMITHJON"},
      {"àéîõü", "AÉIOÜ"},
  };
  // The surname goes to CP437 before the name is made, as in an import, and the result comes back
  // to UTF-8 only to be compared.
  for (const Case& c : cases)
    EXPECT_EQ(cp437::toUtf8(entryNameBase(toCp437Line(c.surname).text)), c.base) << c.surname;
}

TEST(EntryNames, AreMadeUniqueWithoutRegardToCase) {
  // In CP437 0x9A is Ü and 0x81 is ü, so the folding of case has to cover letters beyond ASCII as
  // well.
  const TakenNames taken = {nameKey("SMITH.ML6"), nameKey("smith2.ml6"), nameKey("M\x9A" "LLER.ML6")};
  // SMITH and smith2 are both taken, so the first free number is 3.
  EXPECT_EQ(uniqueEntryName("SMITH", taken), "SMITH3.ML6");
  // Only the comparison folds case; the name given back keeps the small ü it was called with.
  EXPECT_EQ(uniqueEntryName("M\x81LLER", taken), "M\x81LLER2.ML6");
  EXPECT_EQ(uniqueEntryName("LEE", taken), "LEE.ML6");
  // The number counts towards the eight characters: for 10 the base is cut to six, SCHWAR, before
  // it is added.
  EXPECT_EQ(uniqueEntryName("SCHWARZE", {nameKey("SCHWARZE.ML6")}, 10), "SCHWAR10.ML6");
}

}  // namespace
}  // namespace tvx::addresses
