// The directory printout's search pattern, preview lines and printer bytes.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "printdir/directory_listing.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {
namespace {

// A listing table as the directory reader keeps it: element 0 empty.
std::vector<std::string> table(int count) {
  // Names start at index 1, so table(3) has four elements and table(0) still has one.
  std::vector<std::string> names = {""};
  for (int i = 1; i <= count; ++i) names.push_back("F" + std::to_string(i) + ".TXT");
  return names;
}

// Pads to 14 and cuts there. It agrees with printoutField() for names of up to twelve characters,
// but a longer one would keep characters 13 and 14, so use it for short names only.
std::string field(const std::string& name) { return (name + std::string(14, ' ')).substr(0, 14); }

TEST(DirectoryListing, SearchPatterns) {
  // In these cases names of two or three characters get "*.*" directly and longer ones get a
  // backslash first, so "DOS" is a prefix to match while "LIST" is a directory to open.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"A:", "A:*.*"},
      {"C:\\", "C:\\*.*"},
      {"DOS", "DOS*.*"},
      {"C:\\DOS", "C:\\DOS\\*.*"},
      {"C:\\DOS\\", "C:\\DOS\\\\*.*"},  // doubled, and still a valid pattern
      {"LIST", "LIST\\*.*"},
  };
  for (const auto& [name, pattern] : cases) EXPECT_EQ(directorySearchPattern(name), pattern) << name;
}

TEST(DirectoryListing, NamesAreFieldsOfTwelveAndTwoSpaces) {
  EXPECT_EQ(printoutField("A.B"), "A.B           ");
  EXPECT_EQ(printoutField("ABCDEFGH.TXT"), "ABCDEFGH.TXT  ");
  EXPECT_EQ(printoutField("a-much-longer-name.txt"), "a-much-longe  ");
  EXPECT_EQ(printoutField(""), std::string(14, ' '));
}

TEST(DirectoryListing, PreviewHasFourNamesALineAndAtMostSixty) {
  const std::vector<std::string> names = table(61);
  const std::vector<std::string> lines = previewLines(names, 61);
  // Four names a line up to the limit of 60 gives 15 lines; the 61st name is dropped and starts no
  // sixteenth line.
  ASSERT_EQ(lines.size(), 15u);
  EXPECT_EQ(lines[0], field("F1.TXT") + field("F2.TXT") + field("F3.TXT") + field("F4.TXT"));
  EXPECT_EQ(lines[14], field("F57.TXT") + field("F58.TXT") + field("F59.TXT") + field("F60.TXT"));
  const std::vector<std::string> five = previewLines(table(5), 5);
  ASSERT_EQ(five.size(), 2u);
  // A short last line ends after its last field and is not filled up to four.
  EXPECT_EQ(five[1], field("F5.TXT"));
  EXPECT_TRUE(previewLines(table(0), 0).empty());
}

// Builds the whole text by hand. Lines end in "\r" alone at this level, whereas the scenario
// tests, which look at what reaches the printer, expect "\r\n".
std::string expectedPrintout(const std::string& directory, int count) {
  std::string out = bytes({15}) + "Directory of: " + directory + "\r" + bytes({27, 48});
  const std::vector<std::string> names = table(count);
  for (int i = 1; i <= count; ++i) {
    out += field(names[static_cast<size_t>(i)]);
    // The line ends after names 6, 12 and so on, even when no name follows, so a multiple of six
    // leaves the closing codes on a line of their own.
    if (i % 6 == 0) out += "\r";
  }
  return out + bytes({18, 27, 50}) + "\r";
}

TEST(DirectoryListing, PrintoutOfTwelveEndsWithAnEmptyLineAndThirteenWithALineOfOne) {
  const std::vector<std::string> twelve = table(12);
  const std::string printed12 = printoutText("C:\\X", twelve, 12);
  EXPECT_EQ(printed12, expectedPrintout("C:\\X", 12));
  // Two full lines of 84 characters, then the line end of the closing codes.
  EXPECT_NE(printed12.find(field("F12.TXT") + "\r" + bytes({18, 27, 50}) + "\r"), std::string::npos);

  // The thirteenth name shares its line with the closing codes, so there is no line end between
  // them.
  const std::string printed13 = printoutText("C:\\X", table(13), 13);
  EXPECT_EQ(printed13, expectedPrintout("C:\\X", 13));
  EXPECT_NE(printed13.find(field("F12.TXT") + "\r" + field("F13.TXT") + bytes({18, 27, 50}) + "\r"),
            std::string::npos);

  // With no names the heading and the closing codes are still printed, back to back.
  EXPECT_EQ(printoutText("A:", table(0), 0),
            bytes({15}) + "Directory of: A:\r" + bytes({27, 48, 18, 27, 50}) + "\r");
}

}  // namespace
}  // namespace tvx::testing
