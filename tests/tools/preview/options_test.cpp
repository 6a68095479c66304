// The command line: what each option sets and which mistakes are refused.
#include <gtest/gtest.h>

#include "tools/preview/options.h"
#include "tools/preview/output_files.h"

namespace tvx::preview {
namespace {

struct RunCase {
  std::vector<std::string> arguments;
  PrinterFamily family;
  std::string paper;
  double dpi;
  std::string output;
  std::string input;
};

TEST(Options, ValidCommandLines) {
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
    Options options;
    std::string error;
    ASSERT_EQ(parseOptions(c.arguments, options, error), ParseOutcome::Run) << error;
    EXPECT_EQ(options.family, c.family);
    EXPECT_EQ(options.stock->name, c.paper);
    EXPECT_EQ(options.dpi, c.dpi);
    EXPECT_EQ(options.output, c.output);
    EXPECT_EQ(options.input, c.input);
  }
}

TEST(Options, MistakesAreRefusedWithAMessageNamingThem) {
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
      {{}, "standard input"},
      {{"-"}, "standard input"},
  };
  for (const auto& [arguments, named] : cases) {
    Options options;
    std::string error;
    EXPECT_EQ(parseOptions(arguments, options, error), ParseOutcome::Error) << named;
    EXPECT_NE(error.find(named), std::string::npos) << error;
  }
}

TEST(Options, OffsetsPlaceTheJobInInchesOrMillimetres) {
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
  EXPECT_EQ(parseOptions({"--version"}, options, error), ParseOutcome::Version);
  EXPECT_EQ(parseOptions({"--no-outline", "job"}, options, error), ParseOutcome::Run);
  EXPECT_FALSE(options.outline);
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
