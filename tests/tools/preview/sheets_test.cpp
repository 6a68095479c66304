// Jobs on label sheets and envelopes of every size, read back from the PDF
// as a printed page: each label's ink inside its sheet label's margin with
// its first line where it belongs, the addressee in the envelope's address
// zone, a printer's offset and long feed corrected, and ink off the stock
// told.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "borders/border_state.h"
#include "envelopes/envelopes.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"
#include "retlabels/return_address_job.h"
#include "tests/support/test_machine.h"
#include "tests/tools/preview/cli_fixture.h"
#include "tests/tools/preview/page_ink.h"
#include "tests/tools/preview/torvenix_jobs.h"
#include "tools/preview/label_templates.h"
#include "tools/preview/template_search.h"

namespace tvx::preview::testing {
namespace {

namespace fs = std::filesystem;
constexpr double kMm = kUnitsPerInch / 25.4;  // model units to the millimetre
constexpr double kTolerance = 0.5;            // mm
// One pixel of a page read back, in millimetres: the slack given to ink edges at a margin, since
// an edge is known no finer than that.
constexpr double kPixel = 1 / InkedPage::kPixelsPerMm;

// Runs the preview tool on a job file and measures the ink of what it drew. A test first writes
// job.prn, then calls render or runPreview, which leaves the tool's messages in stderr_ for the
// checks that follow.
class SheetRuns : public PreviewCli {
 protected:
  void SetUp() override {
    PreviewCli::SetUp();
    // The base may have skipped the test; going on would let the check for pdftoppm turn that skip
    // into a failure.
    if (IsSkipped()) return;
    // The shell's command -v exits with 0 when the program is found. Its absence fails the test,
    // whereas missing label templates lead to a skip.
    ASSERT_EQ(std::system("command -v pdftoppm >/dev/null"), 0)
        << "pdftoppm is missing: run scripts/install-deps.sh";
  }
  static bool templatesInstalled() { return fs::is_directory(kTemplateDirectory); }
  static const TemplateDatabase& database() {
    // Loaded on the first call and kept until the process ends, so one run reads the directory
    // once. Tests check templatesInstalled() before they come here.
    static const TemplateDatabase installed = loadTemplateDirectory();
    return installed;
  }
  void write(const jobs::Bytes& bytes) { PreviewCli::write("job.prn", bytes); }
  // The job drawn with `arguments` to a PDF, read back page by page.
  std::vector<InkedPage> render(const std::string& arguments) {
    // Without --no-outline the drawn stock would count as ink. The check is an EXPECT because
    // ASSERT cannot be used in a function that returns a value; after a failed run the callers'
    // checks on the page count stop the test.
    EXPECT_EQ(runPreview(arguments + " --no-outline -o out.pdf job.prn"), 0) << arguments << ": " << stderr_;
    return InkedPage::read((dir_ / "out.pdf").string(), dir_.string());
  }
};

// Thirty entries of five lines, some with a line too long for a sheet label.
std::vector<std::array<std::string, 5>> mailingList() {
  std::vector<std::array<std::string, 5>> entries;
  const char* names[] = {"Ann Example", "Bob Stone", "Carla Weiss", "Dan Holt", "Eve North"};
  // The long street falls on i = 3, 10, 17 and 24. Entry 10 is also one whose baseline is
  // measured, as 10 % 5 is 0, so a long entry takes part in that check too.
  for (int i = 0; i < 30; ++i) {
    const std::string street = i % 7 == 3 ? "1234 Westminster Boulevard North"
                                          : std::to_string(10 + i) + " Oak Lane";
    // The running number makes each name unique, while the name itself repeats every five entries:
    // 0, 5, 10 and so on are all "Ann Example".
    entries.push_back({std::string(names[i % 5]) + " " + std::to_string(i + 1), street,
                       "Apt " + std::to_string(i), "Springfield IL 62704", "USA"});
  }
  return entries;
}

// A sheet label and the area inside its margin, both in millimetres from the top left corner of
// the sheet.
struct LabelFrame {
  MmBox label;
  MmBox markup;
};

// The index counts from 0 and must be below labelsPerSheet(); the tests get it from a remainder or
// a loop over one sheet.
LabelFrame frameOf(const LabelTemplate& t, int index) {
  double x = 0, y = 0;
  // Fills x and y in model units, as the template's sizes are, hence the divisions by kMm below.
  t.labelCorner(index, x, y);
  const double m = t.markupMargin / kMm;
  LabelFrame f;
  f.label = {x / kMm, y / kMm, (x + t.labelWidth) / kMm, (y + t.labelHeight) / kMm, false};
  // The margin is taken off all four sides, so the box is narrower and lower than the label by
  // twice the margin.
  f.markup = {f.label.left + m, f.label.top + m, f.label.right - m, f.label.bottom - m, false};
  return f;
}

TEST_F(SheetRuns, MailingListLabelsLieInsideEachSheetLabelsMarginWithTheirFirstLineInPlace) {
  if (!templatesInstalled()) GTEST_SKIP() << "glabels-data is not installed";
  write(jobs::mailingListLabels(mailingList()));
  // The first label as printed on the continuous stock, from its corner
  // (a half inch in, 1/32 inch down).
  const std::vector<InkedPage> carrier = render("--paper label-1in");
  ASSERT_FALSE(carrier.empty());
  // The label is 88.9 by 23.8 mm, 3 1/2 by 15/16 inch, so the box ends 101.6 mm across and about
  // 24.6 mm down.
  const MmBox area{12.7, 25.4 / 32, 12.7 + 88.9, 25.4 / 32 + 23.8, false};
  const MmBox first = carrier[0].ink(area.left, area.top, area.right, area.bottom);
  const double firstBaseline = carrier[0].firstBaseline(first) - first.top;  // from the ink's top
  ASSERT_FALSE(first.empty);

  for (const char* name : {"Avery 5160", "Avery L7160", "Avery L7163", "Herma 4464", "Zweckform 3475"}) {
    const LabelTemplate* t = templateByName(database(), name);
    ASSERT_NE(t, nullptr) << name;
    const std::vector<InkedPage> sheets = render("--sheet '" + std::string(name) + "'");
    const int perSheet = t->labelsPerSheet();
    // Rounds up, so a partly filled last sheet counts: with 30 labels to a sheet 59 / 30 gives 1,
    // with 14 to a sheet 43 / 14 gives 3.
    ASSERT_EQ(sheets.size(), static_cast<size_t>((30 + perSheet - 1) / perSheet)) << name;
    for (int i = 0; i < 30; ++i) {
      // Labels fill one sheet before the next begins: with 14 to a sheet, entry 30 (i = 29) is on
      // the third sheet at index 1.
      const InkedPage& page = sheets[static_cast<size_t>(i / perSheet)];
      const LabelFrame f = frameOf(*t, i % perSheet);
      const MmBox ink = page.ink(f.label.left, f.label.top, f.label.right, f.label.bottom);
      ASSERT_FALSE(ink.empty) << name << " label " << i + 1;
      // Ink may pass the margin by one pixel at each side, the rounding of the page image.
      EXPECT_TRUE(ink.left >= f.markup.left - kPixel && ink.top >= f.markup.top - kPixel &&
                  ink.right <= f.markup.right + kPixel && ink.bottom <= f.markup.bottom + kPixel)
          << name << " label " << i + 1 << ": ink " << ink.left << "," << ink.top << " - " << ink.right << ","
          << ink.bottom << " margin " << f.markup.left << "," << f.markup.top << " - " << f.markup.right
          << "," << f.markup.bottom;
      // These entries start with the same name as the first label, "Ann Example", so their first
      // lines can be compared with the one measured on the carrier.
      if (i % 5 != 0) continue;  // the first line of one name in five is measured
      // Kept where it was on its continuous label, as far as the margin
      // allows, and shrunk as a whole when it is too big.
      const double scale = (ink.bottom - ink.top) / (first.bottom - first.top);
      // The ink keeps its distance from the label's top unless that would break the margin: 1 mm
      // becomes 2 mm under a 2 mm margin, and ink too low moves up until its bottom meets the
      // margin. std::clamp needs its lower limit not above the upper, which holds as long as the
      // ink is no taller than the area inside the margins.
      const double top = std::clamp(first.top - area.top, f.markup.top - f.label.top,
                                    f.markup.bottom - f.label.top - (ink.bottom - ink.top));
      // Label corner, then the ink's top within the label, then the baseline below that top, which
      // shrinks along with the text.
      const double expected = f.label.top + top + firstBaseline * scale;
      EXPECT_NEAR(page.firstBaseline(ink), expected, kTolerance) << name << " label " << i + 1;
    }
  }
}

TEST_F(SheetRuns, StartTakesAPartlyUsedSheet) {
  if (!templatesInstalled()) GTEST_SKIP() << "glabels-data is not installed";
  write(jobs::mailingListLabels({mailingList()[0], mailingList()[1], mailingList()[2]}));
  const LabelTemplate& t = *templateByName(database(), "Avery 5160");
  // Label numbers count from 1 here: on a sheet of 30, entries one and two take labels 29 and 30,
  // and the third moves on to label 1 of a second sheet.
  const std::vector<InkedPage> sheets = render("--sheet 'Avery 5160' --start 29");
  ASSERT_EQ(sheets.size(), 2u);
  for (int i = 0; i < 30; ++i) {
    const LabelFrame f = frameOf(t, i);
    // The same two sheets by index from 0: 28 and 29 on the first, 0 on the second. Testing every
    // position on both also catches ink where a label should be blank.
    const bool used[] = {i >= 28, i == 0};
    for (size_t s = 0; s < 2; ++s) {
      EXPECT_EQ(!sheets[s].ink(f.label.left, f.label.top, f.label.right, f.label.bottom).empty, used[s])
          << "sheet " << s + 1 << " label " << i + 1;
    }
  }
}

TEST_F(SheetRuns, AJobThatPrintsNothingIsOneBlankSheet) {
  if (!templatesInstalled()) GTEST_SKIP() << "glabels-data is not installed";
  // An empty file is a valid job, and the tool must still write a sheet for it in either format.
  write({});
  for (const char* output : {"blank.pdf", "blank.png"}) {
    EXPECT_EQ(runPreview("--sheet 'Avery 5160' -o " + std::string(output) + " job.prn"), 0) << stderr_;
    EXPECT_NE(stderr_.find(std::string("1 sheet written to ") + output), std::string::npos) << stderr_;
    EXPECT_TRUE(fs::exists(dir_ / output)) << output;
  }
  // Drawn again through render, whose --no-outline leaves the page without label outlines that
  // would count as ink.
  const std::vector<InkedPage> pages = render("--sheet 'Avery 5160'");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_TRUE(pages[0].ink(0, 0, pages[0].width(), pages[0].height()).empty);
}

// The envelope job the program sends, for the sizes that have a name.
jobs::Bytes envelopeJob() {
  tvx::testing::TestMachine machine;
  WindowKit kit(machine);
  kit.INITWIND(0, 0, 8, 0, 0);
  PrinterChannel printer(kit);
  BorderState borders;
  EnvelopeData data;
  // The first three lines are the sender's, the other five the receiver's.
  data.EnvelopeLines = {"Ann Sender",    "1 Main St",   "Smalltown NE 68001", "Mary Receiver",
                        "22 Elm Street", "Apartment 4", "Bigcity NY 10001",   "USA"};
  EXPECT_TRUE(sendEnvelope(printer, borders, data, 4));
  // The bytes are copied into the result because the machine that collected them ends with this
  // function.
  const std::string& sent = machine.printer().bytes();
  return jobs::Bytes(sent.begin(), sent.end());
}

TEST_F(SheetRuns, EveryEnvelopePutsTheAddresseeInItsLowerRightQuarter) {
  write(envelopeJob());
  // Width and height in millimetres; the #10 envelope is 9 1/2 by 4 1/8 inches. The last entry
  // gives its size in the name itself.
  const std::tuple<const char*, double, double> envelopes[] = {{"envelope-10", 241.3, 104.775},
                                                               {"dl", 220, 110},
                                                               {"c5", 229, 162},
                                                               {"c6", 162, 114},
                                                               {"190x120mm", 190, 120}};
  for (const auto& [paper, width, height] : envelopes) {
    const std::vector<InkedPage> pages = render("--paper " + std::string(paper));
    ASSERT_EQ(pages.size(), 1u) << paper;
    EXPECT_NEAR(pages[0].width(), width, 0.2) << paper;
    EXPECT_NEAR(pages[0].height(), height, 0.2) << paper;
    // The addressee: the lines below the widest blank stretch of the page.
    const std::vector<MmBox> lines = pages[0].bands({0, 0, width, height, false}, 0.5);
    // The search below looks at the gap above lines[1] first, so it needs two lines.
    ASSERT_GE(lines.size(), 2u) << paper;
    size_t split = 1;
    for (size_t i = 1; i < lines.size(); ++i) {
      // split is the index of the line under the widest gap: gaps of 2, 2, 30 and 2 mm give 3. On
      // a tie the upper gap stays chosen.
      if (lines[i].top - lines[i - 1].bottom > lines[split].top - lines[split - 1].bottom) split = i;
    }
    const MmBox addressee = pages[0].ink(0, lines[split].top, width, height);
    // On a dl envelope, 220 by 110 mm, the address must start at least 110 mm across and 55 mm
    // down, and end by 205 mm and 95 mm, leaving 15 mm free at the right and bottom.
    EXPECT_GE(addressee.left, width / 2) << paper;
    EXPECT_GE(addressee.top, height / 2) << paper;
    EXPECT_LE(addressee.right, width - 15) << paper;
    EXPECT_LE(addressee.bottom, height - 15) << paper;
    EXPECT_NE(stderr_.find("1 page written"), std::string::npos) << stderr_;
  }
}

// A return address the program centres at the top of a #10 envelope, in
// its border, stays centred on every other envelope; one in the upper left
// corner keeps its distances from the top and left edges.
TEST_F(SheetRuns, AReturnAddressCentredAtTheTopStaysCentredAndOneInTheCornerKeepsItsPlace) {
  for (const ReturnAddressStock stock :
       {ReturnAddressStock::kEnvelopeTopCentre, ReturnAddressStock::kEnvelope}) {
    // A new machine for each stock, so the bytes collected hold one job and not the previous one
    // as well.
    tvx::testing::TestMachine machine;
    WindowKit kit(machine);
    kit.INITWIND(0, 0, 8, 0, 0);
    PrinterChannel printer(kit);
    BorderState borders;
    const ReturnAddressJob job = returnAddressJob({"Ann Sender", "1 Main St", "Smalltown NE 68001"}, 4,
                                                  labelFeeds(PrinterPins::kTwentyFour), stock, 1);
    ASSERT_TRUE(sendReturnAddressJob(printer, borders, job));
    const std::string& sent = machine.printer().bytes();
    write(jobs::Bytes(sent.begin(), sent.end()));
    const bool centred = stock == ReturnAddressStock::kEnvelopeTopCentre;
    MmBox onTen;
    // The #10 envelope must stay first in this list: its ink is the reference the other sizes are
    // held against.
    for (const auto& [paper, width] :
         {std::pair{"envelope-10", 241.3}, {"dl", 220.0}, {"c5", 229.0}, {"c6", 162.0}}) {
      const std::vector<InkedPage> pages = render("--paper " + std::string(paper));
      ASSERT_EQ(pages.size(), 1u) << paper;
      const MmBox ink = pages[0].ink(0, 0, width, pages[0].height());
      ASSERT_FALSE(ink.empty) << paper;
      if (onTen.empty) onTen = ink;
      if (centred) {
        // Left margin less right margin is 0 for centred ink. It is compared with the #10
        // envelope's value, so a small unevenness in the job itself is accepted. A shift to one
        // side changes the difference by twice its size, so 0.5 mm here allows a shift of 0.25 mm.
        EXPECT_NEAR(ink.left - (width - ink.right), onTen.left - (241.3 - onTen.right), kTolerance) << paper;
      } else {
        EXPECT_NEAR(ink.left, onTen.left, kTolerance) << paper;
      }
      EXPECT_NEAR(ink.top, onTen.top, kTolerance) << paper;
    }
  }
}

// A printer that prints 1.6 mm right, 2.4 mm high and feeds 0.8 % long:
// where a point of the PDF lands on its paper.
MmBox printedBy(const MmBox& box) {
  // The feed error grows down the page while the offset stays the same: a point at 100 mm lands at
  // 100.8 - 2.4 = 98.4 mm.
  auto y = [](double at) { return at * 1.008 - 2.4; };
  return {box.left + 1.6, y(box.top), box.right + 1.6, y(box.bottom), box.empty};
}

TEST_F(SheetRuns, OffsetAndFeedScaleCorrectAPrinterOffByAFewMillimetresAndFeedingLong) {
  if (!templatesInstalled()) GTEST_SKIP() << "glabels-data is not installed";
  write(jobs::mailingListLabels(mailingList()));
  const LabelTemplate& t = *templateByName(database(), "Avery 5160");
  // The first column of labels over the full 11 inches of the sheet, with 2 mm more at the right
  // so that ink moved by the offset is not cut off.
  const MmBox column{0, 0, frameOf(t, 0).label.right + 2, 279.4, false};
  auto rows = [&](const std::string& arguments) {
    const std::vector<InkedPage> pages = render(arguments);
    // The 3 joins the five lines of a label into one box, so the ten rows of the sheet give ten
    // boxes; the envelope test passes 0.5 to tell lines apart. No pages gives an empty list, which
    // the size checks below report.
    return pages.empty() ? std::vector<MmBox>{} : pages[0].bands(column, 3);
  };
  const std::vector<MmBox> wanted = rows("--sheet 'Avery 5160'");
  // The options undo printedBy: the offset has the opposite signs, and 99.2 % is 1 / 1.008
  // rounded.
  const std::vector<MmBox> corrected = rows("--sheet 'Avery 5160' --offset -1.6mm,2.4mm --scale-feed 99.2");
  const std::vector<MmBox> offsetOnly = rows("--sheet 'Avery 5160' --offset -1.6mm,2.4mm");
  ASSERT_EQ(wanted.size(), 10u);
  ASSERT_EQ(corrected.size(), 10u);
  ASSERT_EQ(offsetOnly.size(), 10u);
  // The first row shows the offset almost alone, the tenth has the most feed error added up; a
  // correction that holds at both ends holds between them.
  for (size_t row : {0u, 9u}) {
    const MmBox printed = printedBy(corrected[row]);
    EXPECT_NEAR(printed.left, wanted[row].left, kTolerance) << "row " << row + 1;
    EXPECT_NEAR(printed.top, wanted[row].top, kTolerance) << "row " << row + 1;
    EXPECT_NEAR(printed.bottom, wanted[row].bottom, kTolerance) << "row " << row + 1;
  }
  // Uncorrected, the printer misses the first row across and down and
  // drifts row by row; the offset alone leaves the tenth row off.
  EXPECT_GT(std::abs(printedBy(wanted[0]).left - wanted[0].left), 3 * kTolerance);
  EXPECT_GT(std::abs(printedBy(wanted[0]).top - wanted[0].top), 3 * kTolerance);
  // The tenth row starts about 240 mm down, where 0.8 % comes to 1.9 mm, more than the 1.5 mm
  // asked for here.
  EXPECT_GT(std::abs(printedBy(offsetOnly[9]).top - wanted[9].top), 3 * kTolerance);
}

TEST_F(SheetRuns, InkOffTheStockIsToldAndFailsOnlyWhenStrict) {
  jobs::Bytes wide;
  jobs::append(wide, {27, 'W', 1});  // double width: 40 characters are 8 inches
  jobs::append(wide, "A line far too wide for a label on the carrier\r\n\r\n");
  write(wide);
  struct Case {
    std::string arguments;
    std::string told;
  };
  const Case cases[] = {
      {"--paper label-1in", "1 label has ink off the label"},
      {"--paper c6", "1 page has ink off the paper"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(runPreview(c.arguments + " -o out.pdf job.prn"), 0) << c.arguments;
    EXPECT_NE(stderr_.find(c.told), std::string::npos) << c.arguments << ": " << stderr_;
    // The same run with --strict: the exit status turns from 0 to 1 for ink that was merely
    // reported before.
    EXPECT_EQ(runPreview(c.arguments + " --strict -o out.pdf job.prn"), 1) << c.arguments;
    EXPECT_TRUE(fs::exists(dir_ / "out.pdf"));
  }
  // The counterpart: on letter paper the same job stays on the stock, so --strict passes and
  // neither message, both of which contain "ink off", appears.
  EXPECT_EQ(runPreview("--paper letter --strict -o out.pdf job.prn"), 0) << stderr_;
  EXPECT_EQ(stderr_.find("ink off"), std::string::npos) << stderr_;
  // A plain return, since the checks above have run and a skip would hide that they passed.
  if (!templatesInstalled()) return;
  EXPECT_EQ(runPreview("--sheet 'Avery 5160' -o out.pdf job.prn"), 0);
  EXPECT_NE(stderr_.find("1 label scaled down to fit the sheet's labels"), std::string::npos) << stderr_;
  // Without the scaling the label keeps its size and runs past the margin and the label's edge,
  // which --strict turns into a failure.
  EXPECT_EQ(runPreview("--sheet 'Avery 5160' --no-fit --strict -o out.pdf job.prn"), 1);
  EXPECT_NE(stderr_.find("1 label has ink outside the sheet label's margin, 1 of them off the label"),
            std::string::npos)
      << stderr_;
}

TEST_F(SheetRuns, TemplatesAreListedBestFirstAndAWrongSheetIsAUsageError) {
  if (!templatesInstalled()) GTEST_SKIP() << "glabels-data is not installed";
  write(jobs::mailingListLabels({mailingList()[0]}));
  EXPECT_EQ(runPreview("--list-templates avery 5160"), 0);
  // The tool's standard output is kept in this file; the first line is the best match.
  std::ifstream out(dir_ / "stdout.txt");
  std::string line;
  std::getline(out, line);
  EXPECT_TRUE(line.starts_with("Avery 5160 ")) << line;
  EXPECT_NE(line.find("2.625 x 1 in"), std::string::npos) << line;
  EXPECT_NE(line.find("30 a sheet"), std::string::npos) << line;
  // A search that finds nothing ends with 1, unlike the usage errors below, which end with 2.
  EXPECT_EQ(runPreview("--list-templates no-such-brand"), 1);
  const std::pair<const char*, const char*> wrong[] = {
      {"--sheet 'Avery 99999' job.prn", "unknown label sheet 'Avery 99999'"},
      {"--sheet 'Avery 5160' --start 31 job.prn", "--start 31: Avery 5160 has 30 labels"},
  };
  for (const auto& [arguments, told] : wrong) {
    EXPECT_EQ(runPreview(arguments), 2) << arguments;
    // A usage error opens with the program's name and the reason, and closes with the pointer to
    // --help.
    EXPECT_TRUE(stderr_.starts_with(std::string("torvenix-preview: ") + told)) << stderr_;
    EXPECT_TRUE(stderr_.ends_with("\nTry 'torvenix-preview --help'.\n")) << stderr_;
  }
}

TEST_F(SheetRuns, TheAlignmentPageDrawsEachLabelsCorner) {
  if (!templatesInstalled()) GTEST_SKIP() << "glabels-data is not installed";
  const LabelTemplate& t = *templateByName(database(), "Avery L7163");
  // Takes a sheet but no job file, as the page is drawn from the template alone.
  ASSERT_EQ(runPreview("--alignment-page --sheet 'Avery L7163' -o align.pdf"), 0) << stderr_;
  const std::vector<InkedPage> pages = InkedPage::read((dir_ / "align.pdf").string(), dir_.string());
  ASSERT_EQ(pages.size(), 1u);
  for (int i = 0; i < t.labelsPerSheet(); ++i) {
    // Two small windows are probed. The first is 1.5 to 2.5 mm left of the corner, outside this
    // label, where the crosshair's arm must show. The second lies on the bottom edge 20 mm along,
    // well away from the corner, where the label's outline must show.
    const LabelFrame f = frameOf(t, i);
    // The crosshair's arms cross the corner; the label's own outline is
    // drawn as well.
    EXPECT_FALSE(
        pages[0].ink(f.label.left - 2.5, f.label.top - 0.2, f.label.left - 1.5, f.label.top + 0.2).empty)
        << "label " << i + 1;
    EXPECT_FALSE(
        pages[0].ink(f.label.left + 20, f.label.bottom - 0.2, f.label.left + 21, f.label.bottom + 0.2).empty)
        << "label " << i + 1;
  }
}

}  // namespace
}  // namespace tvx::preview::testing
