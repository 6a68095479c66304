// The date check: month, day and year in the order of the date format, the
// format's separator at characters 3 and 6, years 1901 to 2099.
#include <gtest/gtest.h>

#include <cstdio>

#include "kit/input/input_kit.h"

namespace tvx {
namespace {

struct DateCase {
  const char* text;
  int width;
  int format;
  bool valid;
};

const DateCase kDateCases[] = {
    // Width 8, month first with "-".
    {"02-29-96", 8, 1, true},
    {"02-29-97", 8, 1, false},
    {"13-01-93", 8, 1, false},
    {"01-32-93", 8, 1, false},
    {"01/02/93", 8, 1, false},
    {"01-02-00", 8, 1, false},  // year 0
    {"00-10-93", 8, 1, false},
    {"04-30-93", 8, 1, true},
    {"04-31-93", 8, 1, false},
    {"12-31-99", 8, 1, true},
    {"01-00-93", 8, 1, false},
    {"1-01-93", 8, 1, false},
    {"01-01-9", 8, 1, true},  // year 9 counts as 1909
    {"01-01-", 8, 1, false},
    {"01-01-9-", 8, 1, false},
    {"01.01.93", 8, 1, false},
    // Month first with "/".
    {"12/31/99", 8, 2, true},
    {"12-31-99", 8, 2, false},
    {"02/28/2001", 10, 2, true},
    {"02/29/2001", 10, 2, false},
    // Day first.
    {"29-02-96", 8, 3, true},
    {"31-04-90", 8, 3, false},
    {"02-29-96", 8, 3, false},
    {"31/12/50", 8, 4, true},
    {"31-12-50", 8, 4, false},
    {"31.12.2099", 10, 5, true},
    {"01.01.1900", 10, 5, false},
    {"01.01.1901", 10, 5, true},
    {"01.01.2100", 10, 5, false},
    {"29.02.2000", 10, 5, true},
    // A two-digit year in a field of width 10 is not lifted into 1900.
    {"01-01-93", 10, 1, false},
    {"01-01-1993", 10, 1, true},
    // Formats outside 1 to 5 are format 1.
    {"02-29-96", 8, 0, true},
    {"29.02.96", 8, 6, false},
};

TEST(DateCheck, TableOfCases) {
  for (const DateCase& c : kDateCases) {
    EXPECT_EQ(validDate(c.text, c.width, c.format), c.valid)
        << "\"" << c.text << "\" width " << c.width << " format " << c.format;
  }
}

TEST(DateCheck, LastDayOfEveryMonth) {
  const int lastDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  for (int month = 1; month <= 12; ++month) {
    char last[32], after[32];
    std::snprintf(last, sizeof last, "%02d-%02d-1993", month, lastDays[month - 1]);
    std::snprintf(after, sizeof after, "%02d-%02d-1993", month, lastDays[month - 1] + 1);
    EXPECT_TRUE(validDate(last, 10, 1)) << last;
    EXPECT_FALSE(validDate(after, 10, 1)) << after;
  }
}

}  // namespace
}  // namespace tvx
