// torvenix-preview run as a user runs it: a capture file or standard input
// in, pages and stderr reports out, and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/tools/preview/cli_fixture.h"
#include "tests/tools/preview/torvenix_jobs.h"
#include "tools/preview/paper_stock.h"
#include "torvenix/version.h"

namespace tvx::preview {
namespace {

namespace fs = std::filesystem;

using Cli = testing::PreviewCli;

// Offsets count from the start of the job. Hello fills bytes 0 to 4, so ESC z sits at 5; with CR,
// LF and FF it runs to 9, and World takes 10 to 14, which puts ESC L at 15. That command announces
// 50 columns (50 + 0 * 256) but one data byte follows, so it is cut short. The form feed gives the
// second image, and skipped commands leave the exit status at 0.
TEST_F(Cli, UnknownCommandsAreReportedWithTheirOffsetAndThePagesAreStillWritten) {
  jobs::Bytes bytes;
  jobs::append(bytes, "Hello");
  jobs::append(bytes, {27, 'z', 13, 10, 12});
  jobs::append(bytes, "World");
  jobs::append(bytes, {27, 'L', 50, 0, 1});
  write("LPT1.PRN", bytes);
  EXPECT_EQ(runPreview("--printer 9pin -o page.png -", "LPT1.PRN"), 0) << stderr_;
  EXPECT_NE(stderr_.find("byte 5: unknown command ESC z"), std::string::npos) << stderr_;
  EXPECT_NE(stderr_.find("byte 15: truncated ESC L"), std::string::npos) << stderr_;
  EXPECT_NE(stderr_.find("2 commands skipped"), std::string::npos) << stderr_;
  EXPECT_TRUE(fs::exists(dir_ / "page-1.png"));
  EXPECT_TRUE(fs::exists(dir_ / "page-2.png"));
}

// With no -o the output name comes from the input, with its extension replaced by .pdf. The job
// must also get through without a single skipped command.
TEST_F(Cli, ACaptureFileBecomesAPdfBesideIt) {
  write("LPT1.PRN", jobs::returnAddressLabels({"A", "B", "C"}, 7, 3, 9, 2));
  EXPECT_EQ(runPreview("--paper label-1in LPT1.PRN"), 0) << stderr_;
  EXPECT_GT(fs::file_size(dir_ / "LPT1.pdf"), 500u);
  EXPECT_EQ(stderr_.find("skipped"), std::string::npos) << stderr_;
}

// A bad option gives 2, a file that cannot be read or written gives 1. The 7pin case names an
// input that this test does not create and still expects 2, so the options have to be checked
// before the input is opened.
TEST_F(Cli, ExitStatusSaysWhatWentWrong) {
  EXPECT_EQ(runPreview("--help"), 0);
  EXPECT_EQ(runPreview("--printer 7pin x"), 2);
  EXPECT_NE(stderr_.find("7pin"), std::string::npos);
  EXPECT_EQ(runPreview("missing.prn"), 1);
  EXPECT_NE(stderr_.find("cannot read missing.prn"), std::string::npos);
  write("job.prn", {'A'});
  EXPECT_EQ(runPreview("-o no/such/dir/out.png job.prn"), 1);
}

// The redirection in the second case works because the argument text goes through a shell. A
// directory can be opened for reading and only the read fails, so the error has to be taken from
// the read too.
TEST_F(Cli, AnInputThatIsNoFileIsToldAndNothingIsWritten) {
  fs::create_directory(dir_ / "jobs");
  const std::pair<std::string, std::string> cases[] = {
      {"-o d.png jobs", "cannot read jobs: Is a directory"},
      {"-o d.pdf - < jobs", "cannot read standard input: Is a directory"},
      {"-o d.pdf missing.prn", "cannot read missing.prn: No such file"},
  };
  for (const auto& [arguments, message] : cases) {
    EXPECT_EQ(runPreview(arguments), 1) << arguments;
    EXPECT_TRUE(told(message)) << stderr_;
    EXPECT_FALSE(fs::exists(dir_ / "d.png") || fs::exists(dir_ / "d.pdf")) << arguments;
  }
}

// Opening /dev/full succeeds and writing to it fails for lack of space, so each output opens and
// then fails. One page goes to full.png itself, several start at full-1.png, hence the two PNG
// links and the two jobs.
TEST_F(Cli, AFullDeviceIsAFailureForEitherFormat) {
  write("job.prn", jobs::returnAddressLabels({"A", "B", "C"}, 2, 3, 9, 12));
  write("one.prn", {'A'});
  for (const char* name : {"full.pdf", "full.png", "full-1.png"}) {
    fs::create_symlink("/dev/full", dir_ / name);
  }
  // The PDF, a single PNG, and the first of numbered ones.
  for (const char* arguments :
       {"-o full.pdf job.prn", "-o full.png one.prn", "-o full.png --paper envelope-10 -"}) {
    const std::string input = std::string(arguments).back() == '-' ? "job.prn" : "";
    EXPECT_EQ(runPreview(arguments, input), 1) << arguments;
    EXPECT_TRUE(told("No space left on device")) << arguments << ": " << stderr_;
    EXPECT_FALSE(told("written")) << stderr_;
  }
}

TEST_F(Cli, AWriteCutOffMidwayKeepsTheOldFileAndLeavesNoPart) {
  write("one.prn", {'A'});
  jobs::Bytes many;
  for (int i = 0; i < 200; ++i) jobs::append(many, "Page " + std::to_string(i) + "\f");
  write("many.prn", many);
  // Sixty lines at six to the inch take 10 inches and stay on one page, so the image goes to
  // old.png itself. A second page would switch to numbered names and leave the old file out of the
  // test.
  jobs::Bytes full;
  for (int i = 0; i < 60; ++i) jobs::append(full, std::string(80, 'X') + "\r\n");
  write("full.prn", full);
  const std::pair<const char*, const char*> cases[] = {{"old.pdf", "many.prn"}, {"old.png", "full.prn"}};
  for (const auto& [old, job] : cases) {
    ASSERT_EQ(runPreview(std::string("-o ") + old + " one.prn"), 0) << stderr_;
    const std::string before = read(old);
    // The file system takes 64 KB a file and no more, as a full disk would.
    const std::string command = "cd '" + dir_.string() + "' && trap '' XFSZ && ulimit -f 64 && '" + exe_ +
                                "' --dpi 600 -o " + old + " - < " + job + " 2> stderr.txt";
    // Passing the file size limit raises SIGXFSZ, which would kill the program. The trap ignores
    // it, an ignored signal stays ignored across exec, and the write then fails with an ordinary
    // error. Limit and trap must be set in the shell that starts the program.
    const int status = std::system(command.c_str());
    EXPECT_EQ(WEXITSTATUS(status), 1) << old << ": " << read("stderr.txt");
    EXPECT_NE(read("stderr.txt").find("File too large"), std::string::npos) << read("stderr.txt");
    EXPECT_EQ(read(old), before) << old;
    size_t files = 0;
    for (const auto& entry : fs::directory_iterator(dir_))
      files += entry.path().filename().string()[0] == '.';
    EXPECT_EQ(files, 0u) << "a part-written file is left behind";
  }
}

TEST_F(Cli, TheStopAfterTheLastPageIsToldPastManyReports) {
  jobs::Bytes bytes;
  // The unknown commands come first, so the list of reports is full before the page limit is met.
  // Of the 150, 50 are summed up as more, which leaves 100 listed; the 2500 pages are cut at 2000
  // and the exit status is still 0.
  for (int i = 0; i < 150; ++i) jobs::append(bytes, {27, 'z'});
  for (int i = 0; i < 2500; ++i) jobs::append(bytes, {'A', 12});
  write("long.prn", bytes);
  EXPECT_EQ(runPreview("-o long.pdf long.prn"), 0) << stderr_;
  EXPECT_TRUE(told("... and 50 more")) << stderr_;
  EXPECT_TRUE(told("150 commands skipped")) << stderr_;
  EXPECT_TRUE(told("the job feeds more than 2000 pages")) << stderr_;
  EXPECT_TRUE(told("2000 pages written to long.pdf")) << stderr_;
}

TEST_F(Cli, ThePrinterBytesAreNeverWrittenOver) {
  const jobs::Bytes job = jobs::returnAddressLabels({"A", "B", "C"}, 2, 3, 9, 2);
  write("capture.pdf", job);
  EXPECT_EQ(runPreview("capture.pdf"), 0) << stderr_;
  EXPECT_TRUE(fs::exists(dir_ / "capture-preview.pdf"));
  // A hard link is another name for the same inode, so comparing paths would miss it.
  fs::create_hard_link(dir_ / "capture.pdf", dir_ / "link.pdf");
  // This job has to fill more than one page on label-1in paper: only then does page.png become
  // page-1.png, which is the input.
  const jobs::Bytes twoPages = jobs::returnAddressLabels({"A", "B", "C"}, 2, 3, 9, 12);
  write("page-1.png", twoPages);
  // Named as the output, by another name of the same file, as one of the
  // numbered images, or read from standard input.
  const std::pair<std::string, std::string> cases[] = {
      {"-o capture.pdf capture.pdf", ""},
      {"-o link.pdf capture.pdf", ""},
      {"--paper label-1in -o page.png page-1.png", ""},
      {"-o capture.pdf -", "capture.pdf"},
  };
  // In the last case the program gets no input name, only an open descriptor, so the match has to
  // be made on the file itself.
  for (const auto& [arguments, input] : cases) {
    EXPECT_EQ(runPreview(arguments, input), 1) << arguments;
    EXPECT_TRUE(told("is the input")) << arguments << ": " << stderr_;
  }
  const std::string kept = read("capture.pdf");
  EXPECT_EQ(jobs::Bytes(kept.begin(), kept.end()), job);
  const std::string image = read("page-1.png");
  EXPECT_EQ(jobs::Bytes(image.begin(), image.end()), twoPages);
}

TEST_F(Cli, CommandLineConventions) {
  write("-job.prn", {'A'});
  EXPECT_EQ(runPreview("-o a.pdf -- -job.prn"), 0) << stderr_;
  EXPECT_TRUE(fs::exists(dir_ / "a.pdf"));
  EXPECT_EQ(runPreview("--version"), 0);
  EXPECT_EQ(read("stdout.txt"), std::string("torvenix-preview ") + tvx::kVersion + "\n");
  EXPECT_EQ(runPreview("--help"), 0);
  EXPECT_NE(read("stdout.txt").find("FILE-1.png"), std::string::npos);
}

// Standard output carries the document to any printer: a program job piped
// through reads back as a valid PDF of the stock's page size, one page per
// sheet or envelope.
TEST_F(Cli, StandardOutputTakesAPdfOfTheStocksSize) {
  ASSERT_EQ(std::system("command -v pdfinfo >/dev/null"), 0)
      << "pdfinfo is missing: run scripts/install-deps.sh";
  write("job.prn", jobs::returnAddressLabels({"Ann Example", "12 Oak Lane", "Springfield"}, 2, 3, 9, 1));
  for (const PaperStock& stock : paperStocks()) {
    // Both ends are pipes, which cannot be sought, so the PDF has to be written front to back. A
    // pipeline returns the status of its last command, here cat, so a failed preview shows in the
    // pdfinfo run that follows.
    const std::string pipeline = "cd '" + dir_.string() + "' && cat job.prn | '" + exe_ +
                                 "' --printer 24pin --paper " + stock.name +
                                 " --no-outline -o - - 2> stderr.txt | cat > piped.pdf";
    ASSERT_EQ(std::system(pipeline.c_str()), 0) << stock.name << ": " << read("stderr.txt");
    ASSERT_EQ(std::system(("cd '" + dir_.string() + "' && pdfinfo piped.pdf > info.txt 2>&1").c_str()), 0)
        << stock.name << ": " << read("info.txt");
    const std::string info = read("info.txt");
    double width = 0, height = 0;
    const size_t at = info.find("Page size:");
    ASSERT_NE(at, std::string::npos) << info;
    ASSERT_EQ(std::sscanf(info.c_str() + at, "Page size: %lf x %lf", &width, &height), 2) << info;
    EXPECT_NEAR(width, stock.width * 72.0 / kUnitsPerInch, 0.01) << stock.name;
    EXPECT_NEAR(height, stock.pageLength * 72.0 / kUnitsPerInch, 0.01) << stock.name;
    // The newline in the pattern keeps the 1 from matching 10 or more.
    EXPECT_NE(info.find("Pages:           1\n"), std::string::npos) << stock.name << info;
  }
}

// The text in the printer's dots by default; --text smooth draws the fonts.
TEST_F(Cli, TextIsDrawnInDotsUnlessSmoothIsAskedFor) {
  write("job.prn", jobs::returnAddressLabels({"Jane Q. Customer", "1 Main St"}, 2, 3, 9, 2));
  for (const char* arguments :
       {"-o dots.png job.prn", "--text dots -o named.png job.prn", "--text smooth -o smooth.png job.prn"}) {
    EXPECT_EQ(runPreview(arguments), 0) << arguments << ": " << stderr_;
  }
  // Equality byte for byte means that nothing which varies between runs may enter the PNG.
  EXPECT_EQ(read("dots.png"), read("named.png"));
  EXPECT_NE(read("dots.png"), read("smooth.png"));
  EXPECT_EQ(runPreview("--text laser job.prn"), 2);
  EXPECT_TRUE(told("bad --text 'laser' (use dots or smooth)")) << stderr_;
}

}  // namespace
}  // namespace tvx::preview
