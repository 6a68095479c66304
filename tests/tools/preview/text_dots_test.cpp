// The printer's built-in characters in its own dots: a character of each
// family and mode dot for dot, the strokes emphasized and double-strike
// add, the head's half-dot rule, and line-drawing characters that join.
#include <bit>
#include <map>
#include <set>
#include <tuple>

#include "tests/tools/preview/preview_fixture.h"
#include "tools/preview/printer_family.h"
#include "tools/preview/text_dots.h"

namespace tvx::preview::testing {
namespace {

using jobs::append;
using jobs::Bytes;

constexpr auto k9 = PrinterFamily::NinePin;
constexpr auto k24 = PrinterFamily::TwentyFourPin;

Bytes bytesOf(std::initializer_list<int> values) {
  Bytes out;
  append(out, values);
  return out;
}

// The rows of a character's matrix as text, '#' a dot, trailing blank rows left out.
std::vector<std::string> picture(const CharacterDots& dots) {
  std::vector<std::string> rows;
  for (int r = 0; r < dots.rows; ++r) {
    std::string row;
    for (uint32_t column : dots.columns) row += column >> r & 1u ? '#' : '.';
    rows.push_back(row);
  }
  while (!rows.empty() && rows.back().find('#') == std::string::npos) rows.pop_back();
  return rows;
}

struct MatrixCase {
  const char* name;
  PrinterFamily family;
  std::vector<int> setup;
  std::vector<std::string> rows;  // of 'H'
  // The same grid from the Roman face's other release in Debian (FreeMono
  // 20211204, whose outlines sit differently on the grid); empty for the
  // draft face, which is the same in both.
  std::vector<std::string> otherRelease = {};
};

class CharacterMatrix : public ::testing::TestWithParam<MatrixCase> {};

TEST_P(CharacterMatrix, IsTheFamilysDotGridOfTheFace) {
  const MatrixCase& c = GetParam();
  Bytes bytes;
  for (int b : c.setup) bytes.push_back(static_cast<uint8_t>(b));
  append(bytes, "H");
  const Interpretation job = run(bytes, c.family);
  TextDots dots(job.document);
  const std::vector<std::string> drawn = picture(dots.dotsOf(job.document.pages.at(0).glyphs.at(0)));
  if (!c.otherRelease.empty() && drawn == c.otherRelease) return;
  EXPECT_EQ(drawn, c.rows);
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(
    FamiliesAndModes, CharacterMatrix,
    ::testing::Values(
        // 9 pins at 1/72 inch on 1/240-inch half columns; capitals 7 pins.
        MatrixCase{"NinePinDraft", k9, {}, {
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#.#.#.#.#.#.#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#...."}},
        // Near letter quality: 24 rows at 1/180 inch, the Roman face.
        MatrixCase{"NinePinNearLetterQuality", k9, {27, 'x', 1}, {
            "........................",
            "...#.#.#.#....#.#.#.#...",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#.#.#.#.#.#.#......",
            ".....#.#.#.#.#.#.#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            "..#.#.#.#.....#.#.#.#..."}, {
            "...#.#.#.......#.#.#....",
            "...#.#.#.#....#.#.#.#...",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#.#.#.#.#.#.#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            ".....#...........#......",
            "..#.#.#.#.....#.#.#.#...",
            "...#.#.#.......#.#.#.#.."}},
        MatrixCase{"TwentyFourPinDraft", k24, {}, {
            "........................",
            "........................",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#.#.#.#.#.#.#.#....",
            "...#.#.#.#.#.#.#.#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#....",
            "...#.#...........#.#...."}},
        // Letter quality: 1/360-inch columns, capitals 17 pins (0.094 inch).
        MatrixCase{"TwentyFourPinLetterQuality", k24, {27, 'x', 1}, {
            "....................................",
            "....................................",
            "....###########......###########....",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......######################.......",
            ".......######################.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            "...############......############..."}, {
            "....................................",
            "....................................",
            ".....##########......###########....",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......######################.......",
            ".......######################.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            ".......###................###.......",
            "....##########........##########....",
            "...############.......###########..."}}),
    [](const auto& info) { return info.param.name; });
// clang-format on

std::set<std::pair<Units, Units>> dotsOf(TextDots& text, const Glyph& glyph) {
  std::set<std::pair<Units, Units>> dots;
  text.forEachDot(glyph, [&](const Dot& dot) { dots.insert({dot.x - glyph.x, dot.y - glyph.y}); });
  return dots;
}

// Emphasized: every dot again half a dot to the right; double-strike: a
// second pass 1/216 inch lower on 9-pin, 1/360 on 24-pin; both: four strikes.
TEST(TextDotStyles, EmphasizedAndDoubleStrikeAddTheirOffsetDots) {
  for (PrinterFamily family : {k9, k24}) {
    const Interpretation job = run(bytesOf({'H', 27, 'E', 'H', 27, 'F', 27, 'G', 'H', 27, 'E', 'H'}), family);
    const auto& g = job.document.pages.at(0).glyphs;
    ASSERT_EQ(g.size(), 4u);
    TextDots text(job.document);
    const FamilyTraits& traits = familyTraits(family);
    const auto plain = dotsOf(text, g[0]);
    std::set<std::pair<Units, Units>> emphasized = plain, doubled = plain, both = plain;
    for (const auto& [x, y] : plain) {
      emphasized.insert({x + traits.emphasizedShift, y});
      doubled.insert({x, y + traits.doubleStrikeShift});
      both.insert({x + traits.emphasizedShift, y});
      both.insert({x, y + traits.doubleStrikeShift});
      both.insert({x + traits.emphasizedShift, y + traits.doubleStrikeShift});
    }
    EXPECT_EQ(dotsOf(text, g[1]), emphasized) << familyName(family);
    EXPECT_EQ(dotsOf(text, g[2]), doubled) << familyName(family);
    EXPECT_EQ(dotsOf(text, g[3]), both) << familyName(family);
  }
  EXPECT_EQ(familyTraits(k9).doubleStrikeShift, kUnitsPerInch / 216);
  EXPECT_EQ(familyTraits(k9).emphasizedShift, kUnitsPerInch / 240);
}

// A head fires each pin at most once a whole column: on the draft grids no
// two dots of a row stand half a column apart, in any character.
TEST(TextDotStyles, NoDotStandsHalfAColumnBesideAnother) {
  for (PrinterFamily family : {k9, k24}) {
    Bytes bytes;
    for (int code = 33; code < 256; ++code) {
      if (code != 127) bytes.push_back(static_cast<uint8_t>(code));
    }
    const Interpretation job = run(bytes, family);
    TextDots text(job.document);
    for (const Glyph& glyph : job.document.pages.at(0).glyphs) {
      const CharacterDots& dots = text.dotsOf(glyph);
      ASSERT_EQ(dots.fullColumn, 2 * dots.columnStep);
      for (size_t c = 1; c < dots.columns.size(); ++c) {
        EXPECT_EQ(dots.columns[c] & dots.columns[c - 1], 0u)
            << familyName(family) << " code " << int(glyph.code);
      }
    }
  }
}

// Double width and height stretch the grid: each dot twice across, a whole
// column apart, and each row twice, up from the baseline.
TEST(TextDotStyles, DoubleWidthAndHeightStretchTheGrid) {
  const Interpretation job = run(bytesOf({10, 'l', 27, 'W', 1, 27, 'w', 1, 'l'}), k9);
  const auto& g = job.document.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 2u);
  TextDots text(job.document);
  const CharacterDots& dots = text.dotsOf(g[0]);
  std::set<std::pair<Units, Units>> stretched;
  const Units top = -job.document.baseline;  // double height grows up from the baseline
  for (const auto& [x, y] : dotsOf(text, g[0])) {
    for (int dx = 0; dx < 2; ++dx)
      for (int dy = 0; dy < 2; ++dy)
        stretched.insert({2 * x + dx * dots.fullColumn, top + 2 * y + dy * dots.rowPitch});
  }
  EXPECT_EQ(dotsOf(text, g[1]), stretched);
}

// Line-drawing characters side by side and one above the other join: the
// dots of a run of ─ keep one pitch across the joints, a run of │ on
// 1/8-inch lines (9 pins on a 9-pin head) has no gap, and no arm has ticks.
TEST(BoxDrawing, LinesJoinAcrossCellsWithoutTicks) {
  for (PrinterFamily family : {k9, k24}) {
    Bytes bytes = {27, '0'};
    for (int i = 0; i < 4; ++i) bytes.push_back(0xC4);  // ─
    append(bytes, {13, 10});
    const Interpretation job = run(bytes, family);
    TextDots text(job.document);
    std::set<Units> xs, ys;
    for (const Glyph& g : job.document.pages.at(0).glyphs) {
      text.forEachDot(g, [&](const Dot& dot) {
        xs.insert(dot.x);
        ys.insert(dot.y);
      });
    }
    ASSERT_EQ(ys.size(), 1u) << familyName(family) << ": one row, nothing above or below it";
    const Units pitch = *std::next(xs.begin()) - *xs.begin();
    for (auto it = std::next(xs.begin()); it != xs.end(); ++it) EXPECT_EQ(*it - *std::prev(it), pitch);
    EXPECT_EQ(*xs.rbegin() + pitch - *xs.begin(), 4 * kUnitsPerInch / 10) << "to both edges of the cells";
  }
  // ║ on 9-pin at 9/72-inch lines: every pin of every line, in two columns.
  Bytes bytes = {27, 'A', 9};
  for (int i = 0; i < 3; ++i) append(bytes, {0xBA, 13, 10});
  const Interpretation job = run(bytes, k9);
  TextDots text(job.document);
  std::map<Units, std::set<Units>> rowsByColumn;
  for (const Glyph& g : job.document.pages.at(0).glyphs)
    text.forEachDot(g, [&](const Dot& dot) { rowsByColumn[dot.x].insert(dot.y); });
  ASSERT_EQ(rowsByColumn.size(), 2u);
  for (const auto& [x, rows] : rowsByColumn) EXPECT_EQ(rows.size(), 27u) << "column " << x;
}

// Where double lines meet (corners, tees, the cross) nothing is struck
// between the two lines of either: the inner lines stop at each other.
TEST(BoxDrawing, DoubleLinesMeetWithoutDotsBetweenThem) {
  for (PrinterFamily family : {k9, k24}) {
    for (int code : {0xC9, 0xBB, 0xC8, 0xBC, 0xCB, 0xCA, 0xCC, 0xB9, 0xCE}) {
      const Interpretation job = run(bytesOf({code}), family);
      TextDots text(job.document);
      const CharacterDots& dots = text.dotsOf(job.document.pages.at(0).glyphs.at(0));
      // The double lines: the two fullest columns and the two fullest rows.
      std::vector<int> lineColumns, lineRows;
      for (size_t c = 0; c < dots.columns.size(); ++c)
        if (std::popcount(dots.columns[c]) >= dots.rows / 3) lineColumns.push_back(static_cast<int>(c));
      for (int r = 0; r < dots.rows; ++r) {
        int count = 0;
        for (uint32_t column : dots.columns) count += column >> r & 1u;
        if (count >= static_cast<int>(dots.columns.size()) / 8) lineRows.push_back(r);
      }
      ASSERT_EQ(lineColumns.size(), 2u) << familyName(family) << " " << code;
      ASSERT_EQ(lineRows.size(), 2u) << familyName(family) << " " << code;
      for (int c = lineColumns[0] + 1; c < lineColumns[1]; ++c)
        for (int r = lineRows[0] + 1; r < lineRows[1]; ++r)
          EXPECT_FALSE(dots.columns[static_cast<size_t>(c)] >> r & 1u) << familyName(family) << " " << code;
      // A corner's inner lines meet in one dot: the inner row holds nothing
      // towards the outer column, the inner column nothing towards the outer row.
      const BoxArms arms = boxArmsOf(static_cast<uint8_t>(code));
      if (arms.up + arms.down + arms.left + arms.right != 4) continue;  // corners only
      const int innerRow = arms.down ? lineRows[1] : lineRows[0];
      const int innerColumn = arms.right ? lineColumns[1] : lineColumns[0];
      const int outerColumn = arms.right ? lineColumns[0] : lineColumns[1];
      const int outerRow = arms.down ? lineRows[0] : lineRows[1];
      for (int c = std::min(innerColumn, outerColumn) + 1; c < std::max(innerColumn, outerColumn); ++c)
        EXPECT_FALSE(dots.columns[static_cast<size_t>(c)] >> innerRow & 1u)
            << familyName(family) << " " << code;
      for (int r = std::min(innerRow, outerRow) + 1; r < std::max(innerRow, outerRow); ++r)
        EXPECT_FALSE(dots.columns[static_cast<size_t>(innerColumn)] >> r & 1u)
            << familyName(family) << " " << code;
    }
  }
}

TEST(BoxDrawing, ArmsTableMatchesTheCodePage) {
  const std::pair<uint8_t, BoxArms> cases[] = {
      {0xC4, {0, 0, 1, 1}}, {0xB3, {1, 1, 0, 0}}, {0xC5, {1, 1, 1, 1}}, {0xC9, {0, 2, 0, 2}},
      {0xBC, {2, 0, 2, 0}}, {0xD8, {1, 1, 2, 2}}, {0xDA, {0, 1, 0, 1}}, {0xD9, {1, 0, 1, 0}},
  };
  for (const auto& [code, arms] : cases) {
    const BoxArms got = boxArmsOf(code);
    EXPECT_EQ(std::tuple(got.up, got.down, got.left, got.right),
              std::tuple(arms.up, arms.down, arms.left, arms.right))
        << int(code);
  }
  EXPECT_FALSE(boxArmsOf('A').any());
  EXPECT_FALSE(boxArmsOf(0xDB).any());
}

}  // namespace
}  // namespace tvx::preview::testing
