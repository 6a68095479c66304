// Number formatting: fixed decimals cut (not rounded), leading zeros
// dropped or filled to the width, the sign kept in front.
#include <gtest/gtest.h>

#include "kit/input/input_kit.h"

namespace tvx {
namespace {

// Pins what formatNumber returns for text, decimals, width, zero filling and point character. One
// table feeds two tests: the first compares each result with the expected text, the second formats
// each result again and expects no change.
struct FormatCase {
  const char* text;
  int decimals;
  int width;
  bool zeroFill;
  char point;
  const char* expected;
};

// Zero filling puts zeros between sign and digits until the width is reached: "-5" with 2 decimals
// and width 8 becomes "-0005.00", eight characters. The width does not cut: "123456" with 2
// decimals and width 6 gives nine characters.
const FormatCase kFormatCases[] = {
    {"3.14159", 2, 8, false, '.', "3.14"},
    {"-5", 2, 8, true, '.', "-0005.00"},
    {"0", 2, 8, false, '.', ".00"},
    {"0.5", 1, 8, false, '.', ".5"},
    {"007", 0, 8, false, '.', "7"},
    {"-0", 0, 8, false, '.', "0"},
    {"", 2, 8, true, '.', ""},
    {"-", 0, 8, false, '.', "0"},
    {"-", 2, 8, false, '.', ".00"},
    {"12.345", 2, 8, false, '.', "12.34"},
    {"123456", 2, 6, false, '.', "123456.00"},
    {"7", 0, 2, true, '.', "07"},
    {"1.", 0, 5, false, '.', "1"},
    {"1.99", 0, 5, false, '.', "1"},
    {"-1.5", 3, 8, true, '.', "-001.500"},
    {"0.00", 2, 6, true, '.', "000.00"},
    {"-000", 1, 6, false, '.', ".0"},
    {"0", 0, 4, true, '.', "0000"},
    {"25", 0, 1, true, '.', "25"},
    {"-12", 0, 3, true, '.', "-12"},
    {"000120.50", 3, 10, false, '.', "120.500"},
    {"3,14159", 2, 8, false, ',', "3,14"},
    {"-5", 2, 8, true, ',', "-0005,00"},
    {"0,0", 1, 4, false, ',', ",0"},
    {"123456789012345", 0, 15, false, '.', "123456789012345"},
};

TEST(FormatNumber, TableOfCases) {
  for (const FormatCase& c : kFormatCases) {
    EXPECT_EQ(formatNumber(c.text, c.decimals, c.width, c.zeroFill, c.point), c.expected)
        << "text \"" << c.text << "\" decimals " << c.decimals << " width " << c.width
        << (c.zeroFill ? " zero-filled" : "") << " point " << c.point;
  }
}

// Results are fed back in as input, so short forms such as ".00" and ",0" must be accepted and
// filled ones must not grow.
TEST(FormatNumber, FormattingTwiceChangesNothing) {
  for (const FormatCase& c : kFormatCases) {
    const std::string once = formatNumber(c.text, c.decimals, c.width, c.zeroFill, c.point);
    EXPECT_EQ(formatNumber(once, c.decimals, c.width, c.zeroFill, c.point), once) << c.text;
  }
}

}  // namespace
}  // namespace tvx
