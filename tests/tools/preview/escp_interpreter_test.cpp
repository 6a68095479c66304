// The interpreter command by command: widths, spacing, head motion, pages,
// downloaded characters and what it does with commands it cannot draw.
#include <algorithm>

#include "tests/tools/preview/preview_fixture.h"

namespace tvx::preview::testing {
namespace {

using jobs::append;
using jobs::Bytes;

constexpr Units kInch = kUnitsPerInch;
// The paper that run uses when a test names none; its origin is where the left margin and the
// first line are expected.
const PageSetup kSheet = pageSetupFor(*stockByName("sheet"));

// Takes ints so that a table can mix characters with numbers such as 0xFF in one list without a
// cast at each entry.
Bytes bytesOf(std::initializer_list<int> values) {
  Bytes out;
  append(out, values);
  return out;
}

// Codes in printing order, page after page, with no regard to position. A byte swallowed as a
// parameter leaves no glyph and is missing here; one wrongly taken as text shows up.
std::string printedText(const Document& d) {
  std::string text;
  for (const Page& p : d.pages)
    for (const Glyph& g : p.glyphs) text += static_cast<char>(g.code);
  return text;
}

// ------------------------------------------------ character widths

struct WidthCase {
  const char* name;
  PrinterFamily family;
  Bytes setup;
  char character;
  Units advance;
};

class CharacterAdvance : public ::testing::TestWithParam<WidthCase> {};

// The character is sent twice because the gap between the two is the distance the head really
// moved. The advance stored in the glyph is a separate figure and has to agree with it.
TEST_P(CharacterAdvance, HeadMovesByThePitchOfTheMode) {
  const WidthCase& c = GetParam();
  Bytes bytes = c.setup;
  bytes.push_back(static_cast<uint8_t>(c.character));
  bytes.push_back(static_cast<uint8_t>(c.character));
  const Document d = run(bytes, c.family).document;
  const auto& glyphs = d.pages.at(0).glyphs;
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[1].x - glyphs[0].x, c.advance);
  EXPECT_EQ(glyphs[0].advance, c.advance);
}

constexpr auto k9 = PrinterFamily::NinePin;
constexpr auto k24 = PrinterFamily::TwentyFourPin;

// In ESC ! the bits 4 and 32 are condensed and double width: 2 * 21/360 = 42/360 inch. Extra space
// counts in 1/180 inch in letter quality and 1/120 in draft, so 5 units in draft make 1/10 + 5/120
// = 17/120 inch. Parameters work as the byte 1 or the digit '1'. The name of a row becomes part of
// its test name, so it must be unique and hold no spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Modes, CharacterAdvance,
    ::testing::Values(
        WidthCase{"Pica", k24, {}, 'A', kInch / 10},
        WidthCase{"Elite", k24, bytesOf({27, 'M'}), 'A', kInch / 12},
        WidthCase{"Fifteen", k24, bytesOf({27, 'g'}), 'A', kInch / 15},
        WidthCase{"CondensedPica", k9, bytesOf({15}), 'A', kInch * 21 / 360},
        WidthCase{"CondensedElite", k24, bytesOf({27, 'M', 27, 15}), 'A', kInch / 20},
        WidthCase{"FifteenIgnoresCondensed", k24, bytesOf({27, 'g', 15}), 'A', kInch / 15},
        WidthCase{"CondensedCancelled", k24, bytesOf({15, 18}), 'A', kInch / 10},
        WidthCase{"DoubleWidth", k24, bytesOf({27, 'W', '1'}), 'A', kInch / 5},
        WidthCase{"DoubleWidthByteParameter", k9, bytesOf({27, 'W', 1}), 'A', kInch / 5},
        WidthCase{"DoubleWidthCancelled", k9, bytesOf({27, 'W', 1, 27, 'W', '0'}), 'A', kInch / 10},
        WidthCase{"DoubleWidthOneLine", k24, bytesOf({14}), 'A', kInch / 5},
        WidthCase{"OneLineEndsAtLineFeed", k24, bytesOf({14, 10}), 'A', kInch / 10},
        WidthCase{"ProportionalNarrow", k24, bytesOf({27, 'p', '1'}), 'i', kInch * 18 / 360},
        WidthCase{"ProportionalWide", k24, bytesOf({27, 'p', 1}), 'M', kInch * 42 / 360},
        WidthCase{"ProportionalDoubleWidth", k24, bytesOf({27, 'p', '1', 27, 'W', '1'}), ' ',
                  kInch * 60 / 360},
        WidthCase{"PitchIgnoredInProportional", k24, bytesOf({27, 'p', '1', 27, 'M'}), 'a', kInch * 30 / 360},
        WidthCase{"IntercharacterSpaceLq", k24, bytesOf({27, 'x', 1, 27, ' ', 5}), 'A',
                  kInch / 10 + 5 * kInch / 180},
        WidthCase{"IntercharacterSpaceDraft", k24, bytesOf({27, ' ', 5}), 'A', kInch / 10 + 5 * kInch / 120},
        WidthCase{"MasterSelectElite", k9, bytesOf({27, '!', 1}), 'A', kInch / 12},
        WidthCase{"MasterSelectCondensedWide", k24, bytesOf({27, '!', 4 | 32}), 'A', kInch * 42 / 360},
        WidthCase{"InitializeRestoresPica", k24, bytesOf({27, 'M', 27, 'W', 1, 27, '@'}), 'A', kInch / 10}),
    [](const auto& info) { return info.param.name; });

// ------------------------------------------------ line spacing

struct SpacingCase {
  const char* name;
  PrinterFamily family;
  Bytes command;
  Units feed;
};

class LineSpacing : public ::testing::TestWithParam<SpacingCase> {};

TEST_P(LineSpacing, LineFeedAdvancesTheSetDistance) {
  const SpacingCase& c = GetParam();
  Bytes bytes = c.command;
  append(bytes, "A");
  append(bytes, {13, 10});
  append(bytes, "B");
  const auto glyphs = run(bytes, c.family).document.pages.at(0).glyphs;
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[1].y - glyphs[0].y, c.feed);
}

// The same parameter means different distances by family: ESC A counts 1/72 inch on 9 pins and
// 1/60 on 24, ESC 3 counts 1/216 and 1/180. ESC 3 with 30 is thus 5/36 inch on one and 1/6 on the
// other. ESC + counts 1/360. A spacing of 0 is taken as it is, and the next line prints over the
// last.
INSTANTIATE_TEST_SUITE_P(
    Commands, LineSpacing,
    ::testing::Values(SpacingCase{"Default", k9, {}, kInch / 6},
                      SpacingCase{"Eighth", k24, bytesOf({27, '0'}), kInch / 8},
                      SpacingCase{"SixthAfterEighth", k24, bytesOf({27, '0', 27, '2'}), kInch / 6},
                      SpacingCase{"SevenSeventyTwo", k9, bytesOf({27, '1'}), kInch * 7 / 72},
                      SpacingCase{"A4NinePin", k9, bytesOf({27, 'A', 4}), kInch * 4 / 72},
                      SpacingCase{"A3TwentyFourPin", k24, bytesOf({27, 'A', 3}), kInch * 3 / 60},
                      SpacingCase{"A10NinePin", k9, bytesOf({27, 'A', 10}), kInch * 10 / 72},
                      SpacingCase{"A9TwentyFourPin", k24, bytesOf({27, 'A', 9}), kInch * 9 / 60},
                      SpacingCase{"AZero", k24, bytesOf({27, 'A', 0}), 0},
                      SpacingCase{"Fine216", k9, bytesOf({27, '3', 30}), kInch * 30 / 216},
                      SpacingCase{"Fine180", k24, bytesOf({27, '3', 30}), kInch * 30 / 180},
                      SpacingCase{"Three60", k24, bytesOf({27, '+', 90}), kInch / 4},
                      SpacingCase{"InitializeRestoresSixth", k24, bytesOf({27, '0', 27, '@'}), kInch / 6}),
    [](const auto& info) { return info.param.name; });

struct FeedCase {
  PrinterFamily family;
  int n;
  Units feed;
};

// ESC 3 sets the spacing for later line feeds, while ESC J moves the paper by itself. C is
// therefore n steps lower than A and still one pica character to the right of B.
TEST(FineFeed, EscJFeedsAtOnceWithoutMovingTheHeadSideways) {
  for (const FeedCase& c : {FeedCase{k9, 11, kInch * 11 / 216}, FeedCase{k24, 11, kInch * 11 / 180},
                            FeedCase{k24, 12, kInch * 12 / 180}}) {
    Bytes bytes;
    append(bytes, "AB");
    append(bytes, {27, 'J', c.n});
    append(bytes, "C");
    const auto g = run(bytes, c.family).document.pages.at(0).glyphs;
    ASSERT_EQ(g.size(), 3u);
    EXPECT_EQ(g[2].y - g[0].y, c.feed);
    EXPECT_EQ(g[2].x, g[1].x + kInch / 10);
  }
}

// ------------------------------------------------ head motion

TEST(HeadMotion, BackspaceStepsBackOneCharacterButNeverPastTheLeftMargin) {
  Bytes bytes;
  // These three find the head at the margin and do nothing. The one after AB goes from 2/10 back
  // to 1/10 inch, where C prints over B.
  append(bytes, {8, 8, 8});
  append(bytes, "AB");
  append(bytes, {8});
  append(bytes, "C");
  const auto g = run(bytes, k24).document.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 3u);
  EXPECT_EQ(g[0].x, kSheet.originX);
  EXPECT_EQ(g[2].x, g[1].x);
}

// Glyphs are numbered in printing order, so D is 3 and G is 6. CR brings D back over A on the same
// line; LF without a CR brings G to the margin one line lower.
TEST(HeadMotion, CarriageReturnAndLineFeedBothReturnToTheLeftMargin) {
  Bytes bytes;
  append(bytes, "ABC");
  append(bytes, {13});
  append(bytes, "D");
  append(bytes, "EF");
  append(bytes, {10});
  append(bytes, "G");
  const auto g = run(bytes, k9).document.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 7u);
  EXPECT_EQ(g[3].x, kSheet.originX);
  EXPECT_EQ(g[3].y, g[0].y);
  EXPECT_EQ(g[6].x, kSheet.originX);
  EXPECT_EQ(g[6].y, g[0].y + kInch / 6);
}

TEST(HeadMotion, TabsStopEveryEightCharactersAndPositionCommandsMoveExactly) {
  Bytes bytes;
  append(bytes, {'A', 9, 'B', 27, '$', 120, 0, 'C', 27, '\\', 10, 0, 'D'});
  const auto g = run(bytes, k24).document.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 4u);
  EXPECT_EQ(g[1].x - kSheet.originX, 8 * kInch / 10);
  EXPECT_EQ(g[2].x - kSheet.originX, 2 * kInch);  // 120/60 inch
  EXPECT_EQ(g[3].x - g[2].x, kInch / 10 + 10 * kInch / 120);
}

// At ten to the inch, 80 characters fill the 8 inches of the carriage. The 80th, index 79, ends
// just at the edge and still fits; the 81st starts a new line with the normal feed.
TEST(HeadMotion, ALineLongerThanTheCarriageGoesOnInTheNextLine) {
  Bytes bytes(81, 'X');
  const auto g = run(bytes, k24).document.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 81u);
  EXPECT_EQ(g[79].y, g[0].y);
  EXPECT_EQ(g[79].x - kSheet.originX, 79 * kInch / 10);
  EXPECT_EQ(g[80].x, kSheet.originX);
  EXPECT_EQ(g[80].y, g[0].y + kInch / 6);
}

TEST(HeadMotion, BitImageColumnsPastTheMarginAreDropped) {
  Bytes bytes = {27, '$', 0xD8, 1};  // 472/60 inch: 7.866 inches in
  append(bytes, {27, 'L', 100, 0});
  // One dot per column, so the number of dots is the number of columns kept.
  bytes.insert(bytes.end(), 100, 0x80);
  const Document d = run(bytes, k9).document;
  const std::vector<Dot> dots = d.pages.at(0).dots.list();
  // 8 - 472/60 inch leaves 8/60 inch = 16 columns at 120 dpi.
  EXPECT_EQ(dots.size(), 16u);
  for (const Dot& dot : dots) EXPECT_LT(dot.x - kSheet.originX, kPrintableWidth);
}

// ------------------------------------------------ pages

TEST(Pages, FormFeedStartsTheNextPageAtTheTopAndATrailingOneAddsNoBlankPage) {
  Bytes bytes;
  append(bytes, "A");
  append(bytes, {12});
  append(bytes, "B");
  append(bytes, {13, 10, 12});
  const Document d = run(bytes, k24).document;
  ASSERT_EQ(d.pages.size(), 2u);
  EXPECT_EQ(d.pages[1].glyphs.at(0).y, kSheet.originY);
  // Pages count from 0 here: the last form feed leaves the head on a third page, which is not in
  // the document because nothing was printed on it.
  EXPECT_EQ(d.end.page, 2);
}

TEST(Pages, ContinuousPaperRunsOntoTheNextPageAtTheSamePitch) {
  const PageSetup labels = pageSetupFor(*stockByName("label-1in"));
  Bytes bytes;
  // No form feed is sent. The 70 lines pass the end of the first page by themselves and leave 4
  // for the second.
  for (int i = 0; i < 70; ++i) append(bytes, {'A', 13, 10});
  const Document d = run(bytes, k9, "label-1in").document;
  ASSERT_EQ(d.pages.size(), 2u);
  // 66 lines of 1/6 inch fill an 11-inch page.
  EXPECT_EQ(d.pages[0].glyphs.size(), 66u);
  EXPECT_EQ(d.pages[1].glyphs.at(0).y, labels.originY);
}

TEST(Pages, EmptyInputGivesOneBlankPage) {
  const Document d = run({}, k24).document;
  ASSERT_EQ(d.pages.size(), 1u);
  EXPECT_TRUE(d.pages[0].empty());
}

// Reaching the limit is no cut; losing something is. After kMaxPages pages the last form feed
// leaves the head beyond the limit with nothing lost, so the flag stays off. A character there, or
// a form feed that ejects that page, sets it.
TEST(Pages, AJobPastTheLastPageShownIsCutOffThereAndSaysSo) {
  struct Case {
    const char* what;
    int pages;        // "A FF" pages before the tail
    Bytes tail;
    bool cutOff;
  };
  const Case cases[] = {
      {"exactly the limit", kMaxPages, {}, false},
      {"text on the page after the limit", kMaxPages, {'B'}, true},
      {"a blank page ejected after the limit", kMaxPages, {12}, true},
      {"blank pages only", 0, Bytes(kMaxPages + 2, 12), true},
  };
  for (const Case& c : cases) {
    Bytes bytes;
    for (int i = 0; i < c.pages; ++i) append(bytes, {'A', 12});
    bytes.insert(bytes.end(), c.tail.begin(), c.tail.end());
    const Interpretation job = run(bytes, k24);
    EXPECT_EQ(job.pageLimitReached, c.cutOff) << c.what;
    EXPECT_LE(job.document.pages.size(), static_cast<size_t>(kMaxPages)) << c.what;
    EXPECT_EQ(job.skippedCommands, 0u) << c.what << ": the stop is no skipped command";
  }
}

// ------------------------------------------------ commands it cannot draw

struct SkipCase {
  const char* name;
  PrinterFamily family;
  Bytes bytes;
  std::vector<size_t> offsets;  // of the reported commands
  std::string printed;
};

class SkippedCommands : public ::testing::TestWithParam<SkipCase> {};

// The printed text proves the length of the skip: one too short would let the command's data
// print, and one too long would swallow the A or B behind it.
TEST_P(SkippedCommands, AreSkippedByTheirLengthReportedWithTheirOffsetAndPrintingGoesOn) {
  const SkipCase& c = GetParam();
  const Interpretation job = run(c.bytes, c.family);
  EXPECT_EQ(printedText(job.document), c.printed);
  EXPECT_EQ(job.skippedCommands, c.offsets.size());
  std::vector<size_t> offsets;
  for (const Diagnostic& diagnostic : job.diagnostics) offsets.push_back(diagnostic.offset);
  EXPECT_EQ(offsets, c.offsets);
  EXPECT_TRUE(job.document.pages.at(0).dots.empty());
}

// ESC ( and ESC * give a length, low byte first, so 2, 0 takes x and y. ESC ^ has two bytes a
// column, so 2 columns take w to z. ESC C takes one byte more when its first is 0, and ESC D runs
// to a 0. A truncated command uses up the rest of the job and is reported at its ESC. In the empty
// range the first code, 66, is above the last, 65, so no character data is expected.
INSTANTIATE_TEST_SUITE_P(
    Cases, SkippedCommands,
    ::testing::Values(
        SkipCase{"Unknown", k24, bytesOf({'A', 27, 'z', 'B'}), {1}, "AB"},
        SkipCase{"UnknownToTheFamily", k24, bytesOf({'A', 27, '1', 'B'}), {1}, "AB"},
        SkipCase{"OneParameter", k9, bytesOf({'A', 27, 'N', '5', 'B'}), {1}, "AB"},
        SkipCase{"PageLengthInInches", k24, bytesOf({'A', 27, 'C', 0, '5', 'B'}), {1}, "AB"},
        SkipCase{"PageLengthInLines", k24, bytesOf({'A', 27, 'C', '5', 'B'}), {1}, "AB"},
        SkipCase{"TabList", k24, bytesOf({'A', 27, 'D', '1', '2', 0, 'B'}), {1}, "AB"},
        SkipCase{"Extended", k24, bytesOf({27, '(', 'U', 2, 0, 'x', 'y', 'A', 'B'}), {0}, "AB"},
        SkipCase{"NineDotImage", k9, bytesOf({27, '^', 0, 2, 0, 'w', 'x', 'y', 'z', 'A', 'B'}), {0}, "AB"},
        SkipCase{"UnknownDensity", k24, bytesOf({27, '*', 20, 2, 0, 'x', 'y', 'A', 'B'}), {0}, "AB"},
        SkipCase{"TwoInARow", k9, bytesOf({27, 'z', 27, 'S', 1, 'A', 'B'}), {0, 2}, "AB"},
        SkipCase{"TruncatedBitImage", k24, bytesOf({'A', 'B', 27, 'L', 10, 0, 1, 2}), {2}, "AB"},
        SkipCase{"TruncatedHeader", k24, bytesOf({'A', 'B', 27, 'K', 10}), {2}, "AB"},
        SkipCase{"TruncatedParameter", k9, bytesOf({'A', 'B', 27, 'W'}), {2}, "AB"},
        SkipCase{"TruncatedDefinition", k24, bytesOf({'A', 'B', 27, '&', 0, 65, 65, 0, 5, 0, 1}), {2}, "AB"},
        SkipCase{"LoneEscape", k9, bytesOf({'A', 'B', 27}), {2}, "AB"},
        SkipCase{"EmptyRange", k24, bytesOf({27, '&', 0, 66, 65, 'A', 'B'}), {0}, "AB"}),
    [](const auto& info) { return info.param.name; });

// The first reports are the ones kept. Each ESC z has two bytes, so the report with index i is at
// offset 2 * i: the third is at 4.
TEST(SkippedCommands, DiagnosticsAreStoredUpToTheCapButAllAreCounted) {
  Bytes bytes;
  for (size_t i = 0; i < kMaxStoredDiagnostics + 10; ++i) append(bytes, {27, 'z'});
  const Interpretation job = run(bytes, k24);
  EXPECT_EQ(job.diagnostics.size(), kMaxStoredDiagnostics);
  EXPECT_EQ(job.skippedCommands, kMaxStoredDiagnostics + 10);
  EXPECT_EQ(job.diagnostics.back().offset, 2 * (kMaxStoredDiagnostics - 1));
}

// ------------------------------------------------ styles

struct StyleCase {
  const char* name;
  Bytes on;
  Bytes off;
  uint16_t flag;
};

class Styles : public ::testing::TestWithParam<StyleCase> {};

TEST_P(Styles, MarkTheCharactersPrintedWhileOn) {
  const StyleCase& c = GetParam();
  Bytes bytes = c.on;
  append(bytes, "A");
  bytes.insert(bytes.end(), c.off.begin(), c.off.end());
  append(bytes, "B");
  const auto g = run(bytes, k24).document.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 2u);
  EXPECT_TRUE(g[0].style & c.flag);
  EXPECT_FALSE(g[1].style & c.flag);
}

// ESC k is sent with letter quality on, and its off sequence changes only the typeface. The reset
// case turns on three styles and has one sequence clear them all.
INSTANTIATE_TEST_SUITE_P(
    Commands, Styles,
    ::testing::Values(
        StyleCase{"Emphasized", bytesOf({27, 'E'}), bytesOf({27, 'F'}), kEmphasized},
        StyleCase{"Italic", bytesOf({27, '4'}), bytesOf({27, '5'}), kItalic},
        StyleCase{"Underline", bytesOf({27, '-', '1'}), bytesOf({27, '-', 0}), kUnderline},
        StyleCase{"DoubleStrike", bytesOf({27, 'G'}), bytesOf({27, 'H'}), kDoubleStrike},
        StyleCase{"LetterQuality", bytesOf({27, 'x', '1'}), bytesOf({27, 'x', '0'}), kLetterQuality},
        StyleCase{"SansSerif", bytesOf({27, 'x', 1, 27, 'k', 1}), bytesOf({27, 'k', 0}), kSansSerif},
        StyleCase{"ResetSequence", bytesOf({27, 'E', 27, '4', 27, '-', '1'}), jobs::resetSequence(),
                  kEmphasized | kItalic | kUnderline}),
    [](const auto& info) { return info.param.name; });

TEST(Styles, DoubleHeightDoublesTheCharacterHeightOnly) {
  // On the second line: the first line of a page is never doubled.
  const auto g = run(bytesOf({10, 27, 'w', '1', 'A', 27, 'w', '0', 'B'}), k24).document.pages[0].glyphs;
  ASSERT_EQ(g.size(), 2u);
  EXPECT_EQ(g[0].heightScale, 2);
  EXPECT_EQ(g[1].heightScale, 1);
  EXPECT_EQ(g[1].x - g[0].x, kInch / 10);
}

// ------------------------------------------------ downloaded characters

TEST(DownloadedCharacters, NinePinFormTakesAnAttributeByteAndElevenColumns) {
  // Attribute 0x80: upper eight pins; columns alternate top and bottom dots.
  Bytes bytes = {27, '&', 0, 'A', 'A', 0x80};
  // Bit 7 is the top pin. Even columns hold 0x80, row 0; odd ones hold 0x01, row 7, which is 7/72
  // inch down.
  for (int c = 0; c < 11; ++c) bytes.push_back(c % 2 ? 0x01 : 0x80);
  // ESC % 1 selects the downloaded set and ESC % 0 the built-in one, so the same code prints once
  // from each.
  append(bytes, {27, '%', 1, 'A', 27, '%', 0, 'A'});
  const Interpretation job = run(bytes, k9);
  EXPECT_EQ(job.skippedCommands, 0u);
  const Document& d = job.document;
  const auto& g = d.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 2u);
  ASSERT_GE(g[0].userShape, 0);
  EXPECT_EQ(g[1].userShape, -1);
  const std::vector<Dot> dots = userGlyphDots(d, d.pages.at(0), g[0]);
  ASSERT_EQ(dots.size(), 11u);
  for (int c = 0; c < 11; ++c) {
    EXPECT_EQ(dots[c].x - g[0].x, c * kInch / 120);
    EXPECT_EQ(dots[c].y - g[0].y, (c % 2 ? 7 : 0) * kInch / 72);
  }
}

TEST(DownloadedCharacters, DoubleHeightKeepsTheBaselineRowAndStretchesUpward) {
  // Attribute 0x80 (upper pins): one dot in the row just above the baseline
  // (pin 7, row 6) and one in the top row.
  Bytes bytes = {27, '&', 0, 'A', 'A', 0x80, 0x02 | 0x80};
  // A 9-pin definition has 11 data columns and the zeros fill it up; with fewer, the bytes that
  // follow would be read as columns.
  bytes.insert(bytes.end(), 10, 0);
  append(bytes, {10, 27, '%', 1, 'A', 27, 'w', 1, 'A'});  // on the second line
  const Document d = run(bytes, k9).document;
  const auto& g = d.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 2u);
  const Units pin = kInch / 72;
  std::vector<Units> normal, doubled;
  for (const Dot& dot : userGlyphDots(d, d.pages.at(0), g[0])) normal.push_back(dot.y - g[0].y);
  // Row r becomes rows 2r - 7 and 2r - 6, measured from the normal top: row 0 gives -7 and -6, row
  // 6 gives 5 and 6. The negative rows are the part above the normal character.
  for (const Dot& dot : userGlyphDots(d, d.pages.at(0), g[1])) doubled.push_back(dot.y - g[1].y);
  EXPECT_EQ(normal, (std::vector<Units>{0, 6 * pin}));
  // The baseline is 7 pins down; each row becomes two, ending there.
  EXPECT_EQ(doubled, (std::vector<Units>{-7 * pin, -6 * pin, 5 * pin, 6 * pin}));
}

// With bit 7 of the attribute clear, the eight data bits move down one pin. 0x80 is then the
// second pin, 1/72 inch below the top, where attribute 0x80 would make it the first.
TEST(DownloadedCharacters, NinePinDescenderCharactersUseTheLowerPins) {
  Bytes bytes = {27, '&', 0, 'g', 'g', 0x00, 0x80};
  bytes.insert(bytes.end(), 10, 0);
  append(bytes, {27, '%', 1, 'g'});
  const Document d = run(bytes, k9).document;
  const Glyph& g = d.pages.at(0).glyphs.at(0);
  const std::vector<Dot> dots = userGlyphDots(d, d.pages.at(0), g);
  ASSERT_EQ(dots.size(), 1u);
  EXPECT_EQ(dots[0].y - g.y, kInch / 72);
}

TEST(DownloadedCharacters, UndefinedCodesInTheUserSetPrintTheBuiltInCharacter) {
  Bytes bytes = {27, '&', 0, 'A', 'A', 0, 1, 0, 0xFF, 0xFF, 0xFF};
  // In the 24-pin form three bytes follow the range; the middle one is the number of columns, here
  // 1, of 3 bytes each. Only A is defined, so B falls back to the built-in character even with the
  // downloaded set selected.
  append(bytes, {27, '%', 1, 'B'});
  const Glyph g = run(bytes, k24).document.pages.at(0).glyphs.at(0);
  EXPECT_EQ(g.code, 'B');
  EXPECT_EQ(g.userShape, -1);
}

// The set stays selected through the change of quality, so the second A would still find the shape
// if one store served both.
TEST(DownloadedCharacters, DraftAndLetterQualityKeepTheirOwnDownloads) {
  // Defined in letter quality: draft printing of the code finds nothing.
  Bytes bytes = {27, 'x', 1, 27, '&', 0, 'A', 'A', 0, 1, 0, 0xFF, 0xFF, 0xFF, 27, '%', 1};
  append(bytes, {'A', 27, 'x', 0, 'A'});
  const auto g = run(bytes, k24).document.pages.at(0).glyphs;
  ASSERT_EQ(g.size(), 2u);
  EXPECT_GE(g[0].userShape, 0);
  EXPECT_EQ(g[1].userShape, -1);
}

// The set is selected after ESC @. Otherwise the result could come from a cancelled selection and
// not from lost definitions.
TEST(DownloadedCharacters, InitializeForgetsThem) {
  Bytes bytes = {27, '&', 0, 'A', 'A', 0, 1, 0, 0xFF, 0xFF, 0xFF, 27, '@', 27, '%', 1, 'A'};
  EXPECT_EQ(run(bytes, k24).document.pages.at(0).glyphs.at(0).userShape, -1);
}

TEST(DownloadedCharacters, TheTwentyFourPinFormOnANinePinPrinterIsTakenAsANinePinDefinition) {
  // A 9-pin printer reads only 12 definition bytes; the rest of the table
  // is text to it, as it would be on paper.
  Bytes bytes;
  jobs::appendBorderStrip(bytes, 0, true, 1, 7);
  const Interpretation job = run(bytes, k9);
  EXPECT_EQ(job.document.pages.at(0).shapes.size(), 1u);
  size_t builtIn = 0;
  // Adding the comparison counts the glyphs with no downloaded shape, which are the table bytes
  // left over and printed as text.
  for (const Glyph& g : job.document.pages.at(0).glyphs) builtIn += g.userShape < 0;
  EXPECT_GT(builtIn, 7u);
}

// ------------------------------------------------ bit-image densities

struct DensityCase {
  const char* name;
  PrinterFamily family;
  Bytes header;
  int bytesPerColumn;
  Units columnStep;
  Units rowStep;
};

class BitImageDensity : public ::testing::TestWithParam<DensityCase> {};

TEST_P(BitImageDensity, ColumnsAndRowsSitAtTheModesPitch) {
  const DensityCase& c = GetParam();
  Bytes bytes = c.header;
  // Three columns; the first byte of each column has its top and bottom bit.
  for (int col = 0; col < 3; ++col) {
    // 0x81 sets bits 7 and 0, rows 0 and 7. In a three-byte column these lie in the top eight of
    // the 24 rows.
    bytes.push_back(0x81);
    for (int b = 1; b < c.bytesPerColumn; ++b) bytes.push_back(0);
  }
  append(bytes, "A");
  const Interpretation job = run(bytes, c.family);
  EXPECT_EQ(job.skippedCommands, 0u);
  const Page& page = job.document.pages.at(0);
  const std::vector<Dot> dots = page.dots.list();
  ASSERT_EQ(dots.size(), 6u);
  // Dots come column by column from the top: 0 and 1 are the first column, 2 is the top of the
  // second. The A printed afterwards shows that the head moved by the full width of the image.
  EXPECT_EQ(dots[1].y - dots[0].y, 7 * c.rowStep);
  EXPECT_EQ(dots[2].x - dots[0].x, c.columnStep);
  EXPECT_EQ(page.glyphs.at(0).x - dots[0].x, 3 * c.columnStep);
}

// Modes with one byte a column use rows of 1/72 inch on 9 pins and 1/60 on 24; the three-byte
// modes use 1/180. The same two bits are thus 7/60 inch apart in ESC L on 24 pins and 7/180 in
// mode 39.
INSTANTIATE_TEST_SUITE_P(
    Modes, BitImageDensity,
    ::testing::Values(DensityCase{"K9", k9, bytesOf({27, 'K', 3, 0}), 1, kInch / 60, kInch / 72},
                      DensityCase{"L24", k24, bytesOf({27, 'L', 3, 0}), 1, kInch / 120, kInch / 60},
                      DensityCase{"Y9", k9, bytesOf({27, 'Y', 3, 0}), 1, kInch / 120, kInch / 72},
                      DensityCase{"Z24", k24, bytesOf({27, 'Z', 3, 0}), 1, kInch / 240, kInch / 60},
                      DensityCase{"Star4", k9, bytesOf({27, '*', 4, 3, 0}), 1, kInch / 80, kInch / 72},
                      DensityCase{"Star6", k24, bytesOf({27, '*', 6, 3, 0}), 1, kInch / 90, kInch / 60},
                      DensityCase{"Star39", k24, bytesOf({27, '*', 39, 3, 0}), 3, kInch / 180, kInch / 180},
                      DensityCase{"Star40", k24, bytesOf({27, '*', 40, 3, 0}), 3, kInch / 360, kInch / 180}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tvx::preview::testing
