// Entry files, the disk-error reasons and the entry search pattern: the
// pieces that decide which bytes reach the disk and what the user is told.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kit/files/disk_error_box.h"
#include "maillist/entry_file.h"
#include "maillist/entry_list.h"
#include "maillist/mailing_list_printing.h"
#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "tests/support/temp_directory.h"

namespace tvx::testing {
namespace {

// Every line has its own text, so a line that was left alone can be told from one that was
// overwritten, cleared or moved.
const EntryLines kStale = {"old 1", "old 2", "old 3", "old 4", "old 5"};

struct SplitCase {
  const char* what;
  // A std::string built with an explicit length can carry a zero byte, which the "bytes kept" case
  // needs; a plain literal would end there.
  std::string contents;
  int found;
  EntryLines lines;  // lines beyond `found` keep kStale
};

// CR LF counts as one line end, and a CR or LF on its own as one too, so LF CR makes an extra
// empty line. Text after the last line end still counts as a line: "x\r\ny" gives 2. Reading stops
// at five lines, and the return value is the number filled.
TEST(EntryFileFormat, SplitsLinesAtEveryKindOfLineEnd) {
  const std::vector<SplitCase> cases = {
      {"CR LF", "a\r\nb\r\nc\r\nd\r\ne\r\n", 5, {"a", "b", "c", "d", "e"}},
      {"LF alone", "a\nb\nc\nd\ne\n", 5, {"a", "b", "c", "d", "e"}},
      {"CR alone", "a\rb\rc\rd\re\r", 5, {"a", "b", "c", "d", "e"}},
      {"mixed", "a\r\nb\nc\rd\r\ne", 5, {"a", "b", "c", "d", "e"}},
      {"empty lines", "\r\n\r\n\r\n\r\n\r\n", 5, {"", "", "", "", ""}},
      {"LF CR is two line ends", "a\n\rb\r\n", 3, {"a", "", "b", "old 4", "old 5"}},
      {"seven lines", "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n", 5, {"1", "2", "3", "4", "5"}},
      {"three lines", "x\r\ny\r\nz\r\n", 3, {"x", "y", "z", "old 4", "old 5"}},
      {"last line without end", "x\r\ny", 2, {"x", "y", "old 3", "old 4", "old 5"}},
      {"empty file", "", 0, kStale},
      {"bytes kept",
       std::string(" ,\"q\"\x82\0 ", 8) + "\r\n",
       1,
       {std::string(" ,\"q\"\x82\0 ", 8), "old 2", "old 3", "old 4", "old 5"}},
  };
  for (const SplitCase& c : cases) {
    // Fresh for each case, so lines filled by an earlier case cannot pass for kept ones.
    EntryLines lines = kStale;
    EXPECT_EQ(splitEntryFile(c.contents, lines), c.found) << c.what;
    EXPECT_EQ(lines, c.lines) << c.what;
  }
}

TEST(EntryFileFormat, WritesEachLineAsHeldWithCrLf) {
  EXPECT_EQ(entryFileText({"", "", "", "", ""}), "\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(entryFileText({"", "", "", "", ""}).size(), 10u);
  // Outer spaces, quotes, an empty line and a single space must all survive the round trip, so
  // nothing is trimmed or quoted on the way.
  const EntryLines lines = {"  Smith, \"Jo\"  ", "1 Main St.", "", "x", " "};
  const std::string text = entryFileText(lines);
  EXPECT_EQ(text, "  Smith, \"Jo\"  \r\n1 Main St.\r\n\r\nx\r\n \r\n");
  EntryLines back = kStale;
  EXPECT_EQ(splitEntryFile(text, back), 5);
  EXPECT_EQ(back, lines);
}

// Only 71, 68 and 76 have a reason of their own here; the others, 0 included, share the general
// one.
TEST(DiskErrorBox, ReasonsByErrorNumber) {
  const std::vector<std::pair<int, std::string>> cases = {
      {71, "DISK NOT READY"},
      {68, "DISK NOT AVAILABLE"},
      {76, "PATH NOT FOUND"},
      {file_error::kFileNotFound, "UN-IDENTIFIED DISK ERROR"},
      {file_error::kDiskFull, "UN-IDENTIFIED DISK ERROR"},
      {file_error::kEndOfFile, "UN-IDENTIFIED DISK ERROR"},
      {file_error::kBadFileName, "UN-IDENTIFIED DISK ERROR"},
      {disk_error::kFileNotOpen, "UN-IDENTIFIED DISK ERROR"},
      {dos_error::kNotReady, "UN-IDENTIFIED DISK ERROR"},
      {0, "UN-IDENTIFIED DISK ERROR"},
  };
  for (const auto& [error, reason] : cases) {
    EXPECT_EQ(diskErrorReason(error), reason) << error;
    EXPECT_EQ(diskErrorMessage(error), "DISK ERROR: " + reason + " Press any key..") << error;
  }
}

// The directory's "not ready" code has to become 71 first, since the box does not know it under
// its own number. The other codes tried pass through unchanged.
TEST(DiskErrorBox, DirectoryErrorsInTheBoxsTerms) {
  EXPECT_EQ(diskErrorFromDirectory(dos_error::kNotReady), 71);
  EXPECT_EQ(diskErrorFromDirectory(68), 68);
  EXPECT_EQ(diskErrorFromDirectory(76), 76);
  EXPECT_EQ(diskErrorFromDirectory(dos_error::kGeneralFailure), dos_error::kGeneralFailure);
}

// A root already ends in a backslash, so none is added. "C:\A" is the shortest path below it, just
// one character longer.
TEST(EntryList, SearchPatternInRootAndBelow) {
  EXPECT_EQ(entrySearchPattern("C:\\"), "C:\\*.ML6");
  EXPECT_EQ(entrySearchPattern("C:\\LABELS"), "C:\\LABELS\\*.ML6");
  EXPECT_EQ(entrySearchPattern("C:\\A"), "C:\\A\\*.ML6");
}

TEST(LabelBytes, SixLinesBetweenEmphasizedOnAndOff) {
  // The literals are split because a hex escape takes in every hex digit after it: the E, A and F
  // would otherwise become part of the escape. Lines end in CR alone, and the second CR after
  // "LS1" is the sixth, empty line.
  EXPECT_EQ(labelText({"Ann Lee", "2 High St", "", "Leeds", "LS1"}),
            "\x1b" "EAnn Lee\r2 High St\r\rLeeds\rLS1\r\r\x1b" "F");
}

// The file operations over a real directory, with the reports they make.
struct EntryFileOperations : ::testing::Test {
  // Must stay above dos, which is built from its path; members are initialised in the order they
  // are declared.
  TempDirectory dir;
  std::unique_ptr<Dos> dos = makePosixDos(dir.path());
  std::vector<int> reported;
  // Keeps the error numbers in the order they were reported, so tests can check both count and
  // sequence.
  DiskErrorReporter report = [this](int error) { reported.push_back(error); };
};

TEST_F(EntryFileOperations, ShortFileReportsEachMissingLine) {
  dir.write("SHORT.ML6", "x\r\ny\r\nz\r\n");
  EntryLines entry = kStale;
  readEntryFile(*dos, "SHORT.ML6", entry, report);
  EXPECT_EQ(entry, (EntryLines{"x", "y", "z", "old 4", "old 5"}));
  // Three of the five lines were found, so 5 - 3 = 2 reads meet the end of the file.
  EXPECT_EQ(reported, (std::vector<int>{file_error::kEndOfFile, file_error::kEndOfFile}));
}

TEST_F(EntryFileOperations, UnopenableFileReportsOpeningAndFiveReadsAndKeepsTheEntry) {
  EntryLines entry = kStale;
  readEntryFile(*dos, "GONE.ML6", entry, report);
  EXPECT_EQ(entry, kStale);
  // A failed opening does not end the operation: 1 report for it and 5 for the reads make 6.
  ASSERT_EQ(reported.size(), 6u);
  EXPECT_EQ(reported[0], file_error::kFileNotFound);
  for (size_t i = 1; i < 6; ++i) EXPECT_EQ(reported[i], disk_error::kFileNotOpen);
}

TEST_F(EntryFileOperations, FailedWriteReportsCreationAndFiveWritesAndLeavesTheOldFile) {
  dir.write("KEEP.ML6", "old\r\n");
  // The slash makes the name a bad one, so creation fails before the existing KEEP.ML6 is touched.
  writeEntryFile(*dos, "a/KEEP.ML6", kStale, report);
  ASSERT_EQ(reported.size(), 6u);
  EXPECT_EQ(reported[0], file_error::kBadFileName);
  EXPECT_EQ(dir.read("KEEP.ML6"), "old\r\n");
  EXPECT_EQ(dir.names(), (std::set<std::string>{"KEEP.ML6"}));
}

TEST_F(EntryFileOperations, WriteReplacesAndDeleteRemoves) {
  dir.write("keep.ml6", "old\r\n");
  writeEntryFile(*dos, "KEEP.ML6", kStale, report);  // found without regard to case
  // The existing file is rewritten under the name it already has; no upper case copy appears
  // beside it.
  EXPECT_EQ(dir.read("keep.ml6"), entryFileText(kStale));
  deleteEntryFile(*dos, "KEEP.ML6", report);
  EXPECT_TRUE(dir.names().empty());
  // Checked before the second delete, so the one report expected below can only come from that
  // delete.
  EXPECT_TRUE(reported.empty());
  deleteEntryFile(*dos, "KEEP.ML6", report);
  EXPECT_EQ(reported, (std::vector<int>{file_error::kFileNotFound}));
}

}  // namespace
}  // namespace tvx::testing
