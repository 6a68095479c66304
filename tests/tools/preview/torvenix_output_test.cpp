// The preview measured on TORVENIX's own printer jobs: return-address
// labels, their bit-image and downloaded-character borders, and addressee
// labels, on both printer families.
#include <algorithm>
#include <map>
#include <set>

#include "tests/tools/preview/preview_fixture.h"

namespace tvx::preview::testing {
namespace {

using jobs::Bytes;

// Distances below are fractions of this one inch, worked in Units. Expressions such as kInch * 13
// / 8 multiply before they divide, so that integer division drops nothing before the last step.
constexpr Units kInch = kUnitsPerInch;
const std::array<std::string, 3> kReturnAddress = {"Ann Example", "12 Long Road", "Springfield 12345"};
const std::array<std::string, 5> kAddressee = {"Mr. J. Smith", "Acme Tools Ltd.", "400 Market Street",
                                               "Suite 12", "Columbus, OH 43215"};

// A printer family with the two line feeds its labels need. The numbers count that family's own
// feed steps, 1/72 inch on 9-pin and 1/60 inch on 24-pin printers, so a feed of one family must
// not be paired with the other.
struct FamilyFeeds {
  PrinterFamily family;
  int smallFeed;
  int tailFeed;
};
// The ESC A values the program sends for each family.
constexpr FamilyFeeds kFeeds[] = {{PrinterFamily::NinePin, 4, 10}, {PrinterFamily::TwentyFourPin, 3, 9}};

// Joins the dots, the characters and the dots of downloaded characters into one list, sorted by
// row before column. Because the row comes first, a caller can take front().y as the topmost row
// of the whole print, whichever kind of mark stands there.
std::vector<Mark> allMarks(const Document& document) {
  std::vector<Mark> marks = dotMarks(document);
  for (const Mark& m : glyphMarks(document)) marks.push_back(m);
  for (const Mark& m : userDotMarks(document)) marks.push_back(m);
  std::sort(marks.begin(), marks.end(), [](const Mark& a, const Mark& b) {
    return std::tie(a.y, a.x, a.code) < std::tie(b.y, b.x, b.code);
  });
  return marks;
}

// ------------------------------------------------ one inch per label

struct LabelCase {
  int border;
  FamilyFeeds feeds;
};

class ReturnAddressLabelFeed : public ::testing::TestWithParam<LabelCase> {};

TEST_P(ReturnAddressLabelFeed, EachLabelAdvancesThePaperByExactlyOneInch) {
  const LabelCase c = GetParam();
  // One copy shows a wrong total within a label. With three copies an error that repeats per label
  // is three times as large, and a feed missing between labels shows too.
  for (int copies : {1, 3}) {
    const Interpretation job =
        run(jobs::returnAddressLabels(kReturnAddress, c.border, c.feeds.smallFeed, c.feeds.tailFeed, copies),
            c.feeds.family);
    EXPECT_EQ(job.skippedCommands, 0u);
    const Document& d = job.document;
    // Printing starts at the sheet's origin, not at row 0, so the origin is taken off before the
    // distance is compared with whole inches.
    const Units start = pageSetupFor(*stockByName("sheet")).originY;
    EXPECT_EQ(d.feedTo(d.end.page, d.end.y) - start, copies * kInch) << copies << " copies";
  }
}

TEST_P(ReturnAddressLabelFeed, TheSecondLabelIsTheFirstOneInchLower) {
  const LabelCase c = GetParam();
  const Interpretation job =
      run(jobs::returnAddressLabels(kReturnAddress, c.border, c.feeds.smallFeed, c.feeds.tailFeed, 2),
          c.feeds.family);
  const std::vector<Mark> marks = allMarks(job.document);
  ASSERT_FALSE(marks.empty());
  const Units top = marks.front().y;
  std::vector<Mark> first, second;
  // The comparison is strict: a mark exactly one inch below the topmost row already belongs to the
  // second label. Marks are rebuilt from position and code, so that the two labels are compared by
  // these three values.
  for (const Mark& m : marks) (m.y < top + kInch ? first : second).push_back({m.x, m.y, m.code});
  for (Mark& m : second) m.y -= kInch;
  std::sort(first.begin(), first.end());
  std::sort(second.begin(), second.end());
  // Two empty or nearly empty lists would also be equal; the lower bound makes sure that a whole
  // label was printed before the comparison counts for anything.
  EXPECT_GT(first.size(), 500u);
  EXPECT_EQ(first, second);
}

// Both families get bit-image borders; the downloaded-character borders 7 and 9 are paired with
// the 24-pin feeds, the printers they are made for.
INSTANTIATE_TEST_SUITE_P(Families, ReturnAddressLabelFeed,
                         ::testing::Values(LabelCase{4, kFeeds[0]}, LabelCase{1, kFeeds[0]},
                                           LabelCase{4, kFeeds[1]}, LabelCase{3, kFeeds[1]},
                                           LabelCase{7, kFeeds[1]}, LabelCase{9, kFeeds[1]}),
                         [](const auto& info) {
                           return std::string(familyName(info.param.feeds.family)) + "_border" +
                                  std::to_string(info.param.border);
                         });

TEST(ReturnAddressLabelLayout, TextLinesAreAnEighthInchApartBetweenTheFeeds) {
  for (const FamilyFeeds& feeds : kFeeds) {
    SCOPED_TRACE(familyName(feeds.family));
    const Document d =
        run(jobs::returnAddressLabels(kReturnAddress, 1, feeds.smallFeed, feeds.tailFeed, 1), feeds.family)
            .document;
    std::set<Units> rows;
    // Spaces are left out, so that a row holding nothing but blanks cannot pass for a line of
    // text. The set keeps one entry per row, however many characters stand on it.
    for (const Mark& m : glyphMarks(d))
      if (m.code != ' ') rows.insert(m.y);
    // Must be an ASSERT: with fewer than three rows the test has to stop before y[2] is read past
    // the end of the vector.
    ASSERT_EQ(rows.size(), 3u);
    const std::vector<Units> y(rows.begin(), rows.end());
    EXPECT_EQ(y[1] - y[0], kInch / 8);
    EXPECT_EQ(y[2] - y[1], kInch / 8);
    // After the last line (1/8 inch) comes ESC A SmallFeed, then the bottom
    // strip; Single Line's bottom strip sets the top pin in every column.
    Units bottomStrip = 0;
    // Looks for the highest dot below the third text line. 0 stands for "none found yet", and if
    // it stays so the distance below comes out wrong and the test fails.
    for (const Mark& m : dotMarks(d))
      if (m.y > y[2] && (bottomStrip == 0 || m.y < bottomStrip)) bottomStrip = m.y;
    // ESC A counts in 1/72 inch on 9-pin and in 1/60 inch on 24-pin printers. For 9-pin the strip
    // is expected 9/72 + 4/72 = 13/72 inch below the last line, for 24-pin 1/8 + 3/60 = 7/40 inch.
    const Units step = feeds.family == PrinterFamily::NinePin ? kInch / 72 : kInch / 60;
    EXPECT_EQ(bottomStrip - y[2], kInch / 8 + feeds.smallFeed * step);
  }
}

// ------------------------------------------------ bit-image strips

class BitImageStrip : public ::testing::TestWithParam<PrinterFamily> {};

TEST_P(BitImageStrip, IsOneHundredSeventyFiveTwelfthsOfAnInchWideAndTheSecondStartsAtOneAndFiveEighths) {
  for (int border : {1, 2, 4, 6}) {
    SCOPED_TRACE("border " + std::to_string(border));
    Bytes bytes;
    jobs::appendBorderStrip(bytes, 0, true, 2, border);
    const Document d = run(bytes, GetParam()).document;
    std::vector<Mark> dots = dotMarks(d);
    ASSERT_FALSE(dots.empty());
    const Units left =
        std::min_element(dots.begin(), dots.end(), [](auto& a, auto& b) { return a.x < b.x; })->x;
    // 13/8 inch is 195 columns of 1/120 inch: the 175 of the first strip and a gap of 20. Dots
    // left of this place belong to the first strip, the others to the second.
    const Units secondStart = left + kInch * 13 / 8;
    std::set<Units> firstColumns, secondColumns;
    std::multiset<Mark> first, second;
    for (const Mark& m : dots) {
      if (m.x < secondStart) {
        firstColumns.insert(m.x);
        first.insert(m);
      } else {
        secondColumns.insert(m.x - secondStart);
        // Moved back by the distance between the strips, so that equal strips give equal
        // multisets. A multiset also notices a dot struck twice in one strip and once in the
        // other.
        second.insert({m.x - kInch * 13 / 8, m.y});
      }
    }
    // Columns 1/120 inch apart: the first at `left`, the 175th at 174/120 inch.
    EXPECT_EQ(*firstColumns.rbegin() - left, kInch * 174 / 120);
    // A strip printed at another density could still have the right outer columns; this checks
    // that the columns between them lie on the 1/120 inch grid as well.
    for (Units x : firstColumns) EXPECT_EQ((x - left) % (kInch / 120), 0);
    EXPECT_EQ(*secondColumns.begin(), 0);
    EXPECT_EQ(first, second);
    // After the strip, the spacer and the second strip, the head stands
    // 175/120 inch past the start of the second strip plus the spacer.
    EXPECT_EQ(d.end.x, 0 + pageSetupFor(*stockByName("sheet")).originX) << "line end returns";
  }
}

TEST_P(BitImageStrip, HeadMovesExactlyTheStripWidth) {
  Bytes bytes;
  // ESC L takes the column count as low byte and high byte: 175 + 256 * 0. The strip's bytes must
  // follow at once and be exactly that many, or the rest would be read as text or commands.
  jobs::append(bytes, {27, 'L', 175, 0});
  const auto strip = jobs::bitImageStrip(5, true);
  bytes.insert(bytes.end(), strip.begin(), strip.end());
  const Document d = run(bytes, GetParam()).document;
  // No line end was sent, so the head still stands where the strip left it: 175 columns on, one
  // past the last column at 174/120 inch.
  EXPECT_EQ(d.end.x - pageSetupFor(*stockByName("sheet")).originX, kInch * 175 / 120);
}

TEST_P(BitImageStrip, DotsFollowTheColumnBytesTopBitUppermost) {
  Bytes bytes;
  jobs::append(bytes, {27, 'L', 175, 0});
  const auto strip = jobs::bitImageStrip(3, true);  // chevrons: every bit counts
  bytes.insert(bytes.end(), strip.begin(), strip.end());
  const Document d = run(bytes, GetParam()).document;
  // The eight pins of this mode lie 1/72 inch apart on 9-pin and 1/60 inch apart on 24-pin
  // printers, so the same bytes give a taller strip on the second.
  const Units row = GetParam() == PrinterFamily::NinePin ? kInch / 72 : kInch / 60;
  const PageSetup setup = pageSetupFor(*stockByName("sheet"));
  std::multiset<Mark> expected;
  // Builds the expected dots from the bytes, without the interpreter. A byte 0x81 in column 2
  // would give two dots at 2/120 inch, one in row 0 and one in row 7.
  for (int c = 0; c < 175; ++c)
    for (int bit = 0; bit < 8; ++bit)
      if (strip[c] & (0x80 >> bit))
        expected.insert({setup.originX + c * kInch / 120, setup.originY + bit * row});
  const std::vector<Mark> got = dotMarks(d);
  EXPECT_EQ(std::multiset<Mark>(got.begin(), got.end()), expected);
}

INSTANTIATE_TEST_SUITE_P(Families, BitImageStrip,
                         ::testing::Values(PrinterFamily::NinePin, PrinterFamily::TwentyFourPin),
                         [](const auto& info) {
                           // GoogleTest takes letters, digits and underscores in these names, and
                           // they must differ within the suite.
                           return std::string(familyName(info.param)) == "9pin" ? "NinePin" : "TwentyFourPin";
                         });

// ------------------------------------------------ one-inch addressee labels

struct PrefixCase {
  const char* name;
  Bytes prefix;
};

class OneInchLabels : public ::testing::TestWithParam<PrefixCase> {};

// The prefix changes fonts but should print nothing, while the backspaces sent after it still
// count its printable bytes. ESC W 1 ESC p 1 has four of them (W, 1, p, 1). The test expects these
// backspaces to leave the head at the left margin and the rows unmoved.
TEST_P(OneInchLabels, LinesSitOnSixthInchRowsAtTheLeftMarginAndLabelsAreOneInchApart) {
  for (PrinterFamily family : {PrinterFamily::NinePin, PrinterFamily::TwentyFourPin}) {
    SCOPED_TRACE(familyName(family));
    const Interpretation job =
        run(jobs::oneInchLabels(GetParam().prefix, kAddressee, 2), family, "label-1in");
    EXPECT_EQ(job.skippedCommands, 0u);
    const Document& d = job.document;
    const PageSetup setup = pageSetupFor(*stockByName("label-1in"));
    std::map<Units, Units> lineStart;  // row -> leftmost character
    for (const Mark& m : glyphMarks(d)) {
      auto [it, fresh] = lineStart.emplace(m.y, m.x);
      if (!fresh) it->second = std::min(it->second, m.x);
    }
    // Two copies of five lines. The empty sixth line of a label prints no character and so adds no
    // row here.
    ASSERT_EQ(lineStart.size(), 10u);
    const Units first = lineStart.begin()->first;
    int i = 0;
    for (const auto& [row, x] : lineStart) {
      const int label = i / 5, line = i % 5;
      EXPECT_EQ(row - first, label * kInch + line * kInch / 6) << "line " << i;
      EXPECT_EQ(x, setup.originX) << "line " << i;
      ++i;
    }
    // Six lines of 1/6 inch make one inch, so after two labels the paper stands where the first
    // line of a third would be printed.
    EXPECT_EQ(d.feedTo(d.end.page, d.end.y) - first, 2 * kInch);
  }
}

Bytes concat(std::initializer_list<Bytes> parts) {
  Bytes out;
  for (const Bytes& p : parts) out.insert(out.end(), p.begin(), p.end());
  return out;
}

// The prefixes run from nothing at all to one that leaves double width and proportional spacing
// switched on, where a backspace may be wider than usual.
INSTANTIATE_TEST_SUITE_P(
    Prefixes, OneInchLabels,
    ::testing::Values(PrefixCase{"Nothing", {}}, PrefixCase{"MainMenuReset", jobs::resetSequence()},
                      PrefixCase{"TwoResets", concat({jobs::resetSequence(), jobs::resetSequence()})},
                      PrefixCase{"ResetFontAndBold", concat({jobs::resetSequence(),
                                                             {27,  80, 18, 27, 70, 27, 53,  27, 107, 48, 27,
                                                              112, 48, 27, 87, 48, 27, 119, 48, 27,  45, 48},
                                                             {27, 69}})},
                      PrefixCase{"DoubleWideProportional", {27, 87, 49, 27, 112, 49}}),
    [](const auto& info) { return info.param.name; });

// ------------------------------------------------ downloaded 24-pin character

struct DownloadCase {
  int border;
  int across;
};

class DownloadedCharacterStrip : public ::testing::TestWithParam<DownloadCase> {};

TEST_P(DownloadedCharacterStrip, PrintsTheCharacterSevenTimesPerStripWithTheDotsOfItsTable) {
  const DownloadCase c = GetParam();
  Bytes bytes;
  jobs::appendBorderStrip(bytes, 0, true, c.across, c.border);
  const Interpretation job = run(bytes, PrinterFamily::TwentyFourPin);
  EXPECT_EQ(job.skippedCommands, 0u);
  const Document& d = job.document;
  std::vector<Glyph> placed;
  // A userShape of 0 or more marks a downloaded character. The spacer between two strips comes
  // from the printer's own font and is passed over.
  for (const Glyph& g : d.pages.at(0).glyphs)
    if (g.userShape >= 0) placed.push_back(g);
  ASSERT_EQ(placed.size(), 7u * c.across);
  for (const Glyph& g : placed) EXPECT_EQ(g.code, jobs::downloadCode(c.border));

  const auto& table = jobs::downloadTable(c.border);
  // In double width every dot column is printed twice, 1/360 inch apart.
  constexpr Units kColumn = kUnitsPerInch / 360;
  constexpr Units kRow = kUnitsPerInch / 180;
  for (size_t i = 0; i < placed.size(); ++i) {
    const Glyph& g = placed[i];
    std::multiset<Mark> expected;
    // The table holds 37 columns of three bytes, top byte first, which makes 24 rows of 1/180
    // inch. Column 2, byte 1, bit 0 is the top bit of table[7]: row 8, printed at columns 4 and 5
    // of the doubled grid.
    for (int col = 0; col < 37; ++col)
      for (int b = 0; b < 3; ++b)
        for (int bit = 0; bit < 8; ++bit)
          if (table[col * 3 + b] & (0x80 >> bit))
            for (int twice = 0; twice < 2; ++twice)
              expected.insert({g.x + (col * 2 + twice) * kColumn, g.y + (b * 8 + bit) * kRow});
    const std::vector<Dot> dots = userGlyphDots(d, d.pages.at(0), g);
    std::multiset<Mark> got;
    for (const Dot& dot : dots) got.insert({dot.x, dot.y});
    EXPECT_EQ(got, expected) << "character " << i;
    // The first character of a strip has no neighbour in its own strip to abut; at i = 7 the
    // spacer lies between.
    if (i % 7 != 0) {
      EXPECT_EQ(g.x - placed[i - 1].x, 74 * kColumn) << "abutting characters";
    }
  }
  if (c.across == 2) {
    // The second strip follows one double-width proportional space later.
    EXPECT_EQ(placed[7].x - placed[6].x, 74 * kColumn + 2 * 30 * kColumn);
  }
}

INSTANTIATE_TEST_SUITE_P(Borders, DownloadedCharacterStrip,
                         ::testing::Values(DownloadCase{7, 1}, DownloadCase{7, 2}, DownloadCase{8, 2},
                                           DownloadCase{9, 1}),
                         [](const auto& info) {
                           return "border" + std::to_string(info.param.border) + "_across" +
                                  std::to_string(info.param.across);
                         });

// Two strips with different borders must leave two shapes in the document: the second download may
// not change the characters already printed with the first.
TEST(DownloadedCharacterStrip, IsDownloadedAfreshForEveryStrip) {
  Bytes bytes;
  jobs::appendBorderStrip(bytes, 0, true, 1, 7);
  jobs::appendBorderStrip(bytes, 0, false, 1, 9);
  const Document d = run(bytes, PrinterFamily::TwentyFourPin).document;
  std::set<int32_t> shapes;
  for (const Glyph& g : d.pages.at(0).glyphs)
    if (g.userShape >= 0) shapes.insert(g.userShape);
  EXPECT_EQ(shapes.size(), 2u);
}

}  // namespace
}  // namespace tvx::preview::testing
