// The input read in blocks: whatever the size of the blocks, the same
// contacts; what is too long for any label is cut as it is read and told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tools/addresses/address_book.h"
#include "tools/addresses/byte_source.h"
#include "tools/addresses/csv_rows.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

// Each contact as one line of text: its line, name, first street line and
// city, or the exported lines; the fault when the book has one.
std::vector<std::string> readAll(const std::string& bytes, size_t blockSize) {
  TextSource source(bytes, blockSize);
  std::vector<std::string> seen;
  const ReadResult read = readAddressBook(source, "", [&](Contact& c) {
    std::string text = std::to_string(c.line) + ":" + c.fullName + "|" + c.given + " " + c.family;
    for (const PostalAddress& a : c.addresses)
      text += "|" + (a.streetLines.empty() ? "" : a.streetLines[0]) + "|" + a.city;
    if (c.exported)
      for (const std::string& line : c.exported->lines) text += "|" + line;
    seen.push_back(text);
    return true;
  });
  seen.push_back(read.ok ? read.format : std::to_string(read.errorLine) + ": " + read.error);
  return seen;
}

TEST(Streaming, EveryBlockSizeReadsTheSameContacts) {
  const std::string books[] = {
      "Name,Street,City\r\n\"Lee, Ann\",\"1 \"\"High\"\" St\r\nFlat 2\",Leeds\r\n  Bob  ,2 Low St , York\r\n",
      "Name;Street;City\nM\xC3\xBCller \xE2\x82\xAC;\xF0\x9F\x8F\xA0 Weg 1;K\xC3\xB6ln\n\nZo\xC3\xAB;Dorf 2;Bonn",
      "Name,Street,City\r\nM\xFCller,Stra\xDF" "e 1,K\xF6ln\r\n",
      std::string("\xFF\xFEN\0a\0m\0e\0,\0C\0i\0t\0y\0\n\0\x3D\xD8\x00\xDE,\0R\0o\0m\0a\0", 36),
      "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:M=C3=BC=\r\nller\r\n"
      "ADR;HOME:;;1 High\r\n  St;Leeds;;;\r\nEND:VCARD\r\nBEGIN:VCARD\nVERSION:3.0\nFN:Bo\n b\n"
      "ADR:;;2 Low St;York;;;\nEND:VCARD\n",
      "Name,Street,City\r\nAnn,1 High St,Leeds\r\n\"Bob,2 Low St,York\r\n",
      "Name,Street,City\r\nAnn,1 High St,Leeds\x1A",
  };
  for (const std::string& book : books) {
    const std::vector<std::string> whole = readAll(book, book.size());
    for (size_t blockSize : {1, 2, 3, 5})
      EXPECT_EQ(readAll(book, blockSize), whole) << book << " in blocks of " << blockSize;
  }
  EXPECT_EQ(readAll(books[0], 1),
            (std::vector<std::string>{"2:Lee, Ann| |1 \"High\" St|Leeds", "4:Bob| |2 Low St|York",
                                      "CSV with commas, named columns (UTF-8)"}));
  EXPECT_EQ(readAll(books[3], 1).front(), "2:\xF0\x9F\x98\x80| ||Roma");
  EXPECT_EQ(readAll(books[4], 3).front(),
            "1:M\xC3\xBCller| |1 High  St|Leeds");  // 2.1 keeps the fold's space
  EXPECT_EQ(readAll(books[5], 2).back(),
            "3: broken quoting: a quoted field of the record that begins here is never closed");
}

// A field longer than any label line keeps its start (whole characters) and
// says how long it was; fields past the most a record keeps are counted.
TEST(Streaming, LongFieldsAndRecordsAreCutAsTheyAreRead) {
  const std::string euro = "\xE2\x82\xAC";
  std::string longField;
  for (size_t i = 0; i < kFieldBytesKept; ++i) longField += euro;
  const std::string text = "\"" + longField + "\"  ,b" + std::string(kFieldsKept + 5, ',') + "\r\nc,d\r\n";
  TextSource source(text, 7);
  TextStream stream(source, Encoding::kUtf8);
  CsvReader reader(stream, ',');
  CsvRow row;
  ASSERT_TRUE(reader.next(row));
  ASSERT_EQ(row.fields.size(), kFieldsKept);
  EXPECT_EQ(row.fields[0].size(), kFieldBytesKept / 3 * 3);
  EXPECT_EQ(row.fields[0].substr(0, 6), euro + euro);
  EXPECT_EQ(row.fields[1], "b");
  ASSERT_EQ(row.cut.size(), 1u);
  EXPECT_EQ(row.cut[0].index, 0u);
  EXPECT_EQ(row.cut[0].size, longField.size());
  EXPECT_EQ(row.fieldsLeftOut, 7u);
  ASSERT_TRUE(reader.next(row));
  EXPECT_EQ(row.fields, (std::vector<std::string>{"c", "d"}));
  EXPECT_EQ(row.line, 2);
  EXPECT_FALSE(reader.next(row));
  EXPECT_TRUE(reader.ok());
}

}  // namespace
}  // namespace tvx::addresses
