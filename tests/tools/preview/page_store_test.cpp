// What a page keeps of what the head did: each struck dot once at its exact
// place, each distinct character once, and pages handed on one at a time,
// each with the downloaded shapes it was printed with.
#include <algorithm>
#include <set>

#include "tests/tools/preview/preview_fixture.h"

namespace tvx::preview::testing {
namespace {

using jobs::append;
using jobs::Bytes;

constexpr PrinterFamily k9 = PrinterFamily::NinePin;
constexpr PrinterFamily k24 = PrinterFamily::TwentyFourPin;

// ------------------------------------------------ dots

struct DotCase {
  const char* what;
  std::vector<Dot> struck;  // in this order
};

class DotStore : public ::testing::TestWithParam<DotCase> {};

// Whatever the order and the grid the dots lie on, the set holds exactly
// the distinct positions struck, and knows each.
TEST_P(DotStore, KeepsEachDistinctPositionExactlyOnce) {
  const DotCase& c = GetParam();
  DotSet dots;
  std::set<std::pair<Units, Units>> distinct;
  for (const Dot& dot : c.struck) {
    EXPECT_EQ(dots.add(dot), distinct.insert({dot.x, dot.y}).second) << dot.x << "," << dot.y;
  }
  std::vector<Dot> expected;
  for (const auto& [x, y] : distinct) expected.push_back({x, y});
  EXPECT_EQ(dots.list(), expected);
  EXPECT_EQ(dots.size(), expected.size());
  for (const Dot& dot : expected) EXPECT_TRUE(dots.contains(dot));
  EXPECT_FALSE(dots.contains({c.struck[0].x + 1, c.struck[0].y}));
  const DotSet copy = dots;
  EXPECT_EQ(copy.list(), expected);
}

std::vector<Dot> band(Units left, Units top, int columns, Units step, Units pin) {
  std::vector<Dot> dots;
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < 24; ++r) dots.push_back({left + c * step, top + r * pin});
  return dots;
}

std::vector<Dot> twice(std::vector<Dot> dots) {
  const std::vector<Dot> again = dots;
  dots.insert(dots.end(), again.begin(), again.end());
  return dots;
}

std::vector<Dot> concat(std::vector<Dot> a, const std::vector<Dot>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DotStore,
    ::testing::Values(
        DotCase{"struck_twice", twice(band(540, 540, 40, 6, 12))},
        // A finer grid found late: the dots laid on the coarse one keep their places.
        DotCase{"grid_made_finer", concat(band(540, 540, 200, 6, 12), {{543, 545}, {541, 1000}})},
        DotCase{"left_of_and_above_the_first", concat({{5000, 5000}}, band(-100, -300, 30, 18, 30))},
        DotCase{"one_column", {{700, 10}, {700, 40}, {700, 40}, {700, 70}}},
        DotCase{"far_apart", {{0, 0}, {18000, 23000}, {9, 23000}, {18000, 2}}}),
    [](const auto& info) { return info.param.what; });

// ------------------------------------------------ characters

TEST(GlyphStore, ACellStruckAgainInTheSameStyleCostsNothing) {
  Bytes bytes;
  for (int i = 0; i < 1000; ++i) append(bytes, {'A', 8});
  append(bytes, {27, 'E', 'A', 8, 'B'});  // emphasized A, then B, in the same cell
  const Interpretation job = run(bytes, k24);
  const auto& glyphs = job.document.pages.at(0).glyphs;
  ASSERT_EQ(glyphs.size(), 3u);
  EXPECT_EQ(glyphs[0].code, 'A');
  EXPECT_EQ(glyphs[1].style & kEmphasized, kEmphasized);
  EXPECT_EQ(glyphs[2].code, 'B');
  EXPECT_EQ(glyphs[0].x, glyphs[2].x);
}

TEST(GlyphStore, ABitImageStruckAgainKeepsOneBand) {
  Bytes once = {27, '*', 39, 100, 0};
  once.insert(once.end(), 300, 0xFF);
  Bytes many;
  for (int i = 0; i < 50; ++i) {
    many.insert(many.end(), once.begin(), once.end());
    append(many, {13});
  }
  EXPECT_EQ(run(many, k24).document.pages.at(0).dots.size(), 100u * 24);
}

// ------------------------------------------------ pages handed on

// Records each page as it comes, and how far the job had got then.
struct Recorder : PageSink {
  std::vector<std::string> texts;
  std::vector<size_t> shapes;
  void takePage(const Sheet&, Page&& page) override {
    std::string text;
    for (const Glyph& g : page.glyphs) text += static_cast<char>(g.code);
    texts.push_back(text);
    shapes.push_back(page.shapes.size());
  }
};

TEST(PageHandOn, EachPageGoesOnceThePaperHasFedPastIt) {
  const std::pair<std::string, std::vector<std::string>> cases[] = {
      {"1\f2\f3", {"1", "2", "3"}},
      {"1\f\f3", {"1", "", "3"}},  // a blank page between goes on as one
      {"1\f2\f\f", {"1", "2"}},     // paper fed out after the last print is no page
      {"", {""}},                   // nothing printed: one blank page
  };
  for (const auto& [job, pages] : cases) {
    Recorder recorder;
    const Bytes bytes(job.begin(), job.end());
    const Interpretation result = interpretEscp(bytes, k9, pageSetupFor(*stockByName("sheet")), recorder);
    EXPECT_EQ(recorder.texts, pages) << job;
    EXPECT_EQ(result.pageCount, pages.size()) << job;
    EXPECT_TRUE(result.document.pages.empty()) << "the sink took them";
  }
}

// A character downloaded again after it was printed: the page printed
// before keeps the old dots, the next page has the new ones.
TEST(PageHandOn, APageKeepsTheShapesItWasPrintedWith) {
  auto define = [](Bytes& out, uint8_t column) {
    append(out, {27, '&', 0, 'A', 'A', 0, 1, 0, column, 0, 0});
  };
  Bytes bytes;
  define(bytes, 0x80);  // the top pin
  append(bytes, {27, '%', 1, 'A', 12});
  define(bytes, 0x08);  // pin 5, defined over before it is printed
  define(bytes, 0x01);  // pin 8
  append(bytes, {'A'});
  define(bytes, 0x02);  // pin 7, after an A on this page
  append(bytes, {'A'});
  const Document d = run(bytes, k24).document;
  ASSERT_EQ(d.pages.size(), 2u);
  auto topRow = [&](const Page& page, size_t i) {
    const std::vector<Dot> dots = userGlyphDots(d, page, page.glyphs.at(i));
    return dots.at(0).y - page.glyphs.at(i).y;
  };
  constexpr Units kPin = kUnitsPerInch / 180;
  EXPECT_EQ(topRow(d.pages[0], 0), 0);
  EXPECT_EQ(topRow(d.pages[1], 0), 7 * kPin);
  EXPECT_EQ(topRow(d.pages[1], 1), 6 * kPin);
  EXPECT_EQ(d.pages[0].shapes.size(), 1u);
  EXPECT_EQ(d.pages[1].shapes.size(), 2u);
}

// ------------------------------------------------ limits

TEST(Limits, APageOfTooManyDifferentCharactersStopsTheJobThereNamingTheLimit) {
  Bytes bytes = {'x', 12};
  // Every printable code struck in every cell of line after line.
  while (true) {
    for (int cell = 0; cell < 80; ++cell) {
      for (int code = 33; code < 127; ++code) append(bytes, {code, 8});
      append(bytes, {' '});
    }
    append(bytes, {13, 27, 'J', 1});
    if (bytes.size() > 8 * kMaxGlyphsPerPage / 3) break;
  }
  append(bytes, {12, 'y'});
  Recorder recorder;
  const Interpretation result = interpretEscp(bytes, k9, pageSetupFor(*stockByName("sheet")), recorder);
  EXPECT_NE(result.limit.find("page 2 holds more than 500000 different characters"), std::string::npos)
      << result.limit;
  ASSERT_EQ(recorder.texts.size(), 2u) << "the page reached is drawn as it stands, and no more";
  EXPECT_EQ(recorder.texts[0], "x");
  EXPECT_EQ(recorder.texts[1].size(), kMaxGlyphsPerPage);
}

TEST(Limits, DownloadedCharactersStrikeABoundedNumberOfDots) {
  // Every code 255 columns of 24 dots, double wide and high: 24,480 dots
  // each time one is printed at a new place.
  Bytes bytes = {27, '&', 0, 32, 126};
  for (int code = 32; code <= 126; ++code) {
    append(bytes, {0, 255, 0});
    bytes.insert(bytes.end(), 255 * 3, 0xFF);
  }
  append(bytes, {27, '%', 1, 27, 'W', 1, 27, 'w', 1});
  const size_t prints = kMaxUserGlyphDots / (255 * 24 * 4) + 2000;
  for (size_t i = 0; i < prints; ++i) {
    append(bytes, {32 + static_cast<int>(i % 95)});
    if (i % 95 == 94) append(bytes, {13, 27, 'J', 1});
  }
  const Interpretation result = run(bytes, k24);
  EXPECT_NE(result.limit.find("downloaded characters strike more than 400000000 dots"), std::string::npos)
      << result.limit;
}

}  // namespace
}  // namespace tvx::preview::testing
