// Windows: frames, shadows, placement, titles, saving and putting back.
#include <set>
#include <utility>

#include "tests/kit/windows/kit_fixture.h"

namespace tvx::testing {
namespace {

using WindowsTest = KitTest;

// The characters are codes of the PC character set, single lines for style 1 and double ones for
// style 2. Style 0 expects 32 throughout, so a frameless window still spends its border cells on
// blanks.
struct FrameCase {
  int style;
  uint8_t topLeft, topRight, horizontal, vertical, bottomLeft, bottomRight;
};

class FrameTest : public KitTest, public ::testing::WithParamInterface<FrameCase> {};

// Width and height include the frame: 20 columns from column 10 end at 10 + 20 - 1 = 29, which
// leaves 18 interior columns, and 6 rows from row 5 end at row 10.
TEST_P(FrameTest, DrawsCornersLinesAndBlankInteriorInWindowColour) {
  const FrameCase& c = GetParam();
  make(1, "", 5, 10, 20, 6, 30, c.style);  // rows 5..10, columns 10..29
  EXPECT_EQ(at(5, 10).character, c.topLeft);
  EXPECT_EQ(at(5, 29).character, c.topRight);
  EXPECT_EQ(at(10, 10).character, c.bottomLeft);
  EXPECT_EQ(at(10, 29).character, c.bottomRight);
  for (int column = 11; column <= 28; ++column) {
    EXPECT_EQ(at(5, column).character, c.horizontal);
    EXPECT_EQ(at(10, column).character, c.horizontal);
  }
  for (int row = 6; row <= 9; ++row) {
    EXPECT_EQ(at(row, 10).character, c.vertical);
    EXPECT_EQ(at(row, 29).character, c.vertical);
    EXPECT_EQ(screenText(screen(), row, 11, 18), std::string(18, ' '));
  }
  for (int row = 5; row <= 10; ++row) EXPECT_TRUE(attributesAre(screen(), row, 10, 20, 30));
  EXPECT_EQ(kit.windowStatus(), 0);
}

INSTANTIATE_TEST_SUITE_P(FrameLines, FrameTest,
                         ::testing::Values(FrameCase{0, 32, 32, 32, 32, 32, 32},
                                           FrameCase{1, 218, 191, 196, 179, 192, 217},
                                           FrameCase{2, 201, 187, 205, 186, 200, 188}));

// Where the shadow of each position falls for a frame at rows 10..13 and
// columns 20..29 (10 wide, 4 high).
struct ShadowCase {
  int style;
  int stripFirstColumn;  // two columns wide
  // Three of the four frame rows: 11..13 when the shadow falls below the frame, 10..12 when it
  // falls above.
  int stripFirstRow, stripLastRow;
  // Row 14 lies just under the frame and row 9 just over it. The ten cells are shifted two columns
  // towards the strip and so fill the corner where both parts meet.
  int shadowRow, shadowFirstColumn;  // ten cells long
  // Upper left corner of the smallest rectangle holding frame and shadow. For style 31 the shadow
  // reaches up to row 9 and left to column 18.
  int savedTop, savedLeft;
};

class ShadowTest : public KitTest, public ::testing::WithParamInterface<ShadowCase> {};

// Compares the cells outside the frame with a copy taken beforehand, so a shadow that is too long
// or misplaced fails as surely as one that is missing.
TEST_P(ShadowTest, DarkensExactlyTheShadowCellsAndSavesThemWithTheWindow) {
  const ShadowCase& c = GetParam();
  const auto before = snapshot();
  make(2, "", 10, 20, 10, 4, 112, c.style);

  // A set drops duplicates, so the size check below proves that strip and row do not overlap: 3 x
  // 2 + 10 = 16 distinct cells.
  std::set<std::pair<int, int>> shadow;
  for (int row = c.stripFirstRow; row <= c.stripLastRow; ++row)
    for (int column = c.stripFirstColumn; column < c.stripFirstColumn + 2; ++column)
      shadow.insert({row, column});
  for (int column = c.shadowFirstColumn; column < c.shadowFirstColumn + 10; ++column)
    shadow.insert({c.shadowRow, column});
  ASSERT_EQ(shadow.size(), 16u);

  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column) {
      const bool inFrame = row >= 10 && row <= 13 && column >= 20 && column <= 29;
      if (inFrame) continue;
      // The snapshot is a flat list with 80 cells to a row, while positions count from 1: row 14,
      // column 22 is element 13 x 80 + 21 = 1061.
      const Cell old = before[(row - 1) * 80 + column - 1];
      const Cell now = at(row, column);
      EXPECT_EQ(now.character, old.character) << row << "," << column;
      const uint8_t expected = shadow.count({row, column}) ? 8 : old.attribute;
      EXPECT_EQ(now.attribute, expected) << row << "," << column;
    }

  const auto& record = kit.WINDTAB(2);
  EXPECT_EQ(record.top, c.savedTop);
  EXPECT_EQ(record.left, c.savedLeft);
  EXPECT_EQ(record.width, 12);
  EXPECT_EQ(record.height, 5);
  // Integer division drops the frame digit, so 21 gives position 2. This works for styles below
  // 100, which have no title bar digit.
  EXPECT_EQ(record.shadow, c.style / 10);
  // The exact comparison needs the shadow cells in the saved image; an image of the frame alone
  // would leave 16 dark cells behind.
  kit.REMWIND(2, 1);
  EXPECT_EQ(snapshot(), before);
}

INSTANTIATE_TEST_SUITE_P(ShadowPositions, ShadowTest,
                         ::testing::Values(ShadowCase{11, 30, 11, 13, 14, 22, 10, 20},
                                           ShadowCase{21, 18, 11, 13, 14, 18, 10, 18},
                                           ShadowCase{31, 18, 10, 12, 9, 18, 9, 18},
                                           ShadowCase{41, 30, 10, 12, 9, 22, 9, 20}));

TEST_F(WindowsTest, DescriptionBoxShadowLeavesCharactersAndIsUndone) {
  const auto before = snapshot();
  make(4, "", 20, 22, 38, 3, 28, 11);  // frame rows 20..22, columns 22..59
  for (int row = 21; row <= 22; ++row)
    for (int column = 60; column <= 61; ++column) {
      EXPECT_EQ(at(row, column).attribute, 8);
      EXPECT_EQ(at(row, column).character, before[(row - 1) * 80 + column - 1].character);
    }
  for (int column = 24; column <= 61; ++column) {
    EXPECT_EQ(at(23, column).attribute, 8) << column;
    EXPECT_EQ(at(23, column).character, before[22 * 80 + column - 1].character);
  }
  // Three cells that border the shadow: left of its row, above its strip and right of its strip.
  // They catch a shadow one cell too large.
  EXPECT_EQ(at(23, 23), before[22 * 80 + 22]);
  EXPECT_EQ(at(20, 60), before[19 * 80 + 59]);
  EXPECT_EQ(at(21, 62), before[20 * 80 + 61]);
  kit.REMWIND(4, 1);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(WindowsTest, ShadowColourIsTakenWithoutBlinkBit) {
  kit.INITWIND(0, 0, 8, 0, 0);  // a second call changes only the settings
  WindowKit other(machine);
  // 128 is the blink bit of a text attribute. 128 + 5 = 133 goes in and 5 must come out on the
  // screen that both kits share.
  other.INITWIND(0, 0, 128 + 5, 0, 0);
  int row = 5, column = 5;
  other.MAKEWIND(1, "", row, column, 10, 3, 30, 11);
  // The frame covers rows 5..7 and columns 5..14, so its shadow row is row 8, columns 7..16, and
  // includes this cell.
  EXPECT_EQ(at(8, 8).attribute, 5);
}

struct PlacementCase {
  int row, column, width, height;
  int placedRow, placedColumn;
};

class PlacementTest : public KitTest, public ::testing::WithParamInterface<PlacementCase> {};

// MAKEWIND takes row and column by reference. In inner mode they receive the placed position, and
// the current geometry and the drawn corner must agree with it.
TEST_P(PlacementTest, CentresRowAndColumn100AndWritesThemBackInInnerMode) {
  const PlacementCase& c = GetParam();
  int row = c.row, column = c.column;
  kit.setInnerMode(true);
  kit.MAKEWIND(5, "", row, column, c.width, c.height, 30, 1);
  EXPECT_EQ(kit.windowStatus(), 0);
  EXPECT_EQ(row, c.placedRow);
  EXPECT_EQ(column, c.placedColumn);
  EXPECT_EQ(kit.currentWindow().top, c.placedRow);
  EXPECT_EQ(kit.currentWindow().left, c.placedColumn);
  EXPECT_EQ(at(c.placedRow, c.placedColumn).character, 218);
}

// A value of 100 gives (80 - width) / 2 + 1 or (25 - height) / 2 + 1, fraction dropped. Width 21
// gives 59 / 2 + 1 = 30 and height 4 gives 21 / 2 + 1 = 11. The last two cases centre one
// direction only.
INSTANTIATE_TEST_SUITE_P(
    Centring, PlacementTest,
    ::testing::Values(PlacementCase{100, 100, 80, 25, 1, 1}, PlacementCase{100, 100, 79, 25, 1, 1},
                      PlacementCase{100, 100, 78, 24, 1, 2}, PlacementCase{100, 100, 20, 23, 2, 31},
                      PlacementCase{100, 100, 21, 3, 12, 30}, PlacementCase{100, 7, 10, 4, 11, 7},
                      PlacementCase{7, 100, 10, 4, 7, 36}));

TEST_F(WindowsTest, NormalModeLeavesTheCallersRowAndColumn) {
  int row = 100, column = 100;
  kit.MAKEWIND(5, "", row, column, 20, 5, 30, 1);
  EXPECT_EQ(row, 100);
  EXPECT_EQ(column, 100);
  EXPECT_EQ(kit.currentWindow().top, 11);
  EXPECT_EQ(kit.currentWindow().left, 31);
}

struct FailureCase {
  const char* what;
  int row, column, width, height, style;
  // 1 is expected for a frame that does not fit or a style digit out of range, 2 for a frame that
  // fits with a shadow that does not.
  int status;
};

class FailureTest : public KitTest, public ::testing::WithParamInterface<FailureCase> {};

// The checks have to precede any change. No window was made earlier in the test, so the current
// number is expected to be -1.
TEST_P(FailureTest, FailedCheckDrawsAndRegistersNothing) {
  const FailureCase& c = GetParam();
  const auto before = snapshot();
  int row = c.row, column = c.column;
  kit.MAKEWIND(7, "Title", row, column, c.width, c.height, 30, c.style);
  EXPECT_EQ(snapshot(), before) << c.what;
  EXPECT_TRUE(kit.FREEWIND(7)) << c.what;
  EXPECT_EQ(kit.windowStatus(), c.status) << c.what;
  EXPECT_EQ(kit.currentWindow().number, -1) << c.what;
}

// Positions miss the edge by one: row 23 with height 4 would end at row 26. In the shadow cases
// the frame itself fits, for example up to column 79, but its strip would need columns 80 and 81.
INSTANTIATE_TEST_SUITE_P(Checks, FailureTest,
                         ::testing::Values(FailureCase{"row 0", 0, 5, 10, 3, 1, 1},
                                           FailureCase{"column 0", 5, 0, 10, 3, 1, 1},
                                           FailureCase{"two rows framed", 5, 5, 10, 2, 1, 1},
                                           FailureCase{"two columns framed", 5, 5, 2, 5, 1, 1},
                                           FailureCase{"below the screen", 23, 5, 10, 4, 1, 1},
                                           FailureCase{"right of the screen", 5, 72, 10, 4, 1, 1},
                                           FailureCase{"shadow below the screen", 23, 5, 10, 3, 11, 2},
                                           FailureCase{"shadow right of the screen", 5, 70, 10, 3, 11, 2},
                                           FailureCase{"shadow left of the screen", 5, 2, 10, 3, 21, 2},
                                           FailureCase{"shadow above the screen", 1, 5, 10, 3, 41, 2},
                                           FailureCase{"frame line 3", 5, 5, 10, 3, 3, 1},
                                           FailureCase{"shadow position 5", 5, 5, 10, 3, 51, 1},
                                           FailureCase{"title bar 2", 5, 5, 10, 5, 201, 1}));

TEST_F(WindowsTest, EveryValidFrameStyleIsAccepted) {
  for (int bar = 0; bar <= 1; ++bar)
    for (int shadow = 0; shadow <= 4; ++shadow)
      for (int line = 0; line <= 2; ++line) {
        // Style is read as decimal digits: title bar, shadow position, frame line. 141 means a
        // title bar, shadow position 4 and single lines.
        const int style = bar * 100 + shadow * 10 + line;
        make(8, "", 8, 10, 20, 6, 30, style);
        EXPECT_EQ(kit.windowStatus(), 0) << style;
        EXPECT_FALSE(kit.FREEWIND(8)) << style;
        kit.REMWIND(8, 1);
      }
}

// A leading @ centres the title and is not shown: "@Hi" in 18 interior columns starts at 11 + (18
// - 2) / 2 = 19.
struct TitleCase {
  std::string title;
  int style;
  int row;     // screen row of the title
  int column;  // screen column of its first character
  // For the long title, its first 18 characters and then \xBF, code 191, which proves that the cut
  // title leaves the upper right corner in place.
  std::string shown;
};

class TitleTest : public KitTest, public ::testing::WithParamInterface<TitleCase> {};

// A window 20 wide at row 4, column 10: interior column 1 is screen column 11.
TEST_P(TitleTest, WritesTitleOnTopLineOrInTitleBar) {
  const TitleCase& c = GetParam();
  make(3, c.title, 4, 10, 20, 8, 30, c.style);
  EXPECT_EQ(screenText(screen(), c.row, c.column, static_cast<int>(c.shown.size())), c.shown);
  EXPECT_TRUE(attributesAre(screen(), c.row, c.column, static_cast<int>(c.shown.size()), 30));
  // Column 11 has the frame at its left, so only titles further in are checked for what precedes
  // them: a blank in the title bar, line character 196 on the top line.
  if (c.column > 11) {
    EXPECT_EQ(at(c.row, c.column - 1).character, c.style >= 100 ? ' ' : 196);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Titles, TitleTest,
    ::testing::Values(TitleCase{"@Select and ENTER", 11, 4, 12, "Select and ENTER"},
                      TitleCase{"Select", 11, 4, 11, "Select"}, TitleCase{"@Hi", 1, 4, 19, "Hi"},
                      TitleCase{"A title far too long for it", 1, 4, 11, "A title far too lo\xBF"},
                      TitleCase{"@Pick", 111, 5, 18, "Pick"}, TitleCase{"Pick", 111, 5, 11, "Pick"}));

// Row 5 holds the title and row 6 the divider. The current window then begins at the divider, with
// top 4 + 2 = 6 and height 8 - 2 = 6, so PRTWIND's row 1 is screen row 7.
TEST_F(WindowsTest, TitleBarDividerJoinsTheFrameOnTheThirdRow) {
  make(3, "Name", 4, 10, 20, 8, 30, 101);
  EXPECT_EQ(at(6, 10).character, 195);
  EXPECT_EQ(at(6, 29).character, 180);
  EXPECT_EQ(screenText(screen(), 6, 11, 18), std::string(18, '\xC4'));
  const auto& current = kit.currentWindow();
  EXPECT_EQ(current.top, 6);
  EXPECT_EQ(current.height, 6);
  int row = 1;
  kit.PRTWIND("x", row, 1);
  EXPECT_EQ(at(7, 11).character, 'x');
}

TEST_F(WindowsTest, DoubleFrameTitleBarUsesDoubleDivider) {
  make(3, "", 4, 10, 20, 8, 30, 102);
  EXPECT_EQ(at(6, 10).character, 204);
  EXPECT_EQ(at(6, 15).character, 205);
  EXPECT_EQ(at(6, 29).character, 185);
}

struct DividerCase {
  int style, kind;
  uint8_t left, middle, right;
};

class DividerTest : public KitTest, public ::testing::WithParamInterface<DividerCase> {};

TEST_P(DividerTest, LineReplacesTheFrameVerticals) {
  const DividerCase& c = GetParam();
  make(3, "", 4, 10, 20, 8, 27, c.style);
  kit.LINEWIND(3, c.kind);
  EXPECT_EQ(at(7, 10).character, c.left);
  EXPECT_EQ(screenText(screen(), 7, 11, 18), std::string(18, static_cast<char>(c.middle)));
  EXPECT_EQ(at(7, 29).character, c.right);
  EXPECT_TRUE(attributesAre(screen(), 7, 10, 20, 27));
  EXPECT_EQ(at(6, 10).character, c.style == 0 ? 32 : (c.style == 1 ? 179 : 186));
}

// The ends depend on both styles: a double line in a single frame ends in 198 and 181, a single
// line in a double frame in 199 and 182. Kind 0 leaves the frame's verticals.
INSTANTIATE_TEST_SUITE_P(Dividers, DividerTest,
                         ::testing::Values(DividerCase{0, 0, 32, 32, 32}, DividerCase{0, 1, 32, 196, 32},
                                           DividerCase{0, 2, 32, 205, 32}, DividerCase{1, 0, 179, 32, 179},
                                           DividerCase{1, 1, 195, 196, 180}, DividerCase{1, 2, 198, 205, 181},
                                           DividerCase{2, 0, 186, 32, 186}, DividerCase{2, 1, 199, 196, 182},
                                           DividerCase{2, 2, 204, 205, 185},
                                           DividerCase{1, 7, 195, 196, 180}));  // any other kind is single

TEST_F(WindowsTest, PrtwindChecksTheInteriorAndMarksFailureWithRow1000) {
  make(3, "", 4, 10, 28, 6, 30, 1);  // interior columns 1..26, rows 1..4
  const auto before = snapshot();
  // PRTWIND takes the row by reference and sets it to 1000 on failure, so the variable has to be
  // set again before the next call.
  int row = 2;
  kit.PRTWIND(std::string(27, 'x'), row, 1);
  EXPECT_EQ(row, 1000);
  EXPECT_EQ(snapshot(), before);

  row = 2;
  kit.PRTWIND(std::string(26, 'y'), row, 1);
  EXPECT_EQ(row, 2);
  EXPECT_EQ(screenText(screen(), 6, 11, 26), std::string(26, 'y'));

  // One row past the interior is still accepted and writes into the bottom line, screen row 4 + 5
  // = 9. Row 6 is refused.
  row = 5;  // height - 1: the bottom frame line
  kit.PRTWIND("note", row, 3);
  EXPECT_EQ(row, 5);
  EXPECT_EQ(screenText(screen(), 9, 13, 4), "note");

  for (int bad : {0, 6, -1}) {
    row = bad;
    kit.PRTWIND("z", row, 1);
    EXPECT_EQ(row, 1000) << bad;
  }
  row = 1;
  kit.PRTWIND("z", row, 0);
  EXPECT_EQ(row, 1000);
}

// Column 100 centres the text within the 18 interior columns; interior column 8 is screen column
// 10 + 8 = 18.
TEST_F(WindowsTest, PrtwindCentresAndDrawsOneHotLetter) {
  make(3, "", 4, 10, 20, 6, 30, 1);
  int row = 1;
  kit.PRTWIND("abcd", row, 100);  // 1 + (18 - 4) / 2 = 8
  EXPECT_EQ(screenText(screen(), 5, 18, 4), "abcd");
  row = 2;
  // Has to come before the write it belongs to. Letters count from 1, so the "e" at screen column
  // 12 gets colour 78.
  kit.setHotLetter(2, 78);
  kit.PRTWIND("Menu", row, 1);
  EXPECT_EQ(attributeAt(screen(), 6, 11), 30);
  EXPECT_EQ(attributeAt(screen(), 6, 12), 78);
  EXPECT_EQ(attributeAt(screen(), 6, 13), 30);
  row = 3;
  kit.PRTWIND("Menu", row, 1);  // the hot letter was for one write only
  EXPECT_TRUE(attributesAre(screen(), 7, 11, 4, 30));
}

// CLRWIND works on the current window. Title and frame are read afterwards because a clear
// starting one cell too early would wipe them.
TEST_F(WindowsTest, ClrwindBlanksOnlyTheInterior) {
  make(3, "Top", 4, 10, 20, 6, 30, 1);
  int row = 2;
  kit.PRTWIND("text", row, 1);
  kit.CLRWIND();
  for (int r = 5; r <= 8; ++r) EXPECT_EQ(screenText(screen(), r, 11, 18), std::string(18, ' '));
  EXPECT_EQ(screenText(screen(), 4, 11, 3), "Top");
  EXPECT_EQ(at(5, 10).character, 179);
}

// The windows overlap, and each image holds what was on the screen when its window was made, parts
// of earlier windows included. Removal therefore runs in reverse order; otherwise stale cells
// would come back.
TEST_F(WindowsTest, MakingAndRemovingInStackOrderRestoresTheScreenExactly) {
  const auto before = snapshot();
  make(1, "One", 3, 5, 40, 15, 30, 11);
  const auto afterOne = snapshot();
  make(3, "", 8, 20, 30, 10, 79, 22);
  const auto afterThree = snapshot();
  make(4, "@Four", 2, 30, 20, 20, 112, 141);
  kit.REMWIND(4, 1);
  EXPECT_EQ(snapshot(), afterThree);
  kit.REMWIND(3, 1);
  EXPECT_EQ(snapshot(), afterOne);
  kit.REMWIND(1, 1);
  EXPECT_EQ(snapshot(), before);
  // A removed window is free again, and its image shrinks to a single element, which holds no
  // cell.
  for (int window : {1, 3, 4}) {
    EXPECT_TRUE(kit.FREEWIND(window));
    EXPECT_EQ(kit.WINDMEM(window).size(), 1u);
  }
}

TEST_F(WindowsTest, RemovingAFreeNumberChangesNothing) {
  make(1, "", 3, 5, 40, 15, 30, 11);
  const auto before = snapshot();
  kit.REMWIND(9, 1);
  kit.REMWIND(9, 0);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(kit.currentWindow().number, 1);
}

// Window 0 is made to show that it still counts as free. 25 is in range but unused, and window 1
// is the one registered number asked for.
TEST_F(WindowsTest, FreewindOutsideOneToTwentyFiveIsTrue) {
  make(0, "", 3, 5, 10, 3, 30, 1);
  make(1, "", 3, 5, 10, 3, 30, 1);
  EXPECT_TRUE(kit.FREEWIND(0));
  EXPECT_TRUE(kit.FREEWIND(26));
  EXPECT_TRUE(kit.FREEWIND(-1));
  EXPECT_TRUE(kit.FREEWIND(25));
  EXPECT_FALSE(kit.FREEWIND(1));
}

TEST_F(WindowsTest, WindowZeroSavesNothingAndIsNeverPutBack) {
  make(0, "", 3, 5, 10, 3, 30, 1);
  EXPECT_EQ(kit.WINDMEM(0).size(), 1u);
  const auto drawn = snapshot();
  kit.REMWIND(0, 1);
  EXPECT_EQ(snapshot(), drawn);
}

TEST_F(WindowsTest, RecordAndImageHoldTheRectangleBeneath) {
  const Cell corner = at(6, 7);
  const Cell last = at(8, 16);
  make(5, "", 6, 7, 10, 3, 158, 1);
  const auto& record = kit.WINDTAB(5);
  EXPECT_EQ(record.top, 6);
  EXPECT_EQ(record.left, 7);
  EXPECT_EQ(record.width, 10);
  EXPECT_EQ(record.height, 3);
  EXPECT_EQ(record.colour, 158);
  EXPECT_EQ(record.origin, 158);
  EXPECT_EQ(record.frameStyle, 1);
  EXPECT_EQ(record.shadow, 0);
  const auto& image = kit.WINDMEM(5);
  // Two elements for each cell, character before attribute, row by row, plus one at the end. The
  // last of the 30 cells starts at (30 - 1) x 2 = 58.
  ASSERT_EQ(image.size(), 10u * 3 * 2 + 1);
  EXPECT_EQ(image[0], corner.character);
  EXPECT_EQ(image[1], corner.attribute);
  EXPECT_EQ(image[58], last.character);
  EXPECT_EQ(image[59], last.attribute);
}

// Flag 0 restores the screen but keeps the registration, the image and the current number, so the
// image can be put back a second time.
TEST_F(WindowsTest, RemwindWithFlagZeroPutsBackButKeepsTheWindow) {
  const auto before = snapshot();
  make(5, "", 6, 7, 10, 3, 30, 11);
  kit.REMWIND(5, 0);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(kit.FREEWIND(5));
  EXPECT_EQ(kit.currentWindow().number, 5);
  make(6, "", 1, 1, 30, 10, 79, 1);
  kit.REMWIND(5, 1);  // the image still holds what was beneath window 5
  EXPECT_EQ(snapshot()[5 * 80 + 6], before[5 * 80 + 6]);
}

// Number -1 means that no window is current. The geometry stays behind, so the number has to be
// looked at before relying on it.
TEST_F(WindowsTest, RemovingTheCurrentWindowLeavesNoneCurrentButKeepsGeometry) {
  make(5, "", 6, 7, 10, 3, 30, 1);
  kit.REMWIND(5, 1);
  EXPECT_EQ(kit.currentWindow().number, -1);
  EXPECT_EQ(kit.currentWindow().top, 6);
  EXPECT_EQ(kit.currentWindow().width, 10);
}

TEST_F(WindowsTest, SavewindSavesWithoutDrawingAndUsewindKeepsGeometry) {
  make(3, "", 4, 10, 20, 6, 30, 1);
  const auto before = snapshot();
  kit.SAVEWIND(6, 3, 27, 52, 21);
  EXPECT_EQ(snapshot(), before);
  EXPECT_EQ(kit.WINDTAB(6).origin, WindowKit::kBareRectangle);
  EXPECT_EQ(kit.WINDTAB(6).width, 52);
  EXPECT_EQ(kit.WINDMEM(6).size(), 52u * 21 * 2 + 1);
  EXPECT_EQ(kit.currentWindow().number, 3);

  // A bare rectangle has no frame geometry to load, so USEWIND changes the number and leaves top
  // and width at those of window 3.
  kit.USEWIND(6);
  EXPECT_EQ(kit.currentWindow().number, 6);
  EXPECT_EQ(kit.currentWindow().top, 4);
  EXPECT_EQ(kit.currentWindow().width, 20);

  fillWithPattern(screen());
  // Overwrites the rectangle so that the comparison can succeed only through the saved image.
  for (int row = 3; row <= 23; ++row)
    for (int column = 27; column <= 78; ++column) screen().setCell(row, column, Cell{'#', 1});
  kit.REMWIND(6, 1);
  for (int row = 3; row <= 23; ++row)
    for (int column = 27; column <= 78; ++column)
      EXPECT_EQ(at(row, column), before[(row - 1) * 80 + column - 1]);
}

TEST_F(WindowsTest, SavewindCentresButFailsOffTheScreen) {
  kit.SAVEWIND(6, 100, 100, 20, 5);
  EXPECT_EQ(kit.WINDTAB(6).top, 11);
  EXPECT_EQ(kit.WINDTAB(6).left, 31);
  kit.SAVEWIND(7, 22, 1, 10, 5);
  EXPECT_TRUE(kit.FREEWIND(7));
  EXPECT_EQ(kit.windowStatus(), 1);
}

struct UseCase {
  int style;
  // The frame as drawn, not the larger rectangle saved with a shadow. With a title bar, the part
  // from the divider down.
  int top, left, width, height;
};

class UsewindTest : public KitTest, public ::testing::WithParamInterface<UseCase> {};

TEST_P(UsewindTest, LoadsTheFrameGeometryBackFromTheRecord) {
  const UseCase& c = GetParam();
  make(3, "", 10, 20, 30, 8, 112, c.style);
  // Replaces the current geometry, so that the values read after USEWIND(3) must come from record
  // 3.
  make(4, "", 2, 2, 10, 3, 30, 1);
  kit.USEWIND(3);
  const auto& current = kit.currentWindow();
  EXPECT_EQ(current.number, 3);
  EXPECT_EQ(current.top, c.top);
  EXPECT_EQ(current.left, c.left);
  EXPECT_EQ(current.width, c.width);
  EXPECT_EQ(current.height, c.height);
  EXPECT_EQ(current.colour, 112);
  EXPECT_EQ(current.frameStyle, c.style);
}

INSTANTIATE_TEST_SUITE_P(Geometry, UsewindTest,
                         ::testing::Values(UseCase{1, 10, 20, 30, 8}, UseCase{11, 10, 20, 30, 8},
                                           UseCase{22, 10, 20, 30, 8}, UseCase{32, 10, 20, 30, 8},
                                           UseCase{41, 10, 20, 30, 8}, UseCase{111, 12, 20, 30, 6},
                                           UseCase{131, 12, 20, 30, 6}));

TEST_F(WindowsTest, UsewindOfAFreeNumberKeepsTheGeometry) {
  make(3, "", 10, 20, 30, 8, 112, 1);
  kit.USEWIND(12);
  EXPECT_EQ(kit.currentWindow().number, 12);
  EXPECT_EQ(kit.currentWindow().top, 10);
  EXPECT_EQ(kit.currentWindow().colour, 112);
}

TEST_F(WindowsTest, RemakingARegisteredNumberSavesTheScreenAfresh) {
  const auto before = snapshot();
  make(3, "", 10, 20, 30, 8, 112, 1);
  const auto withFirst = snapshot();
  // The new image replaces the first and holds the first window's cells. Removal therefore brings
  // that window back, and the screen beneath it can no longer be restored through number 3.
  make(3, "", 12, 22, 10, 3, 30, 1);
  kit.REMWIND(3, 1);
  EXPECT_EQ(snapshot(), withFirst);
  EXPECT_NE(snapshot(), before);
}

// Nothing is drawn without frame and title, but the cells are saved: 12 x 1 x 2 + 1 = 25 elements.
TEST_F(WindowsTest, InnerModeFramelessWindowRegistersWithoutDrawing) {
  const auto before = snapshot();
  kit.setInnerMode(true);
  int row = 5, column = 5;
  kit.MAKEWIND(21, "", row, column, 12, 1, 30, 0);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(kit.FREEWIND(21));
  EXPECT_EQ(kit.WINDMEM(21).size(), 12u * 2 + 1);
}

TEST_F(WindowsTest, InnerModeOneRowTitleFillsFromColumnZeroWithBlink) {
  kit.setInnerMode(true);
  int row = 100, column = 100;
  // One row leaves no room for a frame, so the title starts in the first cell. Colour 143 = 128 +
  // 15 keeps its blink bit here.
  kit.MAKEWIND(22, "Saved.", row, column, 6, 1, 143, 0);
  EXPECT_EQ(row, 13);
  EXPECT_EQ(column, 38);
  EXPECT_EQ(screenText(screen(), 13, 38, 6), "Saved.");
  EXPECT_TRUE(attributesAre(screen(), 13, 38, 6, 143));
}

TEST_F(WindowsTest, InnerModeThreeRowTitleSitsOneBlankInAndDoesNotBlink) {
  kit.setInnerMode(true);
  int row = 10, column = 20;
  // The frame takes the full 143 + 64 = 207, while the title and the recorded colour lose the
  // blink bit: 207 - 128 = 79.
  kit.MAKEWIND(22, "Delete?", row, column, 11, 3, 143 + 64, 1);  // blinking, red background
  EXPECT_EQ(at(10, 20).character, 218);
  EXPECT_EQ(at(10, 20).attribute, 207);  // the frame blinks
  EXPECT_EQ(at(11, 21).character, ' ');
  EXPECT_EQ(screenText(screen(), 11, 22, 7), "Delete?");
  EXPECT_TRUE(attributesAre(screen(), 11, 22, 7, 79));
  EXPECT_EQ(at(11, 29).character, ' ');
  EXPECT_EQ(at(11, 30).character, 179);
  EXPECT_EQ(kit.currentWindow().colour, 79);
}

}  // namespace
}  // namespace tvx::testing
