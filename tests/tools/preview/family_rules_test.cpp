// The rules each printer family prints by: which modes combine, which
// commands exist, the proportional widths, the first line of a page.
#include "tests/tools/preview/preview_fixture.h"

namespace tvx::preview::testing {
namespace {

using jobs::append;
using jobs::Bytes;

constexpr Units kInch = kUnitsPerInch;
constexpr auto k9 = PrinterFamily::NinePin;
constexpr auto k24 = PrinterFamily::TwentyFourPin;

struct RuleCase {
  const char* name;
  PrinterFamily family;
  std::vector<int> setup;
  char character;
  Units advance;
  bool emphasized;
  size_t skipped = 0;
};

class FamilyRule : public ::testing::TestWithParam<RuleCase> {};

TEST_P(FamilyRule, PrintsAsTheFamilysPrintersDo) {
  const RuleCase& c = GetParam();
  Bytes bytes;
  for (int b : c.setup) bytes.push_back(static_cast<uint8_t>(b));
  append(bytes, {c.character, c.character});
  const Interpretation job = run(bytes, c.family);
  const auto& glyphs = job.document.pages.at(0).glyphs;
  ASSERT_EQ(glyphs.size(), 2u);
  EXPECT_EQ(glyphs[1].x - glyphs[0].x, c.advance);
  EXPECT_EQ((glyphs[0].style & kEmphasized) != 0, c.emphasized);
  EXPECT_EQ(job.skippedCommands, c.skipped);
}

INSTANTIATE_TEST_SUITE_P(
    Rules, FamilyRule,
    ::testing::Values(
        // 9-pin (FX class): emphasized with condensed prints emphasized only, at the pitch.
        RuleCase{"NineEmphasizedCondensedIsEmphasizedPica", k9, {27, 'E', 15}, 'A', kInch / 10, true},
        RuleCase{"NineCondensedThenEmphasized", k9, {15, 27, 'E'}, 'A', kInch / 10, true},
        RuleCase{"NineCondensedAloneStaysCondensed", k9, {15}, 'A', kInch * 21 / 360, false},
        RuleCase{"TwentyFourEmphasizedCondensedIsBoth", k24, {27, 'E', 15}, 'A', kInch * 21 / 360, true},
        // 9-pin: emphasized with elite prints elite without bold.
        RuleCase{"NineEliteEmphasizedIsElite", k9, {27, 'M', 27, 'E'}, 'A', kInch / 12, false},
        RuleCase{"TwentyFourEliteEmphasizedIsBoth", k24, {27, 'M', 27, 'E'}, 'A', kInch / 12, true},
        // ESC g: not a command of FX-class printers.
        RuleCase{"NineHasNoFifteenPitch", k9, {27, 'g'}, 'A', kInch / 10, false, 1},
        RuleCase{"TwentyFourFifteenPitch", k24, {27, 'g'}, 'A', kInch / 15, false},
        // Proportional with condensed: full width on 9-pin, half on 24-pin.
        RuleCase{"NineProportionalCondensedFullWidth", k9, {27, 'p', 1, 15}, 'a', kInch * 12 / 120, false},
        RuleCase{"TwentyFourProportionalCondensedHalf", k24, {27, 'p', 1, 15}, 'a', kInch * 15 / 360, false},
        // Proportional widths: 1/120 inch on 9-pin.
        RuleCase{"NineProportionalSpace", k9, {27, 'p', 1}, ' ', kInch * 12 / 120, false},
        RuleCase{"NineProportionalQuote", k9, {27, 'p', 1}, '"', kInch * 8 / 120, false},
        RuleCase{"NineProportionalOne", k9, {27, 'p', 1}, '1', kInch * 8 / 120, false},
        RuleCase{"NineProportionalComma", k9, {27, 'p', 1}, ',', kInch * 7 / 120, false},
        RuleCase{"TwentyFourProportionalQuote", k24, {27, 'p', 1}, '"', kInch * 30 / 360, false},
        RuleCase{"TwentyFourProportionalHash", k24, {27, 'p', 1}, '#', kInch * 30 / 360, false}),
    [](const auto& info) { return info.param.name; });

// The return-address job on a 9-pin printer: ESC E then SI prints its
// 40-column lines at 10 cpi, 4 inches, not the 2.33 inches condensed gives.
TEST(FamilyRules, NinePinEmphasizedCondensedLinesRunAtPica) {
  Bytes bytes = {27, 'E', 15};
  append(bytes, std::string(40, 'X') + "\r\n");
  const Interpretation job = run(bytes, k9);
  const auto& glyphs = job.document.pages.at(0).glyphs;
  ASSERT_EQ(glyphs.size(), 40u);
  EXPECT_EQ(glyphs[39].x + glyphs[39].advance - glyphs[0].x, 4 * kInch);
}

struct HeightCase {
  const char* name;
  std::vector<int> bytes;  // each 'A' printed; its height scale in `scales`
  std::vector<int> scales;
};

class FirstLineHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(FirstLineHeight, DoubleHeightAskedForOnAPagesFirstLineLeavesThatLineSingle) {
  const HeightCase& c = GetParam();
  for (PrinterFamily family : {k9, k24}) {
    Bytes bytes;
    for (int b : c.bytes) bytes.push_back(static_cast<uint8_t>(b));
    const Interpretation job = run(bytes, family);
    std::vector<int> scales;
    for (const Page& page : job.document.pages)
      for (const Glyph& g : page.glyphs) scales.push_back(g.heightScale);
    EXPECT_EQ(scales, c.scales) << familyName(family);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FirstLineHeight,
    ::testing::Values(HeightCase{"OnTheFirstLine", {27, 'w', 1, 'A', 'A'}, {1, 1}},
                      HeightCase{"TheNextLineIsDoubled", {27, 'w', 1, 'A', 13, 10, 'A'}, {1, 2}},
                      HeightCase{"OnTheSecondLine", {10, 27, 'w', 1, 'A'}, {2}},
                      HeightCase{"AfterAFineFeed", {27, 'J', 1, 27, 'w', 1, 'A'}, {2}},
                      HeightCase{"OnTheFirstLineOfTheNextPage", {'A', 12, 27, 'w', 1, 'A'}, {1, 1}},
                      HeightCase{"CarriedOverFromThePageBefore", {10, 27, 'w', 1, 'A', 12, 'A'}, {2, 2}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace tvx::preview::testing
