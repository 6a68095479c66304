// The text rows of a feature's field table become DEFSCREEN's two lists.
#include <gtest/gtest.h>

#include "kit/input/input_kit.h"

namespace tvx {
namespace {

// Turns text rows into one flat list of integers and one list of restriction texts. Each field row
// gives six integers and one quoted text; the closing 9999 joins the integers but adds no text. A
// failed parse returns false with the index of the row at fault.
TEST(FieldRows, RowsBecomeDefinitionsAndRestrictions) {
  const std::vector<std::string> rows = {
      " 7, 6, 44, 30, 112, 99, \"\"",
      " 10002, 7, 44, 8, 112, 99, \"\"",
      "17,8,44,2,30,99,\"0123456789,-\"",
      " 9999",
  };
  std::vector<int> definitions;
  std::vector<std::string> restrictions;
  ASSERT_TRUE(parseFieldRows(rows, definitions, restrictions));
  // Three rows of six and the end mark make 19 integers; blanks before a number do not matter.
  EXPECT_EQ(definitions,
            (std::vector<int>{7, 6, 44, 30, 112, 99, 10002, 7, 44, 8, 112, 99, 17, 8, 44, 2, 30, 99, 9999}));
  // The comma inside the quotes belongs to the text and does not split the row.
  EXPECT_EQ(restrictions, (std::vector<std::string>{"", "", "0123456789,-"}));
}

TEST(FieldRows, DoubledQuoteStandsForOneQuote) {
  std::vector<int> definitions;
  std::vector<std::string> restrictions;
  ASSERT_TRUE(parseFieldRows({" 7, 1, 1, 5, 7, 99, \"A\"\"B\"", " 9999"}, definitions, restrictions));
  EXPECT_EQ(restrictions, (std::vector<std::string>{"A\"B"}));
}

TEST(FieldRows, OnlyTheEndRowIsAnEmptyDefinition) {
  // Filled beforehand to show that old contents are replaced, not added to.
  std::vector<int> definitions{1, 2};
  std::vector<std::string> restrictions{"x"};
  ASSERT_TRUE(parseFieldRows({" 9999"}, definitions, restrictions));
  EXPECT_EQ(definitions, std::vector<int>{9999});
  EXPECT_TRUE(restrictions.empty());
}

TEST(FieldRows, MalformedRowsAreReportedByIndex) {
  struct BadCase {
    std::vector<std::string> rows;
    int badRow;
  };
  // A missing end row is reported at the index just past the last row: 1 for one row, 0 for none.
  const BadCase cases[] = {
      {{" 7, 6, 44, 30, 112, \"\"", " 9999"}, 0},            // five integers
      {{" 7, 6, 44, 30, 112, 99", " 9999"}, 0},              // no restriction
      {{" 7, 6, 44, 30, 112, 99, \"\"", " 7, 6, x, 30, 112, 99, \"\"", " 9999"}, 1},
      {{" 7, 6, 44, 30, 112, 99, \"abc", " 9999"}, 0},       // unterminated text
      {{" 7, 6, 44, 30, 112, 99, \"a\"b\"", " 9999"}, 0},    // stray quote
      {{" 7, 6, 44, 30, 112, 99, \"\""}, 1},                 // no end row
      {{}, 0},
  };
  for (const BadCase& c : cases) {
    std::vector<int> definitions;
    std::vector<std::string> restrictions;
    // No row has index -1, so a failure that left it unset would show.
    int badRow = -1;
    // The message tests for an empty list first, as front() on one is undefined.
    EXPECT_FALSE(parseFieldRows(c.rows, definitions, restrictions, &badRow))
        << (c.rows.empty() ? std::string("(no rows)") : c.rows.front());
    EXPECT_EQ(badRow, c.badRow);
  }
}

}  // namespace
}  // namespace tvx
