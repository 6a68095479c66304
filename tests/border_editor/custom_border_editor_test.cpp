// The custom border editor: its screen, its keys, the columns it leaves and
// the screen it gives back.
#include <gtest/gtest.h>

#include <array>
#include <vector>

#include "border_editor/custom_border_editor.h"
#include "borders/border_catalogue.h"
#include "borders/border_strip.h"
#include "platform/key_codes.h"
#include "tests/borders/expected_strips.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

using testing::screenText;
using namespace custom_grid;

// Members are built in declaration order, so machine must stay ahead of kit, which is constructed
// on it. The borders live as long as the fixture, so a second edit() starts from what the first
// one left.
struct EditorFixture {
  EditorFixture() { kit.INITWIND(0, 0, 8, 0, 0); }

  testing::TestMachine machine;
  WindowKit kit{machine};
  BorderState borders;

  TextScreen& screen() { return machine.screen(); }

  // Types the keys, then ESC, and runs the editor to its end.
  void edit(const std::vector<int>& keys) {
    // The whole script is queued before the editor starts. A step a test queued earlier with
    // machine.then() therefore runs before these keys and before the ESC, while the editor's
    // windows are still up.
    for (int key : keys) machine.type(key);
    machine.type(keys::kEscape);
    EditCustomBorder(kit, borders);
  }

  std::array<std::string, 25> columns() const { return borders.CustomBorderColumns; }
};

// Columns are given from 1 to 25, as the grid counts them, and stored from index 0: {{1, 1}, {25,
// 1}} puts "1" in out[0] and out[24] and leaves "0" elsewhere. The index is not checked, so a
// column outside that range would write outside the array.
std::array<std::string, 25> columnsWith(std::initializer_list<std::pair<int, int>> values) {
  std::array<std::string, 25> out;
  out.fill("0");
  for (auto [column, value] : values) out[column - 1] = std::to_string(value);
  return out;
}

// Repeats the sequence as a whole, not key by key: times(7, {kUp, kSpace}) gives 14 keys that go
// up and mark seven times over.
std::vector<int> times(int count, std::vector<int> keys) {
  std::vector<int> out;
  for (int i = 0; i < count; ++i) out.insert(out.end(), keys.begin(), keys.end());
  return out;
}

std::vector<int> join(std::initializer_list<std::vector<int>> parts) {
  std::vector<int> out;
  for (const auto& part : parts) out.insert(out.end(), part.begin(), part.end());
  return out;
}

using keys::kCtrlLeft;
using keys::kCtrlRight;
using keys::kDown;
using keys::kLeft;
using keys::kRight;
using keys::kSpace;
using keys::kUp;

// The text in what also becomes the test's name, where punctuation and spaces turn into
// underscores, so two cases must differ in more than those.
struct KeyCase {
  const char* what;
  std::vector<int> keys;
  std::array<std::string, 25> columns;
};

class EditorKeys : public ::testing::TestWithParam<KeyCase> {};

// A column's value is the sum of the weights of its marked cells. The bottom row weighs 1 and each
// row above it twice as much, up to 128 at the top, so a full column gives 1 + 2 + 4 + ... + 128 =
// 255. Each case gets a new fixture, so no marks carry over.
TEST_P(EditorKeys, LeaveTheColumnsTheGridShows) {
  EditorFixture f;
  f.edit(GetParam().keys);
  EXPECT_EQ(f.columns(), GetParam().columns);
}

// The cursor starts on the bottom-left cell (weight 1 of column 1).
INSTANTIATE_TEST_SUITE_P(
    Keys, EditorKeys,
    ::testing::Values(
        KeyCase{"nothing marked", {}, columnsWith({})},
        KeyCase{"space marks the bottom-left cell", {kSpace}, columnsWith({{1, 1}})},
        KeyCase{"space twice unmarks", {kSpace, kSpace}, columnsWith({})},
        KeyCase{"up one row is weight 2", {kUp, kSpace}, columnsWith({{1, 2}})},
        KeyCase{"up from the bottom seven times is the top", join({times(7, {kUp}), {kSpace}}),
                columnsWith({{1, 128}})},
        KeyCase{"up from the top wraps to the bottom", join({times(8, {kUp}), {kSpace}}),
                columnsWith({{1, 1}})},
        KeyCase{"down from the bottom wraps to the top", {kDown, kSpace}, columnsWith({{1, 128}})},
        KeyCase{"left from the first column wraps to the last", {kLeft, kSpace}, columnsWith({{25, 1}})},
        KeyCase{"right from the last column wraps to the first", join({times(25, {kRight}), {kSpace}}),
                columnsWith({{1, 1}})},
        KeyCase{"right moves one cell", {kRight, kRight, kSpace}, columnsWith({{3, 1}})},
        KeyCase{"a full column is 255", join({{kSpace}, times(7, {kUp, kSpace})}), columnsWith({{1, 255}})},
        KeyCase{"ctrl+right toggles then moves",
                {kCtrlRight, kCtrlRight, kSpace},
                columnsWith({{1, 1}, {2, 1}, {3, 1}})},
        KeyCase{"ctrl+right along the whole row and back to the start", times(25, {kCtrlRight}),
                [] {
                  // Each of the 25 steps marks the bottom cell and moves on, and the last one
                  // wraps to column 1 without touching it again, so all 25 columns hold weight 1.
                  std::array<std::string, 25> all;
                  all.fill("1");
                  return all;
                }()},
        KeyCase{"ctrl+right unmarks what it passes",
                join({{kSpace, kRight, kSpace, kLeft}, {kCtrlRight, kCtrlRight, kCtrlRight}}),
                columnsWith({{3, 1}})},
        KeyCase{"ctrl+left on the first column toggles and wraps",
                {kCtrlLeft, kSpace},
                columnsWith({{1, 1}, {25, 1}})},
        KeyCase{"ctrl+left moves left",
                {kLeft, kCtrlLeft, kCtrlLeft, kSpace},
                columnsWith({{25, 1}, {24, 1}, {23, 1}})},
        KeyCase{"a diagonal", join({{kSpace}, times(7, {kUp, kRight, kSpace})}),
                columnsWith({{1, 1}, {2, 2}, {3, 4}, {4, 8}, {5, 16}, {6, 32}, {7, 64}, {8, 128}})},
        KeyCase{"other keys do nothing",
                {'a', 'K', 'M', 'H', 'P', 75, keys::kHome, keys::kEnd, keys::kF1, keys::kPageUp, keys::kTab,
                 keys::kBackspace, keys::kDelete, 178, kSpace},
                columnsWith({{1, 1}})}),
    [](const ::testing::TestParamInfo<KeyCase>& info) {
      // GoogleTest accepts only letters, digits and underscores here, so "ctrl+left moves left"
      // becomes ctrl_left_moves_left. The cast to unsigned char is needed because isalnum is
      // undefined for negative values.
      std::string name;
      for (const char* p = info.param.what; *p; ++p)
        name.push_back(std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_');
      return name;
    });

TEST(CustomBorderEditor, EnterEndsLikeEsc) {
  EditorFixture f;
  // The script ends with ENTER and the editor is called directly, because edit() would add an ESC
  // and hide which key ended the run.
  f.machine.type({kUp, kSpace, keys::kEnter});
  EditCustomBorder(f.kit, f.borders);
  EXPECT_EQ(f.columns(), columnsWith({{1, 2}}));
}

TEST(CustomBorderEditor, LeavingAtOnceReplacesTheEarlierBorder) {
  EditorFixture f;
  f.edit({kSpace, kRight, kSpace});
  ASSERT_EQ(f.columns(), columnsWith({{1, 1}, {2, 1}}));
  // A run with ESC alone still writes its empty grid over the result, so the two columns marked
  // before go back to "0" instead of surviving.
  f.edit({});
  EXPECT_EQ(f.columns(), columnsWith({}));
}

TEST(CustomBorderEditor, EveryStartShowsAnEmptyGrid) {
  EditorFixture f;
  f.edit({kSpace, kUp, kSpace});
  bool empty = true;
  // Queued after the first run has ended and before the second one's ESC, so the cells are read
  // from the newly opened grid, not from the one that was marked.
  f.machine.then([&] {
    for (int r = 1; r <= kRows; ++r)
      for (int c = 1; c <= kColumns; ++c)
        if (f.screen().cell(cellRow(r), cellColumn(c)) != Cell{' ', 0x70}) empty = false;
  });
  f.edit({});
  EXPECT_TRUE(empty);
}

TEST(CustomBorderEditor, ShowsNoticeGridAndHelp) {
  EditorFixture f;
  // Fills the screen with an attribute the editor's windows don't use, so the checks at columns 27
  // and 79 can tell untouched background from a grid drawn too wide.
  f.screen().clear(0x17);
  f.machine.then([&] {
    const TextScreen& s = f.screen();
    // Notice window 12: frame at rows 4-22, columns 3-24, black on cyan.
    EXPECT_EQ(s.cell(4, 3).character, 218);
    EXPECT_EQ(s.cell(22, 24).character, 217);
    EXPECT_EQ(screenText(s, 4, 11, 6), "Notice");
    EXPECT_EQ(s.cell(4, 11).attribute, 0x3E);
    EXPECT_EQ(screenText(s, 5, 5, 18), "Your Custom border");
    EXPECT_EQ(s.cell(5, 5).attribute, 0x30);
    EXPECT_EQ(screenText(s, 16, 5, 17), "exit the program.");
    EXPECT_EQ(screenText(s, 11, 5, 16), "Select Custom in");
    // The line starts at column 5 and "Custom" is its eighth character, so the highlight covers
    // columns 12 to 17 and column 18 is plain again.
    EXPECT_EQ(s.cell(11, 12).attribute, 0x3E);  // "Custom" highlighted
    EXPECT_EQ(s.cell(11, 18).attribute, 0x30);

    // The grid, brown on light grey.
    std::string top = "\xda";
    std::string cells = "\xb3";
    std::string between = "\xc3";
    std::string bottom = "\xc0";
    // Each pass adds one cell and its right-hand line, and the pair appended after the loop closes
    // the 25th cell. That makes 1 + 24 * 2 + 2 = 51 characters, columns 28 to 78.
    for (int i = 0; i < 24; ++i) {
      top += "\xc4\xc2";
      cells += " \xb3";
      between += "\xc4\xc5";
      bottom += "\xc4\xc1";
    }
    top += "\xc4\xbf";
    cells += " \xb3";
    between += "\xc4\xb4";
    bottom += "\xc4\xd9";
    EXPECT_EQ(screenText(s, 4, 28, 51), top);
    // Cells are on the odd rows and the lines between them on the even ones. The eight cell rows
    // run from weight 128 on row 5 to weight 1 on row 19.
    for (int row = 5; row <= 19; row += 2) EXPECT_EQ(screenText(s, row, 28, 51), cells) << row;
    for (int row = 6; row <= 18; row += 2) EXPECT_EQ(screenText(s, row, 28, 51), between) << row;
    EXPECT_EQ(screenText(s, 20, 28, 51), bottom);
    EXPECT_EQ(s.cell(4, 28).attribute, 0x76);
    EXPECT_EQ(s.cell(6, 30).attribute, 0x76);
    EXPECT_EQ(s.cell(5, 29).attribute, 0x70);  // cells black on light grey
    // The last cell of the bottom row: cells are two columns apart, so the 25th is at 29 + 24 * 2
    // = 77.
    EXPECT_EQ(s.cell(19, 77).attribute, 0x70);
    EXPECT_EQ(s.cell(4, 27), (Cell{' ', 0x17}));  // nothing outside the grid
    EXPECT_EQ(s.cell(4, 79), (Cell{' ', 0x17}));

    // Help window 7 under the grid.
    EXPECT_EQ(screenText(s, 21, 32, 44), "Use direction keys (\x18\x19\x1b\x1a) to position cursor");
    EXPECT_EQ(screenText(s, 22, 30, 48), "Spacebar to mark or un-mark -- For speed marking");
    EXPECT_EQ(screenText(s, 23, 30, 48), "or un-marking press Ctrl while using left (\x1b) or");
    EXPECT_EQ(screenText(s, 24, 30, 48), "right (\x1a) keys -- ESC or ENTER to return to MENU");
    EXPECT_EQ(s.cell(21, 28).attribute, 0x70);
    // The text starts at column 32 with 20 characters up to the bracket, so the four arrows take
    // columns 52 to 55 in red and the closing bracket at 56 is black. The checks below find the
    // other key names the same way, and moving any word of the help text shifts them.
    EXPECT_EQ(s.cell(21, 52).attribute, 0x74);
    EXPECT_EQ(s.cell(21, 56).attribute, 0x70);
    EXPECT_EQ(s.cell(22, 30).attribute, 0x74);
    EXPECT_EQ(s.cell(22, 38).attribute, 0x70);
    EXPECT_EQ(s.cell(23, 73).attribute, 0x74);
    EXPECT_EQ(s.cell(24, 37).attribute, 0x74);
    EXPECT_TRUE(testing::attributesAre(s, 24, 48, 3, 0x74));
    EXPECT_TRUE(testing::attributesAre(s, 24, 55, 5, 0x74));
    EXPECT_EQ(s.cell(24, 60).attribute, 0x70);

    // The cursor is on the bottom-left cell, visible.
    EXPECT_EQ(s.cursor().row, 19);
    EXPECT_EQ(s.cursor().column, 29);
    EXPECT_FALSE(s.cursor().hidden);
    EXPECT_EQ(s.cursor().startLine, 5);
    EXPECT_EQ(s.cursor().endLine, 8);
  });
  f.edit({});
}

TEST(CustomBorderEditor, MarksWithTheShadedBlockAndFollowsTheCursor) {
  EditorFixture f;
  // Space marks column 29, Right moves to 31, Ctrl+Right marks 31 and goes on to 33, and Up then
  // leads from row 19 to row 17. The cursor ends at row 17, column 33, with nothing marked on that
  // row.
  f.machine.type({kSpace, kRight, kCtrlRight, kUp});
  f.machine.then([&] {
    EXPECT_EQ(f.screen().cell(19, 29), (Cell{178, 0x70}));
    EXPECT_EQ(f.screen().cell(19, 31), (Cell{178, 0x70}));  // marked by Ctrl+Right
    EXPECT_EQ(f.screen().cell(17, 31), (Cell{' ', 0x70}));
    EXPECT_EQ(f.screen().cursor().row, 17);
    EXPECT_EQ(f.screen().cursor().column, 33);
  });
  f.edit({});
}

TEST(CustomBorderEditor, GivesTheScreenBackAndHidesTheCursor) {
  EditorFixture f;
  // Neighbouring cells differ in both character and attribute, so a restore that is shifted,
  // partial or loses the colours fails the comparison.
  for (int row = 1; row <= 25; ++row)
    for (int column = 1; column <= 80; ++column)
      f.screen().setCell(row, column,
                         {static_cast<uint8_t>('A' + (row + column) % 26),
                          static_cast<uint8_t>((row * 7 + column) % 128)});
  // The editor shows the cursor while it runs, so finding it hidden afterwards means that the
  // editor hid it again.
  f.screen().cursor().hidden = true;
  const auto before = f.screen().cells();
  f.edit({kSpace, kCtrlRight, kUp, kSpace});
  EXPECT_EQ(f.screen().cells(), before);
  EXPECT_TRUE(f.screen().cursor().hidden);
  for (int w : {7, 12, 14}) EXPECT_TRUE(f.kit.FREEWIND(w)) << "window " << w;
}

// The mouse is not part of the editor: a click neither marks nor leaves, and
// the editor sleeps on the input rather than polling (a busy loop would never
// let the script go past the click).
TEST(CustomBorderEditor, IgnoresTheMouse) {
  EditorFixture f;
  f.machine.pressLeft();
  f.machine.releaseLeft();
  f.machine.pressRight();
  f.machine.releaseRight();
  f.edit({kSpace});
  EXPECT_EQ(f.columns(), columnsWith({{1, 1}}));
}

// Keys typed ahead are kept: a held Ctrl+Right marks every cell it passes.
TEST(CustomBorderEditor, KeepsKeysTypedAhead) {
  EditorFixture f;
  // The ESC is part of the keys typed ahead, so the editor is called directly instead of through
  // edit().
  f.machine.typeAhead({kCtrlRight, kCtrlRight, kCtrlRight, keys::kEscape});
  EditCustomBorder(f.kit, f.borders);
  EXPECT_EQ(f.columns(), columnsWith({{1, 1}, {2, 1}, {3, 1}}));
}

// Drawn with the keys, printed as border 10.
TEST(CustomBorderEditor, DrawnBorderPrintsAsCustom) {
  EditorFixture f;
  // Top and bottom rows of every odd column, the middle two rows of column 2.
  std::vector<int> script;
  // Every column's keys must finish on the bottom row, since the step to the right keeps the row
  // and the next column counts its moves from there.
  for (int c = 1; c <= 25; ++c) {
    if (c % 2 == 1) {
      script.push_back(kSpace);                                  // bottom
      script.push_back(kDown);                                   // wraps to the top
      script.push_back(kSpace);
      script.push_back(kUp);                                     // wraps back to the bottom
    } else if (c == 2) {
      // Three steps up from weight 1 reach weight 8, the next one 16, and four steps down return
      // to the bottom: 8 + 16 = 24.
      for (int k : {kUp, kUp, kUp, kSpace, kUp, kSpace, kDown, kDown, kDown, kDown}) script.push_back(k);
    }
    script.push_back(kRight);
  }
  f.edit(script);
  std::array<int, 25> expected{};
  // Odd columns hold the top and bottom cells, 128 + 1 = 129. The numbers are worked out apart
  // from the editor's text, so the strip below is compared with the intended drawing.
  for (int c = 1; c <= 25; ++c) expected[c - 1] = c % 2 == 1 ? 129 : c == 2 ? 8 + 16 : 0;
  std::array<std::string, 25> expectedText;
  for (int c = 0; c < 25; ++c) expectedText[c] = std::to_string(expected[c]);
  // Stops here if the drawing is wrong, so a failure further down points to the printing.
  ASSERT_EQ(f.columns(), expectedText);

  PrinterChannel printer(f.kit);
  for (int edge : {1, 2}) {
    // The printer collects bytes across calls, so they are cleared to compare each edge alone.
    f.machine.printer().clearBytes();
    PrintBorderStrip(printer, f.borders, 0, edge, 2, kCustomBorderNumber);
    EXPECT_EQ(f.machine.printer().bytes(), testing::strips::expectedStrip(10, edge, 2, 0, expected));
  }
}

}  // namespace
}  // namespace tvx
