// Inputs the import must refuse whole, and directories it must not harm.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/tools/addresses/tool_runner.h"

namespace tvx::addresses::testing {
namespace {

struct BrokenInput {
  const char* what;
  std::string bytes;
  const char* message;  // the part of the report that must be there, line included
};

void PrintTo(const BrokenInput& c, std::ostream* out) { *out << c.what; }

const std::string kHeader = "Name,Street,City\r\n";

const BrokenInput kBrokenInputs[] = {
    {"empty file", "", "is empty"},
    {"header only", kHeader, "no records"},
    {"quote inside an unquoted field", kHeader + "Ann,1 High St,Leeds\r\nBob 5\" Tall,2 Low St,York\r\n",
     "in.csv:3: broken quoting"},
    {"text after a closing quote", kHeader + "\"Ann\"x,1 High St,Leeds\r\n", "in.csv:2: broken quoting"},
    {"quoted field never closed",
     kHeader + "Ann,1 High St,Leeds\r\n\"Bob,2 Low St,York\r\nCy,3 Mid St,Hull\r\n",
     "in.csv:3: broken quoting: a quoted field of the record that begins here is never closed"},
    {"binary file", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16), "not a text file"},
    {"no known column", "Colour,Size\r\nred,4\r\n", "no column of the header row"},
    {"card without its end", "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nBEGIN:VCARD\r\nEND:VCARD\r\n",
     "in.csv:1: the card that begins here has no END:VCARD"},
    {"text between cards", "BEGIN:VCARD\r\nFN:Ann\r\nADR:;;1 High St;Leeds;;;\r\nEND:VCARD\r\nhello\r\n",
     "in.csv:5: text outside a card"},
};

class BrokenInputs : public ::testing::TestWithParam<BrokenInput> {};

// A broken file is told with its line, exit status 2, and nothing at all is
// written, not even the contacts before the fault.
TEST_P(BrokenInputs, AreToldWithTheirLineAndWriteNothing) {
  const BrokenInput& c = GetParam();
  ScratchDirectory work;
  const std::string input = work / "in.csv";
  writeFile(input, c.bytes);
  const std::filesystem::path entries = work.path() / "entries";
  std::filesystem::create_directory(entries);
  const ToolRun run = runTool({"import", input, "--dir", entries.string()});
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
  EXPECT_TRUE(filesOf(entries).empty());
}

INSTANTIATE_TEST_SUITE_P(Inputs, BrokenInputs, ::testing::ValuesIn(kBrokenInputs));

// A field of a megabyte is read and cut like any other.
TEST(LargeInputs, AMegabyteFieldIsCutToTheFormsWidth) {
  ScratchDirectory work;
  const std::string input = work / "big.csv";
  writeFile(input, kHeader + "\"" + std::string(1 << 20, 'W') + "\",1 High St,Leeds\r\n");
  const ToolRun run = runTool({"import", input, "--dir", work.path().string()});
  EXPECT_EQ(run.status, 0) << run.err;
  EXPECT_EQ(readFile(work / "WWWWWWWW.ML6"), entryBytes({std::string(30, 'W'), "1 High St", "Leeds"}));
  EXPECT_NE(run.err.find("name cut to 30 characters"), std::string::npos) << run.err;
}

// Eleven surnames alike in their first eight letters, and one already in the
// directory in another case: each gets its own name, none is overwritten.
TEST(EntryNames, CollidingSurnamesGetNumberedNamesAndNoFileIsOverwritten) {
  ScratchDirectory work;
  std::string sheet = "Given,Surname,Street,City\r\n";
  for (int i = 1; i <= 11; ++i) sheet += "P" + std::to_string(i) + ",Schwarzenegger,1 Main St,Graz\r\n";
  writeFile(work / "in.csv", sheet);
  const std::filesystem::path entries = work.path() / "entries";
  std::filesystem::create_directory(entries);
  const std::string old = "kept\r\n\r\n\r\n\r\n\r\n";
  writeFile((entries / "schwarze.ml6").string(), old);
  const ToolRun run = runTool({"import", work / "in.csv", "--dir", entries.string()});
  EXPECT_EQ(run.status, 0) << run.err;
  const auto files = filesOf(entries);
  const std::vector<std::string> expected = {"SCHWAR10.ML6", "SCHWAR11.ML6", "SCHWAR12.ML6", "SCHWARZ2.ML6",
                                             "SCHWARZ3.ML6", "SCHWARZ4.ML6", "SCHWARZ5.ML6", "SCHWARZ6.ML6",
                                             "SCHWARZ7.ML6", "SCHWARZ8.ML6", "SCHWARZ9.ML6", "schwarze.ml6"};
  std::vector<std::string> names;
  for (const auto& [name, bytes] : files) names.push_back(name);
  EXPECT_EQ(names, expected);
  EXPECT_EQ(files.at("schwarze.ml6"), old);
  EXPECT_EQ(files.at("SCHWARZ2.ML6"), entryBytes({"P1 Schwarzenegger", "1 Main St", "Graz"}));
  EXPECT_EQ(files.at("SCHWAR12.ML6"), entryBytes({"P11 Schwarzenegger", "1 Main St", "Graz"}));
}

// Without --replace an existing entry stays; the same contact again is
// recognised and skipped; with --replace the file is replaced in place.
TEST(EntryNames, AnExistingFileIsReplacedOnlyWithReplace) {
  ScratchDirectory work;
  writeFile(work / "a.csv", kHeader + "Ann Lee,1 High St,Leeds\r\n");
  writeFile(work / "b.csv", kHeader + "Ann Lee,9 New Rd,York\r\n");
  const std::filesystem::path entries = work.path() / "entries";
  std::filesystem::create_directory(entries);
  const std::string dir = entries.string();
  EXPECT_EQ(runTool({"import", work / "a.csv", "--dir", dir}).status, 0);
  const ToolRun again = runTool({"import", work / "a.csv", "--dir", dir});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("already in the list as LEE.ML6"), std::string::npos) << again.err;
  EXPECT_EQ(runTool({"import", work / "b.csv", "--dir", dir}).status, 0);
  EXPECT_EQ(readFile((entries / "LEE.ML6").string()), entryBytes({"Ann Lee", "1 High St", "Leeds"}));
  EXPECT_EQ(readFile((entries / "LEE2.ML6").string()), entryBytes({"Ann Lee", "9 New Rd", "York"}));
  std::filesystem::remove(entries / "LEE2.ML6");
  std::filesystem::permissions(entries / "LEE.ML6", std::filesystem::perms(0640));
  EXPECT_EQ(runTool({"import", "--replace", work / "b.csv", "--dir", dir}).status, 0);
  EXPECT_EQ(filesOf(entries).size(), 1u);
  EXPECT_EQ(readFile((entries / "LEE.ML6").string()), entryBytes({"Ann Lee", "9 New Rd", "York"}));
  EXPECT_EQ(std::filesystem::status(entries / "LEE.ML6").permissions(), std::filesystem::perms(0640));
}

// Contacts whose surnames hold no letter (all named ENTRY...) imported
// twice: the second time each is found already there, whichever number it
// got, and only the contact that is new is written, under the next number.
TEST(EntryNames, ReimportingCollidingNamesAddsOnlyWhatIsNew) {
  ScratchDirectory work;
  std::string sheet = "Given,Surname,Street,City\r\n";
  for (int i = 1; i <= 30; ++i) sheet += "P" + std::to_string(i) + ",&&,1 Main St,Graz\r\n";
  writeFile(work / "a.csv", sheet);
  writeFile(work / "b.csv", sheet + "New,&&,2 Main St,Graz\r\n");
  const std::filesystem::path entries = work.path() / "entries";
  std::filesystem::create_directory(entries);
  ASSERT_EQ(runTool({"import", work / "a.csv", "--dir", entries.string()}).status, 0);
  ASSERT_EQ(filesOf(entries).size(), 30u);
  ASSERT_TRUE(std::filesystem::exists(entries / "ENTRY30.ML6"));
  const ToolRun again = runTool({"import", work / "b.csv", "--dir", entries.string()});
  EXPECT_EQ(again.status, 1);
  EXPECT_NE(again.err.find("b.csv:31: skipped (P30 &&): already in the list as ENTRY30.ML6"),
            std::string::npos)
      << again.err;
  EXPECT_NE(again.out.find("1 entry written, 30 skipped"), std::string::npos) << again.out;
  const auto files = filesOf(entries);
  EXPECT_EQ(files.size(), 31u);
  EXPECT_EQ(files.at("ENTRY31.ML6"), entryBytes({"New &&", "2 Main St", "Graz"}));
}

// Limits of the system are told as what they are, with status 2 and
// nothing written: a file size limit, too few descriptors.
TEST(Limits, AreToldAndNothingIsWritten) {
  struct Case {
    const char* what;
    ResourceLimit limit;
    const char* message;
  };
  const Case cases[] = {
      {"entries over the file size limit", {RLIMIT_FSIZE, 16}, "cannot write in "},
      {"too few descriptors", {RLIMIT_NOFILE, 4}, "Too many open files"},
  };
  for (const Case& c : cases) {
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers' runtime needs descriptors of its own.
    if (c.limit.resource == RLIMIT_NOFILE) continue;
#endif
    ScratchDirectory work;
    const std::string sheet = kHeader + "Ann Lee,1 High St,Leeds\r\nBob Lee,2 Low St,York\r\n";
    writeFile(work / "in.csv", sheet);
    const std::filesystem::path entries = work.path() / "entries";
    std::filesystem::create_directory(entries);
    const ToolRun run = runTool({"import", work / "in.csv", "--dir", entries.string()}, "", "", {c.limit});
    EXPECT_EQ(run.status, 2) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.what << ": " << run.err;
    EXPECT_NE(run.err.find(c.limit.resource == RLIMIT_FSIZE ? "File too large" : "Too many open files"),
              std::string::npos)
        << c.what << ": " << run.err;
    EXPECT_TRUE(filesOf(entries).empty()) << c.what;
  }
}

// Standard input from a pipe is kept as a copy to be read more than once;
// a file size limit on that copy is told as such.
TEST(Limits, APipedInputIsReadAndTheLimitOfItsCopyTold) {
  ScratchDirectory work;
  std::string sheet = kHeader;
  for (int i = 0; i < 100; ++i) sheet += "Person " + std::to_string(i) + " Lee,1 High St,Leeds\r\n";
  writeFile(work / "in.csv", sheet);
  const std::filesystem::path whole = work.path() / "whole", limited = work.path() / "limited";
  std::filesystem::create_directory(whole);
  std::filesystem::create_directory(limited);
  const std::string pipe = "cat '" + work / "in.csv" + "' | '" TVX_ADDRESSES_BINARY "' import - --dir ";
  ASSERT_EQ(std::system((pipe + "'" + whole.string() + "' >/dev/null 2>&1").c_str()), 0);
  EXPECT_EQ(filesOf(whole).size(), 100u);
  // 512 bytes may be written, the copy needs more.
  const int status = std::system(
      ("ulimit -f 1; " + pipe + "'" + limited.string() + "' >/dev/null 2>'" + work / "err" + "'").c_str());
  EXPECT_EQ(WEXITSTATUS(status), 2);
  EXPECT_NE(
      readFile(work / "err")
          .find(
              "cannot read standard input: cannot keep a copy of it in the temporary " "directory: File too large"),
      std::string::npos)
      << readFile(work / "err");
  EXPECT_TRUE(filesOf(limited).empty());
}

// A directory the user may not write: a clear message, status 2, nothing
// left behind. Run as nobody, since root may write anywhere.
TEST(Directories, AReadOnlyDirectoryGetsNothingAndSaysSo) {
  ScratchDirectory work;
  std::filesystem::permissions(work.path(), std::filesystem::perms(0755));
  writeFile(work / "in.csv", kHeader + "Ann Lee,1 High St,Leeds\r\n");
  std::filesystem::permissions(work / "in.csv", std::filesystem::perms(0644));
  const bool root = ::geteuid() == 0;
  if (!root) std::filesystem::permissions(work.path(), std::filesystem::perms(0555));
  const ToolRun run =
      runTool({"import", work / "in.csv", "--dir", work.path().string()}, "", root ? "nobody" : "");
  std::filesystem::permissions(work.path(), std::filesystem::perms(0755));
  EXPECT_EQ(run.status, 2) << run.err;
  EXPECT_NE(run.err.find("cannot write in " + work.path().string() + ": Permission denied"),
            std::string::npos)
      << run.err;
  EXPECT_NE(run.err.find("Nothing was written."), std::string::npos);
  EXPECT_EQ(filesOf(work.path()).size(), 1u);  // the input alone
}

}  // namespace
}  // namespace tvx::addresses::testing
