// PrintBorderStrip against the bytes of the border catalogue: every border,
// both edges, one and two across.
#include <gtest/gtest.h>

#include <tuple>

#include "borders/border_catalogue.h"
#include "borders/border_strip.h"
#include "tests/borders/expected_strips.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

using testing::bytes;
using testing::strips::expectedStrip;

struct StripFixture {
  testing::TestMachine machine;
  WindowKit kit{machine};
  PrinterChannel printer{kit};
  BorderState borders;

  const std::string& sent() { return machine.printer().bytes(); }
};

class EveryStrip : public ::testing::TestWithParam<std::tuple<int, int, int, int>> {};

TEST_P(EveryStrip, SendsTheCatalogueBytes) {
  const auto [border, edge, across, startColumn] = GetParam();
  StripFixture f;
  PrintBorderStrip(f.printer, f.borders, startColumn, edge, across, border);
  EXPECT_EQ(f.sent(), expectedStrip(border, edge, across, startColumn))
      << "border " << border << " edge " << edge << " across " << across;
}

INSTANTIATE_TEST_SUITE_P(Catalogue, EveryStrip,
                         ::testing::Combine(::testing::Range(1, 11),  // every BorderNumber
                                            ::testing::Values(1, 2),  // top, bottom
                                            ::testing::Values(1, 2),  // across
                                            ::testing::Values(0, 34)));

// The callers pass 2 for two across, but any value other than 1 means two.
TEST(PrintBorderStrip, AnyAcrossOtherThanOneIsTwo) {
  for (int border : {4, 8}) {
    StripFixture f;
    PrintBorderStrip(f.printer, f.borders, 0, 1, 3, border);
    EXPECT_EQ(f.sent(), expectedStrip(border, 1, 2)) << "border " << border;
  }
}

// What the printer must see per strip whatever the border: header + 175
// bytes on the raw channel, then the spacer or the line end.
TEST(PrintBorderStrip, EveryBitImageIsHeaderAnd175Bytes) {
  for (int border : kStandardBorderList) {
    for (int edge : {1, 2}) {
      StripFixture f;
      PrintBorderStrip(f.printer, f.borders, 0, edge, 2, border);
      const std::string& out = f.sent();
      ASSERT_EQ(out.size(), 2u * (4 + 175 + 6) + 2) << "border " << border;
      EXPECT_EQ(out.substr(0, 4), bytes({27, 76, 175, 0}));
      EXPECT_EQ(out.substr(179, 6), bytes({27, 77, 32, 32, 27, 80}));
      EXPECT_EQ(out.substr(185, 4), bytes({27, 76, 175, 0}));
      EXPECT_EQ(out.substr(364, 6), bytes({27, 77, 32, 32, 27, 80}));
      EXPECT_EQ(out.substr(370), bytes({13, 10}));
    }
  }
}

TEST(PrintBorderStrip, OneAcrossEndsTheLineAtOnce) {
  StripFixture f;
  PrintBorderStrip(f.printer, f.borders, 0, 1, 1, 1);
  EXPECT_EQ(f.sent().size(), 4u + 175 + 2);
  EXPECT_EQ(f.sent().substr(179), bytes({13, 10}));
}

TEST(PrintBorderStrip, CustomBeforeTheEditorIsBlank) {
  StripFixture f;
  PrintBorderStrip(f.printer, f.borders, 0, 1, 2, kCustomBorderNumber);
  const std::string strip = bytes({27, 76, 175, 0}) + std::string(175, '\0');
  const std::string spacer = bytes({27, 77, 32, 32, 27, 80});
  EXPECT_EQ(f.sent(), strip + spacer + strip + spacer + bytes({13, 10}));
}

// Pattern bytes 13 and 10 are dots: no line feed may be slipped in after a
// 13 inside the image, or the printer would take one column too many.
TEST(PrintBorderStrip, CustomColumnsGoOutRawAndRepeatSevenTimes) {
  StripFixture f;
  std::array<int, 25> columns{};
  for (int c = 0; c < 25; ++c) columns[c] = (c * 37 + 13) % 256;
  columns[0] = 13;
  columns[1] = 10;
  columns[24] = 255;
  for (int c = 0; c < 25; ++c) f.borders.CustomBorderColumns[c] = std::to_string(columns[c]);
  for (int edge : {1, 2}) {
    f.machine.printer().clearBytes();
    PrintBorderStrip(f.printer, f.borders, 0, edge, 1, kCustomBorderNumber);
    EXPECT_EQ(f.sent(), expectedStrip(kCustomBorderNumber, edge, 1, 0, columns));
  }
}

TEST(PrintBorderStrip, SpacesBeforeTheStripCountAsPrinterColumns) {
  StripFixture f;
  PrintBorderStrip(f.printer, f.borders, 34, 1, 2, 4);
  EXPECT_EQ(f.sent().substr(0, 35), std::string(34, ' ') + '\x1b');
  // The line end puts the printer back at the left margin.
  EXPECT_EQ(f.printer.columnCount(), 1);
}

TEST(PrintBorderStrip, UnknownBorderSendsNothing) {
  for (int border : {0, 11, -1}) {
    StripFixture f;
    PrintBorderStrip(f.printer, f.borders, 5, 1, 2, border);
    EXPECT_TRUE(f.sent().empty()) << "border " << border;
  }
}

TEST(BorderCatalogue, NamesInOrder) {
  const char* names[] = {"Single Line", "Double Line", "Chevron",     "Box-in-Box", "Small Chain",
                         "Rope",        "Sine Wave",   "Small Chain", "Rope",       "Custom"};
  for (int n = 1; n <= 10; ++n) {
    ASSERT_NE(findBorder(n), nullptr);
    EXPECT_EQ(findBorder(n)->menuName, names[n - 1]);
    EXPECT_EQ(findBorder(n)->kind == StripKind::kDownloadedCharacter, n >= 7 && n <= 9);
  }
  EXPECT_EQ(findBorder(0), nullptr);
  EXPECT_EQ(findBorder(11), nullptr);
}

}  // namespace
}  // namespace tvx
