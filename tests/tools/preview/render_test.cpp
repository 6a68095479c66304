// The rendered pages measured in pixels: the same distances as in the page
// model must come out on the image, and text must stay within its pitch.
#include <cairo.h>

#include <unistd.h>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "tests/tools/preview/preview_fixture.h"
#include "tools/preview/output_files.h"
#include "tools/preview/page_renderer.h"
#include "tools/preview/printer_family.h"
#include "tools/preview/text_painter.h"

namespace tvx::preview::testing {
namespace {

using jobs::Bytes;

// A rendered page; ink is darker than the faint stock outline ever is.
class Image {
 public:
  explicit Image(Surface surface) : surface_(std::move(surface)) {
    data_ = cairo_image_surface_get_data(surface_.get());
    stride_ = cairo_image_surface_get_stride(surface_.get());
    width_ = cairo_image_surface_get_width(surface_.get());
    height_ = cairo_image_surface_get_height(surface_.get());
  }
  int width() const { return width_; }
  int height() const { return height_; }
  int grey(int x, int y) const { return 255 - data_[y * stride_ + x]; }
  bool ink(int x, int y) const { return grey(x, y) < 128; }
  // Leftmost and rightmost inked columns in rows [top, bottom), from x0.
  std::pair<int, int> inkColumns(int top, int bottom, int x0 = 0, int x1 = -1) const {
    if (x1 < 0) x1 = width_;
    int first = -1, last = -1;
    for (int x = x0; x < x1; ++x)
      for (int y = top; y < bottom; ++y)
        if (ink(x, y)) {
          if (first < 0) first = x;
          last = x;
          break;
        }
    return {first, last};
  }
  // Topmost and bottommost inked rows in columns [x0, x1), -1 when blank.
  std::pair<int, int> inkRows(int x0, int x1) const {
    int first = -1, last = -1;
    for (int y = 0; y < height_; ++y)
      for (int x = x0; x < x1; ++x)
        if (ink(x, y)) {
          if (first < 0) first = y;
          last = y;
          break;
        }
    return {first, last};
  }
  // Inked pixels of row y in columns [x0, x1).
  int inkInRow(int y, int x0, int x1) const {
    int count = 0;
    for (int x = x0; x < x1; ++x) count += ink(x, y);
    return count;
  }
  int firstInkRow(int from = 0) const {
    for (int y = from; y < height_; ++y)
      for (int x = 0; x < width_; ++x)
        if (ink(x, y)) return y;
    return -1;
  }

 private:
  Surface surface_;
  unsigned char* data_;
  int stride_, width_, height_;
};

Image render(const Bytes& bytes, PrinterFamily family, const char* stock, double dpi,
             TextLook look = TextLook::Dots) {
  const Interpretation job = run(bytes, family, stock);
  PageRenderer renderer(job.document, *stockByName(stock), true, look);
  return Image(renderer.image(job.document.pages.at(0), dpi));
}

const PaperStock& sheet() { return *stockByName("sheet"); }

constexpr std::pair<PrinterFamily, TextLook> kFamiliesAndLooks[] = {
    {PrinterFamily::NinePin, TextLook::Dots},
    {PrinterFamily::NinePin, TextLook::Smooth},
    {PrinterFamily::TwentyFourPin, TextLook::Dots},
    {PrinterFamily::TwentyFourPin, TextLook::Smooth},
};
int px(Units length, double dpi) { return static_cast<int>(length * dpi / kUnitsPerInch); }

TEST(RenderedStrip, SecondStripInkStartsOneAndFiveEighthsInchesRightOfTheFirst) {
  for (PrinterFamily family : {PrinterFamily::NinePin, PrinterFamily::TwentyFourPin}) {
    SCOPED_TRACE(familyName(family));
    Bytes bytes;
    jobs::appendBorderStrip(bytes, 0, true, 2, 4);
    constexpr double kDpi = 240;
    const Image image = render(bytes, family, "sheet", kDpi);
    const int top = px(sheet().originY, kDpi);
    const int band = top + px(kUnitsPerInch / 8, kDpi);
    const int origin = px(sheet().originX, kDpi);
    const auto [left1, right1] = image.inkColumns(top, band, 0, origin + 375);
    const auto [left2, right2] = image.inkColumns(top, band, origin + 375);
    ASSERT_GE(left1, 0);
    ASSERT_GE(left2, 0);
    EXPECT_EQ(left2 - left1, 390);   // 1.625 inch at 240 dpi
    EXPECT_EQ(right2 - right1, 390);
    // 174 column steps of 2 pixels plus the dot's own width.
    const int dot = px(familyTraits(family).dotDiameter, kDpi);
    EXPECT_NEAR(right1 - left1, 348 + dot, 2);
  }
}

TEST(RenderedLabels, TheSecondReturnAddressLabelIsOneInchOfPixelsLower) {
  constexpr double kDpi = 180;
  for (const auto& [family, small, tail] :
       {std::tuple{PrinterFamily::NinePin, 4, 10}, std::tuple{PrinterFamily::TwentyFourPin, 3, 9}}) {
    SCOPED_TRACE(familyName(family));
    const Bytes bytes = jobs::returnAddressLabels({"A", "B", "C"}, 1, small, tail, 2);
    const Image image = render(bytes, family, "label-1in", kDpi);
    // Look below the faint outline only: ink rows of the two top strips.
    const int first = image.firstInkRow();
    const int second = image.firstInkRow(first + 150);
    ASSERT_GE(first, 0);
    EXPECT_EQ(second - first, 180);
  }
}

TEST(RenderedDownload, TheSevenCharactersOfAStripAreTheSamePixels) {
  Bytes bytes;
  jobs::appendBorderStrip(bytes, 0, true, 1, 8);
  constexpr double kDpi = 360;  // one pixel per dot column
  const Image image = render(bytes, PrinterFamily::TwentyFourPin, "sheet", kDpi);
  const int x0 = px(sheet().originX, kDpi);
  const int y0 = px(sheet().originY, kDpi);
  const int cell = 74;  // 37 columns, doubled
  int inked = 0;
  // Each dot spills a little into the next cell, so the characters that
  // have a left neighbour are compared with the second one.
  for (int k = 2; k < 7; ++k)
    for (int y = y0; y < y0 + 50; ++y)
      for (int x = 0; x < cell; ++x) {
        ASSERT_EQ(image.grey(x0 + cell + x, y), image.grey(x0 + k * cell + x, y))
            << "character " << k << " at " << x << "," << y - y0;
        inked += k == 2 && image.ink(x0 + cell + x, y);
      }
  EXPECT_GT(inked, 100);
}

// Double height keeps the baseline and grows upward, as on the printer: a
// double-height line may reach into the line above, never into the space
// below its own line (the gap under a label).
TEST(RenderedDoubleHeight, KeepsTheBaselineAndGrowsUpward) {
  constexpr double kDpi = 360;
  for (PrinterFamily family : {PrinterFamily::NinePin, PrinterFamily::TwentyFourPin}) {
    SCOPED_TRACE(familyName(family));
    // Two lines down, so the doubled capitals have room above.
    Bytes bytes = {10, 10};
    jobs::append(bytes, "HHHH");
    jobs::append(bytes, {27, 'w', 1});
    jobs::append(bytes, "HHHH");
    jobs::append(bytes, {27, 'w', 0});
    jobs::append(bytes, "HHHH");
    const Image image = render(bytes, family, "sheet", kDpi);
    const int origin = px(sheet().originX, kDpi);
    const int cells = px(4 * kUnitsPerInch / 10, kDpi);
    const auto [normalTop, normalBottom] = image.inkRows(origin, origin + cells);
    const auto [doubleTop, doubleBottom] = image.inkRows(origin + cells, origin + 2 * cells);
    const auto [afterTop, afterBottom] = image.inkRows(origin + 2 * cells, origin + 3 * cells);
    ASSERT_GE(normalTop, 0);
    ASSERT_GE(doubleTop, 0);
    EXPECT_NEAR(doubleBottom, normalBottom, 1) << "on the same baseline";
    EXPECT_EQ(afterBottom, normalBottom);
    EXPECT_EQ(afterTop, normalTop);
    const int capital = normalBottom - normalTop;
    EXPECT_NEAR(doubleBottom - doubleTop, 2 * capital, 3) << "twice as tall, upward";
    // The baseline lies 7/9 of the body below the head top of the line.
    const Units headTop = sheet().originY + 2 * kUnitsPerInch / 6;
    EXPECT_NEAR(normalBottom, px(headTop + baselineOf(familyTraits(family).bodyHeight), kDpi), 2);
  }
}

// Letter quality is drawn with the installed Courier-like face and looks
// unlike draft: the stem of a Courier T stands on a serif foot several
// times its width, the sans-serif draft T ends in its bare stem.
TEST(RenderedLetterQuality, UsesTheInstalledCourierLikeFaceUnlikeDraft) {
  ASSERT_STRNE(letterQualityRomanFamily(), draftFamily())
      << "no Courier-like face: run scripts/install-deps.sh (fonts-freefont-ttf)";
  constexpr double kDpi = 600;
  const int origin = px(sheet().originX, kDpi);
  const int cell = px(kUnitsPerInch / 10, kDpi);
  for (const auto& [family, look] : kFamiliesAndLooks) {
    SCOPED_TRACE(std::string(familyName(family)) + (look == TextLook::Dots ? " dots" : " smooth"));
    for (const auto& [setup, serif] : {std::pair{Bytes{27, 'x', 1}, true}, std::pair{Bytes{}, false}}) {
      Bytes bytes = setup;
      bytes.push_back('T');
      const Image image = render(bytes, family, "sheet", kDpi, look);
      const auto [top, bottom] = image.inkRows(origin, origin + cell);
      ASSERT_GE(top, 0);
      const int stem = image.inkInRow((top + bottom) / 2, origin, origin + cell);
      const int foot = std::max(image.inkInRow(bottom, origin, origin + cell),
                                image.inkInRow(bottom - 1, origin, origin + cell));
      ASSERT_GT(stem, 0);
      if (serif) {
        EXPECT_GT(foot, 3 * stem) << "letter quality: foot " << foot << ", stem " << stem;
      } else {
        EXPECT_LT(foot, 2 * stem) << "draft: foot " << foot << ", stem " << stem;
      }
    }
  }
}

// Letter-quality capitals as an LQ face prints them, 0.09 to 0.1 inch
// (17 pins of 1/180 inch), in dots and in the smooth face alike; the dots'
// own diameter, and where a release of the face puts its serifs on the
// grid, add up to a pin row.
TEST(RenderedLetterQuality, CapitalsAreTheHeightOfAnLqFace) {
  constexpr double kDpi = 600;
  const int origin = px(sheet().originX, kDpi);
  for (const auto& [family, look] : kFamiliesAndLooks) {
    SCOPED_TRACE(std::string(familyName(family)) + (look == TextLook::Dots ? " dots" : " smooth"));
    const Image image = render({27, 'x', 1, 'H'}, family, "sheet", kDpi, look);
    const auto [top, bottom] = image.inkRows(origin, origin + px(kUnitsPerInch / 10, kDpi));
    ASSERT_GE(top, 0);
    EXPECT_NEAR(bottom - top + 1, 0.097 * kDpi, 0.013 * kDpi);
  }
}

struct PitchCase {
  const char* name;
  jobs::Bytes setup;
  Units cell;
};

class RenderedText : public ::testing::TestWithParam<PitchCase> {};

TEST_P(RenderedText, TenCharactersStayWithinTenCellsOfThePitch) {
  Bytes bytes = GetParam().setup;
  bytes.insert(bytes.end(), 10, 'M');
  constexpr double kDpi = 300;
  for (const auto& [family, look] : kFamiliesAndLooks) {
    SCOPED_TRACE(std::string(familyName(family)) + (look == TextLook::Dots ? " dots" : " smooth"));
    const Image image = render(bytes, family, "sheet", kDpi, look);
    const int top = px(sheet().originY, kDpi);
    const auto [left, right] = image.inkColumns(top, top + 120);
    ASSERT_GE(left, 0);
    const int origin = px(sheet().originX, kDpi);
    const int span = px(10 * GetParam().cell, kDpi);
    EXPECT_GE(left, origin - 1);
    EXPECT_LE(right, origin + span + 1);
    EXPECT_GT(right - left, span * 8 / 10) << "the text fills its cells";
  }
}

INSTANTIATE_TEST_SUITE_P(
    Pitches, RenderedText,
    ::testing::Values(PitchCase{"Pica", {}, kUnitsPerInch / 10},
                      PitchCase{"Elite", {27, 'M'}, kUnitsPerInch / 12},
                      PitchCase{"Condensed", {15}, kUnitsPerInch * 21 / 360},
                      PitchCase{"DoubleWideBold", {27, 'W', 1, 27, 'E'}, kUnitsPerInch / 5},
                      PitchCase{"LetterQuality", {27, 'x', 1}, kUnitsPerInch / 10}),
    [](const auto& info) { return info.param.name; });

TEST(RenderedStock, OutlineIsFaintAndUnderThePrint) {
  const Image image = render({}, PrinterFamily::NinePin, "label-1in", 180);
  // The carrier's left edge: drawn, but far lighter than ink.
  const int edge = image.grey(0, 100);
  EXPECT_LT(edge, 250);
  EXPECT_GT(edge, 150);
  EXPECT_EQ(image.firstInkRow(), -1);
}

// ------------------------------------------------ files

class OutputFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = std::filesystem::temp_directory_path() /
           ("tvx_preview_" + std::to_string(::getpid()) + "_" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir_);
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::filesystem::path dir_;
};

TEST_F(OutputFiles, PngPagesAreNumberedFilesOfTheStockSizeAtTheDpi) {
  Bytes bytes;
  for (int page = 0; page < 3; ++page) jobs::append(bytes, {'A', 12});
  const Interpretation job = run(bytes, PrinterFamily::NinePin, "envelope-10");
  const WriteResult written =
      writePngPages(job.document, *stockByName("envelope-10"), 100, (dir_ / "env.png").string());
  ASSERT_TRUE(written.ok) << written.error;
  ASSERT_EQ(written.files.size(), 3u);
  for (const std::string& file : written.files) {
    cairo_surface_t* png = cairo_image_surface_create_from_png(file.c_str());
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS) << file;
    EXPECT_EQ(cairo_image_surface_get_width(png), 950);   // 9 1/2 inches
    EXPECT_EQ(cairo_image_surface_get_height(png), 413);  // 4 1/8 inches
    cairo_surface_destroy(png);
  }
}

TEST_F(OutputFiles, PdfHoldsOnePagePerPrintedPage) {
  Bytes bytes;
  for (int page = 0; page < 4; ++page) jobs::append(bytes, {'A', 12});
  const Interpretation job = run(bytes, PrinterFamily::TwentyFourPin);
  const std::string path = (dir_ / "job.pdf").string();
  const WriteResult written = writePdf(job.document, sheet(), path);
  ASSERT_TRUE(written.ok) << written.error;
  // The page count as a PDF reader finds it: the page tree may sit in a
  // compressed object stream, so the file's bytes are no place to look.
  ASSERT_EQ(std::system("command -v pdfinfo >/dev/null"), 0)
      << "pdfinfo is missing: run scripts/install-deps.sh";
  const std::string info = (dir_ / "info.txt").string();
  ASSERT_EQ(std::system(("pdfinfo '" + path + "' > '" + info + "' 2>&1").c_str()), 0);
  std::ifstream in(info);
  std::string line, pages;
  while (std::getline(in, line))
    if (line.rfind("Pages:", 0) == 0) pages = line.substr(line.find_first_not_of(" ", 6));
  EXPECT_EQ(pages, "4");
}

TEST_F(OutputFiles, AnUnwritablePathIsAnErrorNotACrash) {
  const Interpretation job = run({'A'}, PrinterFamily::TwentyFourPin);
  const std::string missing = (dir_ / "no" / "such" / "dir" / "x").string();
  EXPECT_FALSE(writePngPages(job.document, sheet(), 72, missing + ".png").ok);
  EXPECT_FALSE(writePdf(job.document, sheet(), missing + ".pdf").ok);
}

struct NameCase {
  std::string path;
  size_t pages;
  std::vector<std::string> names;
};

TEST(OutputFileNames, OnePageKeepsTheNameMorePagesAreNumberedToSortInOrder) {
  const NameCase cases[] = {
      {"out.png", 1, {"out.png"}},
      {"out.png", 2, {"out-1.png", "out-2.png"}},
      {"dir.v2/out.PNG", 2, {"dir.v2/out-1.PNG", "dir.v2/out-2.PNG"}},
  };
  for (const NameCase& c : cases) EXPECT_EQ(pngFileNames(c.path, c.pages), c.names) << c.path;
  const auto twelve = pngFileNames("p.png", 12);
  EXPECT_EQ(twelve.front(), "p-01.png");
  EXPECT_EQ(twelve.back(), "p-12.png");
}

}  // namespace
}  // namespace tvx::preview::testing

namespace tvx::preview::testing {
namespace {

using jobs::append;
constexpr PrinterFamily k24 = PrinterFamily::TwentyFourPin;

// A page struck over and over: a band of 8-dot graphics, or a row of the
// widest downloaded 24-pin character, printed `strikes` times at the same
// place, as random or runaway jobs do.
Bytes struckPage(bool downloaded, int strikes) {
  Bytes bytes;
  if (downloaded) {
    append(bytes, {27, '&', 0, 'A', 'A', 0, 255, 0});
    for (int c = 0; c < 255; ++c) append(bytes, {c % 2 ? 0x55 : 0xAA, 0xFF, c % 3 ? 0x0F : 0xF0});
    append(bytes, {27, '%', 1});
  }
  for (int s = 0; s < strikes; ++s) {
    if (downloaded) {
      append(bytes, "AAAA\r");
    } else {
      append(bytes, {27, 'L', 0xB0, 0x03});  // 944 columns
      for (int c = 0; c < 944; ++c) bytes.push_back(static_cast<uint8_t>(c * 37));
      bytes.push_back('\r');
    }
  }
  return bytes;
}

int inkedPixels(const Image& image) {
  int inked = 0;
  for (int y = 0; y < image.height(); ++y)
    for (int x = 0; x < image.width(); ++x) inked += image.ink(x, y);
  return inked;
}

// Past the vector limit dots are stamped into pixels once per position:
// the page looks as when struck once, however often it was struck.
TEST(RenderedDensePage, StrikingTheSamePlaceAgainLeavesTheSameDots) {
  constexpr double kDpi = 180;
  for (bool downloaded : {false, true}) {
    SCOPED_TRACE(downloaded ? "downloaded characters" : "bit image");
    const int once = inkedPixels(render(struckPage(downloaded, 1), k24, "sheet", kDpi));
    const int often = inkedPixels(render(struckPage(downloaded, 400), k24, "sheet", kDpi));
    ASSERT_GT(once, 1000);
    EXPECT_NEAR(often, once, once / 10);
  }
}

// A PDF of such a page grows with the paper covered, not with the strikes.
TEST_F(OutputFiles, ADensePdfPageStaysSmallHoweverOftenItIsStruck) {
  for (bool downloaded : {false, true}) {
    const Interpretation job = run(struckPage(downloaded, 400), k24);
    const std::string path = (dir_ / "dense.pdf").string();
    ASSERT_TRUE(writePdf(job.document, sheet(), path).ok);
    EXPECT_LT(std::filesystem::file_size(path), 300'000u)
        << (downloaded ? "downloaded characters" : "bit image");
  }
}

}  // namespace
}  // namespace tvx::preview::testing
