// The colours a row is drawn in: a blank's foreground is chosen to spare
// colour changes, and nothing that can be seen changes.
#include <gtest/gtest.h>

#include <string>

#include "platform/posix/terminal/blank_colours.h"

namespace tvx::terminal {
namespace {

// A row written as its characters and, cell by cell, a letter for each
// cell's attribute; the rest of the row is blanks in 0x07.
uint8_t attributeOf(char letter) {
  switch (letter) {
    case 'y': return 0x1E;  // yellow on blue
    case 'w': return 0x17;  // grey on blue
    case 'r': return 0x1C;  // red on blue
    case 'R': return 0x4F;  // white on red
    case 'k': return 0x9E;  // blinking yellow on blue
    default: return 0x07;
  }
}

Row makeRow(const std::string& characters, const std::string& attributes) {
  Row row;
  row.fill(Cell{' ', 0x07});
  for (size_t i = 0; i < characters.size(); ++i)
    row[i] = Cell{static_cast<uint8_t>(characters[i]), attributeOf(attributes[i])};
  return row;
}

std::string attributesOf(const Row& row, size_t count) {
  std::string letters;
  for (size_t i = 0; i < count; ++i) {
    char letter = '?';
    for (char candidate : std::string("ywrRk."))
      if (attributeOf(candidate) == row[i].attribute) letter = candidate;
    letters += letter;
  }
  return letters;
}

bool anyColour(uint8_t) { return true; }

struct RowCase {
  const char* name;
  std::string shownCharacters, shownAttributes;  // empty: nothing known is shown
  std::string wantedCharacters, wantedAttributes;
  std::string drawnAttributes;  // of the cells from the first
  std::string written;          // 'x' for each cell that must be written again
};

// clang-format off
const RowCase kRowCases[] = {
    {"a dot grid's blanks take the dots' colour",
     "", "",
     ". . . .", "wywywyw",
     "wwwwwww", "xxxxxxx"},
    {"a blank whose foreground alone changed is not written",
     "ab   cd", "yyyyyyy",
     "ab   cd", "yywwwyy",
     "yyyyyyy", "......."},
    {"a glyph whose foreground alone changed is written in its colour",
     "ab   cd", "yyyyyyy",
     "ab   cd", "wyyyyyy",
     "wyyyyyy", "x......"},
    {"a blank on a new background is written",
     "ab   cd", "yyyyyyy",
     "ab   cd", "yyRRRyy",
     "yyRRRyy", "..xxx.."},
    {"a blank keeps its blink bit",
     "ab   cd", "yyyyyyy",
     "ab   cd", "yykkkyy",
     "yykkkyy", "..xxx.."},
    {"blanks between new words are written again in the words' colour",
     "          ", "rrrrrrrrrr",
     "-- Name --", "wwrwwwwrww",
     "wwwwwwwwww", "xxxxxxxxxx"},
    {"a long run of blanks standing in one colour is left alone",
     "|        |", "rrrrrrrrrr",
     "[        ]", "wyyyyyyyyw",
     "wrrrrrrrrw", "x........x"},
    {"blanks on a background of their own take the next glyph's colour",
     "", "",
     "ab  cd", "RRyyyy",
     "RRyyyy", "xxxxxx"},
};
// clang-format on

TEST(BlankColours, ChoosesForegroundsOfBlanksOnly) {
  for (const RowCase& c : kRowCases) {
    const Row wanted = makeRow(c.wantedCharacters, c.wantedAttributes);
    const Row shown = makeRow(c.shownCharacters, c.shownAttributes);
    const bool known = !c.shownCharacters.empty();
    const Row drawn = rowToDraw(wanted, known ? &shown : nullptr, anyColour);
    const size_t count = c.wantedCharacters.size();
    EXPECT_EQ(attributesOf(drawn, count), c.drawnAttributes) << c.name;
    std::string written;
    for (size_t i = 0; i < count; ++i) written += !known || drawn[i] != shown[i] ? 'x' : '.';
    EXPECT_EQ(written, c.written) << c.name;
    for (size_t i = 0; i < wanted.size(); ++i)
      ASSERT_TRUE(looksAlike(drawn[i], wanted[i])) << c.name << ": cell " << i << " looks different";
  }
}

TEST(BlankColours, ABlankKeepsItsOwnColoursWhereNoOtherCanBeShown) {
  const Row wanted = makeRow(". . .", "wywyw");
  const Row drawn = rowToDraw(wanted, nullptr, [](uint8_t attribute) { return attribute == 0x1E; });
  EXPECT_EQ(attributesOf(drawn, 5), "wywyw");
}

TEST(BlankColours, OnlySpaceNulAnd255AreBlank) {
  for (int code = 0; code < 256; ++code)
    EXPECT_EQ(showsOnlyBackground(static_cast<uint8_t>(code)), code == 0 || code == 32 || code == 255)
        << code;
}

}  // namespace
}  // namespace tvx::terminal
