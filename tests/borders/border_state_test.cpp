// How an entry of CustomBorderColumns becomes a dot column.
#include <gtest/gtest.h>

#include "borders/border_pattern.h"
#include "borders/border_state.h"

namespace tvx {
namespace {

// Fractions round to the nearest whole number and exact halves to the even one: 12.5 gives 12,
// 13.5 gives 14, and 2.5001 gives 3. Results are held within 0 to 255, and text that is not a
// plain decimal number, such as "12x" or "1e2", gives 0.
TEST(CustomColumnValue, ReadsTheEditorsTextAndAnythingElseSafely) {
  struct Case {
    const char* entry;
    int value;
  } cases[] = {
      {"", 0},        {"   ", 0},     {"0", 0},        {"1", 1},
      {"128", 128},   {"255", 255},   {" 37", 37},     {"37  ", 37},
      {" +9 ", 9},    {"12.5", 12},   {"13.5", 14},    {"12.4", 12},
      {"99.6", 100},  {"256", 255},   {"100000", 255}, {"-4", 0},
      {"abc", 0},     {"12x", 0},     {"1e2", 0},      {"nan", 0},
      {"0.5", 0},     {"0.6", 1},     {"-0.4", 0},     {"254.5", 254},
      {"254.6", 255}, {"255.4", 255}, {".5", 0},       {"1.5", 2},
      {"7.", 7},      {"2.500", 2},   {"2.5001", 3},   {"+-4", 0},
      {".", 0},       {"1.2.3", 0},   {"inf", 0},      {"99999999999999999999", 255},
  };
  for (const Case& c : cases) EXPECT_EQ(customColumnValue(c.entry), c.value) << '"' << c.entry << '"';
}

TEST(StripPattern, RepeatsValuesAndNestedGroups) {
  EXPECT_EQ(expandStripPattern("1 2 3"), (std::vector<uint8_t>{1, 2, 3}));
  EXPECT_EQ(expandStripPattern("3*7"), (std::vector<uint8_t>{7, 7, 7}));
  // The inner group expands first, so one pass gives 1 3 3 4 and the outer count repeats all four
  // values.
  EXPECT_EQ(expandStripPattern("2*(1 2*(3) 4)"), (std::vector<uint8_t>{1, 3, 3, 4, 1, 3, 3, 4}));
  EXPECT_EQ(expandStripPattern(""), (std::vector<uint8_t>{}));
}

TEST(StripPattern, StopsAtAFault) {
  EXPECT_EQ(expandStripPattern("1 2 x 3"), (std::vector<uint8_t>{1, 2}));
  EXPECT_EQ(expandStripPattern("1 256"), (std::vector<uint8_t>{1}));
  // A group counts only once it is closed, so the 3 and 4 already read are dropped and just the
  // value before the group stays.
  EXPECT_EQ(expandStripPattern("1 2*(3 4"), (std::vector<uint8_t>{1}));
  EXPECT_EQ(expandStripPattern("1 ) 2"), (std::vector<uint8_t>{1}));
}

}  // namespace
}  // namespace tvx
