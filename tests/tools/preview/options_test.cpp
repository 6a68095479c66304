// The command line: what each option sets and which mistakes are refused.
#include <gtest/gtest.h>

#include "tools/preview/options.h"
#include "tools/preview/output_files.h"

namespace tvx::preview {
namespace {

// What a command line must come to. `output` is the name after defaults are applied, and an empty
// `input` means that no input was named.
struct RunCase {
  std::vector<std::string> arguments;
  PrinterFamily family;
  std::string paper;
  double dpi;
  std::string output;
  std::string input;
};

TEST(Options, ValidCommandLines) {
  // Without -o the output takes the input's name with its ending replaced by .pdf; the dot in
  // "dir.x/job" belongs to the directory, so nothing is cut there. Long options may be shortened
  // (--pap), -o takes its value attached or apart, and after "--" even "--printer" is an input
  // name.
  const RunCase cases[] = {
      {{"LPT1.PRN"}, PrinterFamily::TwentyFourPin, "sheet", 180, "LPT1.pdf", "LPT1.PRN"},
      {{"--printer", "9pin", "--paper", "label-1in", "-o", "l.png", "-"},
       PrinterFamily::NinePin,
       "label-1in",
       180,
       "l.png",
       "-"},
      {{"--printer=24pin", "--paper=envelope-10", "--dpi=300", "-o", "e.PDF", "dir.x/job"},
       PrinterFamily::TwentyFourPin,
       "envelope-10",
       300,
       "e.PDF",
       "dir.x/job"},
      {{"--dpi", "30", "--output", "a.png"}, PrinterFamily::TwentyFourPin, "sheet", 30, "a.png", ""},
      {{"dir.x/job"}, PrinterFamily::TwentyFourPin, "sheet", 180, "dir.x/job.pdf", "dir.x/job"},
      // A capture file named .pdf is never its own preview.
      {{"capture.pdf"}, PrinterFamily::TwentyFourPin, "sheet", 180, "capture-preview.pdf", "capture.pdf"},
      {{"job.prn", "--printer", "9pin"}, PrinterFamily::NinePin, "sheet", 180, "job.pdf", "job.prn"},
      {{"-o", "-", "--paper", "a4", "-"}, PrinterFamily::TwentyFourPin, "a4", 180, "-", "-"},
      {{"-o-", "--paper=c6", "--", "--printer"}, PrinterFamily::TwentyFourPin, "c6", 180, "-", "--printer"},
      {{"--pap", "dl", "-o", "p.pdf"}, PrinterFamily::TwentyFourPin, "dl", 180, "p.pdf", ""},
  };
  for (const RunCase& c : cases) {
    // Fresh for each case, so the values a case does not set are the defaults and not left over
    // from the case before.
    Options options;
    std::string error;
    // Has to stop the test on failure, since `stock` is followed as a pointer just below.
    ASSERT_EQ(parseOptions(c.arguments, options, error), ParseOutcome::Run) << error;
    EXPECT_EQ(options.family, c.family);
    EXPECT_EQ(options.stock->name, c.paper);
    EXPECT_EQ(options.dpi, c.dpi);
    EXPECT_EQ(options.output, c.output);
    EXPECT_EQ(options.input, c.input);
  }
}

TEST(Options, MistakesAreRefusedWithAMessageNamingThem) {
  // The second string must appear in the message. Most cases carry a plain input "x", so that the
  // mistake named is the only one. The last two fail because standard input has no name to make an
  // output name from; the same "-" is accepted above, where -o gives one.
  const std::pair<std::vector<std::string>, std::string> cases[] = {
      {{"--printer", "12pin", "x"}, "12pin"},
      {{"--paper", "a5", "x"}, "a5"},
      {{"--offset", "1in", "x"}, "1in"},
      {{"--offset", "1,2mm", "x"}, "1,2mm"},
      {{"--offset", "0.1cm,2mm", "x"}, "0.1cm"},
      {{"--offset", "11in,0mm", "x"}, "11in"},
      {{"-x", "job"}, "-x"},
      {{"-o"}, "-o"},
      {{"--", "a", "b"}, "b"},
      {{"--dpi", "20", "x"}, "20"},
      {{"--dpi", "601", "x"}, "601"},
      {{"--dpi", "1e2", "x"}, "1e2"},
      {{"--dpi"}, "--dpi"},
      {{"-o", "out.jpg", "x"}, "out.jpg"},
      {{"--bogus", "x"}, "--bogus"},
      {{"a", "b"}, "b"},
      {{"--start", "0", "--sheet", "Avery 5160", "x"}, "--start '0'"},
      {{"--start", "2", "x"}, "--start goes with --sheet"},
      {{"--label", "1.5in", "x"}, "--label goes with --sheet"},
      {{"--no-fit", "x"}, "--no-fit goes with --sheet"},
      {{"--label", "2in", "--sheet", "Avery 5160", "x"}, "2in"},
      {{"--scale-feed", "120", "x"}, "120"},
      {{"--scale-feed", "89.9", "x"}, "89.9"},
      {{"--scale-feed", "99,2", "x"}, "99,2"},
      {{"--paper", "0.5x5in", "x"}, "0.5x5in"},
      {{"--paper", "9x25in", "x"}, "9x25in"},
      {{"--paper", "229x162", "x"}, "229x162"},
      {{"--paper", "229x162mm", "--sheet", "Avery 5160", "x"}, "give one"},
      {{"--alignment-page", "job"}, "reads no input (job)"},
      {{}, "standard input"},
      {{"-"}, "standard input"},
  };
  for (const auto& [arguments, named] : cases) {
    Options options;
    std::string error;
    // Not fatal, so one wrongly accepted command line does not hide the results of the cases after
    // it.
    EXPECT_EQ(parseOptions(arguments, options, error), ParseOutcome::Error) << named;
    EXPECT_NE(error.find(named), std::string::npos) << error;
  }
}

TEST(Options, OffsetsPlaceTheJobInInchesOrMillimetres) {
  // At 2160 units to the inch, -0.1in is -216, and 3mm is 3 / 25.4 * 2160 = 255.1, kept as 255. A
  // value that begins with a minus sign is still read as the value of --offset, not as another
  // option.
  const std::tuple<std::string, Units, Units> cases[] = {
      {"0.25in,0in", kUnitsPerInch / 4, 0},
      {"25.4mm,-12.7mm", kUnitsPerInch, -kUnitsPerInch / 2},
      {"-0.1in,3mm", -216, 255},  // 3 mm is 255.1 units
  };
  for (const auto& [text, x, y] : cases) {
    Options options;
    std::string error;
    ASSERT_EQ(parseOptions({"--offset", text, "job"}, options, error), ParseOutcome::Run) << error;
    EXPECT_EQ(options.offsetX, x) << text;
    EXPECT_EQ(options.offsetY, y) << text;
  }
}

TEST(Options, VersionAndOutlineSwitches) {
  Options options;
  std::string error;
  // Needs neither input nor output, though an empty command line is an error.
  EXPECT_EQ(parseOptions({"--version"}, options, error), ParseOutcome::Version);
  EXPECT_EQ(parseOptions({"-V"}, options, error), ParseOutcome::Version);
  EXPECT_EQ(parseOptions({"--no-outline", "job"}, options, error), ParseOutcome::Run);
  EXPECT_FALSE(options.outline);
}

TEST(Options, SheetsCalibrationAndPaperSizes) {
  struct Case {
    std::vector<std::string> arguments;
    std::string paper;  // the --paper name the stock keeps
    Units width;
    Units length;
    // In these cases paper wider than it is long is an envelope, and the rest are sheets: 229 x
    // 162 mm is an envelope, 4 x 6 inches a sheet.
    StockKind kind;
  };
  // One unit at the end covers both numbers, or each number has its own, and the two may differ.
  // 162 mm is 162 / 25.4 * 2160 = 13776.4 units, kept as 13776; 152.4 mm is 6 inches, 12960 units.
  const Case papers[] = {
      {{"--paper", "229x162mm", "x"}, "229x162mm", 19474, 13776, StockKind::Envelope},
      {{"--paper", "8.5x11in", "x"}, "8.5x11in", 18360, 23760, StockKind::Sheet},
      {{"--paper", "9.5inx4.125in", "x"}, "9.5inx4.125in", 20520, 8910, StockKind::Envelope},
      {{"--paper", "4inx152.4mm", "x"}, "4inx152.4mm", 8640, 12960, StockKind::Sheet},
  };
  for (const Case& c : papers) {
    Options options;
    std::string error;
    ASSERT_EQ(parseOptions(c.arguments, options, error), ParseOutcome::Run) << error;
    EXPECT_EQ(options.stock->name, c.paper);
    EXPECT_EQ(options.stock->width, c.width) << c.paper;
    EXPECT_EQ(options.stock->pageLength, c.length) << c.paper;
    EXPECT_EQ(options.stock->kind, c.kind) << c.paper;
  }

  Options options;
  std::string error;
  ASSERT_EQ(parseOptions({"--sheet", "Avery 5160", "--label", "1.5in", "--start", "7", "--no-fit",
                          "--scale-feed", "99.2", "--strict", "job"},
                         options, error),
            ParseOutcome::Run)
      << error;
  EXPECT_EQ(options.sheet, "Avery 5160");
  EXPECT_EQ(options.labels->name, "label-1.5in");
  EXPECT_EQ(options.start, 7);
  EXPECT_FALSE(options.fit);
  // Given in percent and kept as a factor: 99.2 becomes 0.992.
  EXPECT_DOUBLE_EQ(options.feedScale, 0.992);
  EXPECT_TRUE(options.strict);

  // --sheet alone brings its own defaults: one-inch labels, fitting switched on, and the first
  // label of the sheet.
  Options defaults;
  ASSERT_EQ(parseOptions({"--sheet", "Avery 5160", "job"}, defaults, error), ParseOutcome::Run) << error;
  EXPECT_EQ(defaults.labels->name, "label-1in");
  EXPECT_TRUE(defaults.fit);
  EXPECT_EQ(defaults.start, 1);

  Options alignment;
  // The page is generated, so no input is needed, and the default output name cannot come from
  // one.
  ASSERT_EQ(parseOptions({"--alignment-page", "--sheet", "Avery 5160"}, alignment, error), ParseOutcome::Run)
      << error;
  EXPECT_TRUE(alignment.alignmentPage);
  EXPECT_EQ(alignment.output, "alignment.pdf");

  Options list;
  // Here the loose words are the query, joined by a space. In an ordinary run a second one is
  // refused as an extra input.
  EXPECT_EQ(parseOptions({"--list-templates", "avery", "63.5"}, list, error), ParseOutcome::ListTemplates);
  EXPECT_EQ(list.templateQuery, "avery 63.5");
}

// Each paper's description starts in one column, whatever the longest
// name is.
TEST(Options, HelpPadsPaperNamesToTheLongest) {
  const std::string help = helpText();
  // npos stands for "not set yet": the first paper fixes the column and the others are held to it.
  size_t column = std::string::npos;
  for (const PaperStock& stock : paperStocks()) {
    // The spaces on both sides keep a short name from being found inside a longer one.
    const size_t line = help.find("  " + stock.name + " ");
    ASSERT_NE(line, std::string::npos) << stock.name;
    // If the name is on the very first line, rfind gives npos, and adding 1 wraps it to 0, the
    // start of the text.
    const size_t start = help.rfind('\n', line) + 1;
    const size_t description = help.find(stock.description, line) - start;
    if (column == std::string::npos) column = description;
    EXPECT_EQ(description, column) << stock.name;
  }
}

TEST(Options, HelpWinsAndNamesEveryPaper) {
  Options options;
  std::string error;
  EXPECT_EQ(parseOptions({"--printer", "9pin", "--help"}, options, error), ParseOutcome::Help);
  const std::string help = helpText();
  for (const PaperStock& stock : paperStocks()) EXPECT_NE(help.find(stock.name), std::string::npos);
  EXPECT_NE(help.find("--printer 9pin|24pin"), std::string::npos);
  // The names it promises are the names written.
  EXPECT_NE(help.find(pngFileNames("FILE.png", 9).front()), std::string::npos);
  EXPECT_NE(help.find(pngFileNames("FILE.png", 10).front()), std::string::npos);
}

}  // namespace
}  // namespace tvx::preview
