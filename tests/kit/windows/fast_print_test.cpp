// Fast print: absolute text through the screen text output.
#include "tests/kit/windows/kit_fixture.h"

namespace tvx::testing {
namespace {

using FastPrintTest = KitTest;

// Checks that FASTPRT writes at an absolute row and column, sets the kit's text attribute and
// leaves the cursor behind the text. The colour cases run as one parameterised test; the others
// compare screen snapshots to show which cells must stay untouched at the edges of the screen and
// after a window is removed.
struct ColourCase {
  int foreground, background;
  uint8_t attribute;
};

class FastPrintColourTest : public KitTest, public ::testing::WithParamInterface<ColourCase> {};

TEST_P(FastPrintColourTest, WritesCharactersWithTheColourAttribute) {
  const ColourCase& c = GetParam();
  kit.FASTPRT("[ MAIN MENU ]", 3, 33, c.foreground, c.background);
  EXPECT_EQ(screenText(screen(), 3, 33, 13), "[ MAIN MENU ]");
  EXPECT_TRUE(attributesAre(screen(), 3, 33, 13, c.attribute));
  EXPECT_EQ(kit.textAttribute(), c.attribute);
}

// Foregrounds from 16 up set the blink bit, and backgrounds count modulo 8: 30 on 1 is 14 on 1
// plus 0x80, giving 0x9E, and 1 on 8 gives 0x01.
INSTANTIATE_TEST_SUITE_P(Colours, FastPrintColourTest,
                         ::testing::Values(ColourCase{14, 4, 0x4E}, ColourCase{7, 1, 0x17},
                                           ColourCase{0, 7, 0x70}, ColourCase{30, 1, 0x9E},
                                           ColourCase{16, 0, 0x80}, ColourCase{1, 8, 0x01},
                                           ColourCase{15, 1, 0x1F}));

// Even without text the colours take effect: 7 on 1 leaves attribute 0x17 for later output.
TEST_F(FastPrintTest, EmptyTextOnlyMovesTheCursor) {
  const auto before = snapshot();
  kit.FASTPRT("", 7, 12, 7, 1);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(screen().cursor().row, 7);
  EXPECT_EQ(screen().cursor().column, 12);
  EXPECT_EQ(kit.textAttribute(), 0x17);
}

TEST_F(FastPrintTest, CursorEndsJustAfterTheText) {
  kit.FASTPRT("abc", 4, 10, 7, 0);
  EXPECT_EQ(screen().cursor().row, 4);
  EXPECT_EQ(screen().cursor().column, 13);
}

TEST_F(FastPrintTest, FullBottomRowDoesNotScroll) {
  const auto before = snapshot();
  const std::string row(80, '\xB2');
  kit.FASTPRT(row, 25, 1, 8, 1);
  EXPECT_EQ(screenRow(screen(), 25), row);
  EXPECT_TRUE(attributesAre(screen(), 25, 1, 80, 0x18));
  auto after = snapshot();
  // A scroll would shift these 24 rows up, so each of their cells must be as before.
  for (int i = 0; i < 24 * 80; ++i) ASSERT_EQ(after[i], before[i]) << i;
}

TEST_F(FastPrintTest, TextPastColumn80ContinuesOnTheNextRow) {
  kit.FASTPRT("abcdef", 5, 78, 7, 0);
  EXPECT_EQ(screenText(screen(), 5, 78, 3), "abc");
  EXPECT_EQ(screenText(screen(), 6, 1, 3), "def");
  EXPECT_EQ(screen().cursor().row, 6);
  EXPECT_EQ(screen().cursor().column, 4);
}

// Only two cells are left from column 79, so "z" is lost; it must not wrap to the top left cell,
// and the cursor must stay on the screen.
TEST_F(FastPrintTest, TextPastTheLastCellIsDropped) {
  const auto before = snapshot();
  kit.FASTPRT("xyz", 25, 79, 7, 0);
  EXPECT_EQ(screenText(screen(), 25, 79, 2), "xy");
  EXPECT_EQ(at(1, 1), before[0]);
  EXPECT_TRUE(TextScreen::inside(screen().cursor().row, screen().cursor().column));
}

// The text lies inside window 3, so removing the window brings back the cells saved beneath it and
// no printed text remains.
TEST_F(FastPrintTest, TextInAWindowGoesWithTheWindow) {
  const auto before = snapshot();
  make(3, "", 3, 26, 28, 15, 79, 11);
  kit.FASTPRT("[ MAIN MENU ]", 3, 33, 14, 4);
  kit.REMWIND(3, 1);
  EXPECT_EQ(snapshot(), before);
}

}  // namespace
}  // namespace tvx::testing
