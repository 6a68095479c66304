// Whole-file operations on bare names in the current directory: case-blind
// lookup, refused names that would reach elsewhere, and saves that never
// leave a half-written entry.
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "tests/support/temp_directory.h"

namespace tvx {
namespace {

using testing::TempDirectory;

// Runs whole-file reads, replacements and deletions through a Dos object on a real temporary
// directory, then looks at the disk directly to see what they left behind. The fixture is rebuilt
// for each test: a cwd subdirectory holding one file, SMITH.ML6, and a Dos bound to that
// subdirectory. As cwd sits one level down, a test can put a file beside it and notice an
// operation that escapes. Calls answer 0 or a file_error code, and the tests check the code
// together with the names, bytes or permissions that remain.
class DosFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.makeDirectory("cwd");
    dir_.write("cwd/SMITH.ML6", "Ann Smith\r\n1 Road\r\n\r\n\r\n\r\n");
    dos_ = makePosixDos(dir_ / "cwd");
  }
  // Reads the names from the disk, not through dos_, so a leftover temporary or a second spelling
  // of a name shows up as an extra entry.
  std::set<std::string> entries() const { return dir_.names("cwd"); }

  TempDirectory dir_;
  std::unique_ptr<Dos> dos_;
};

TEST_F(DosFilesTest, ReadsWholeFileFoundWithoutRegardToCase) {
  for (const char* name : {"SMITH.ML6", "smith.ml6", "Smith.Ml6"}) {
    std::string contents;
    EXPECT_EQ(dos_->readFile(name, contents), 0) << name;
    EXPECT_EQ(contents, "Ann Smith\r\n1 Road\r\n\r\n\r\n\r\n");
  }
  // Starts non-empty because an empty string could not tell an untouched result from a cleared
  // one.
  std::string contents = "kept";
  EXPECT_EQ(dos_->readFile("JONES.ML6", contents), file_error::kFileNotFound);
  EXPECT_EQ(contents, "kept");
}

TEST_F(DosFilesTest, FilesOfEverySizeReadWholeUpToTheLimit) {
  const size_t limit = Dos::kReadFileLimit;
  // The sizes straddle 65536 and the limit, so a loop that stops one byte early or late fails
  // here.
  for (size_t size : {size_t{0}, size_t{1}, size_t{4096}, size_t{65536}, size_t{65537}, limit - 1, limit,
                      limit + 1, 3 * limit}) {
    std::string text(size, 'x');
    // Every 97th byte depends on its position (index 97 gives 'a' + 19, a 't'), so shifted or
    // repeated chunks do not pass as a plain run of x.
    for (size_t i = 0; i < size; i += 97) text[i] = static_cast<char>('a' + i % 26);
    dir_.write("cwd/SIZED.ML6", text);
    for (const DosFileName& name : {DosFileName("sized.ml6"), DosFileName::listed("SIZED.ML6")}) {
      std::string contents;
      EXPECT_EQ(dos_->readFile(name, contents), 0) << size;
      // For a file within the limit substr returns the whole text; a longer one is cut to its
      // first limit bytes and still reports 0.
      EXPECT_EQ(contents, text.substr(0, limit)) << size;
    }
  }
}

TEST_F(DosFilesTest, AListedEntryThatWentAwayIsNotFound) {
  std::string contents = "kept";
  EXPECT_EQ(dos_->readFile(DosFileName::listed("GONE.ML6"), contents), file_error::kFileNotFound);
  EXPECT_EQ(contents, "kept");
}

TEST_F(DosFilesTest, NamesThatReachOutsideTheCurrentDirectoryAreRefused) {
  // Gives "../x" a real target beside cwd, so a read that followed the name would succeed instead
  // of merely finding nothing. The directory a does the same for writes to "a/b".
  dir_.write("x", "outside");
  dir_.makeDirectory("cwd/a");
  const std::string kBadNames[] = {"../x",
                                   "..\\x",
                                   "a/b",
                                   "a\\b",
                                   "c:x",
                                   "C:X.ML6",
                                   "",
                                   ".",
                                   "..",
                                   "A..ML6",
                                   std::string("x\x01y"),
                                   std::string("x\x7f"),
                                   std::string("x\ty"),
                                   "/tmp/x"};
  const std::set<std::string> before = entries();
  for (const std::string& name : kBadNames) {
    std::string contents;
    EXPECT_EQ(dos_->readFile(name, contents), file_error::kBadFileName) << name;
    EXPECT_EQ(dos_->replaceFile(name, "new"), file_error::kBadFileName) << name;
    EXPECT_EQ(dos_->deleteFile(name), file_error::kBadFileName) << name;
  }
  EXPECT_EQ(entries(), before);
  // A file created inside a would not change the listing of cwd, so it needs its own check.
  EXPECT_TRUE(dir_.names("cwd/a").empty());
  EXPECT_EQ(dir_.read("x"), "outside");
}

TEST_F(DosFilesTest, ReplaceWritesANewFileAndLeavesNoTemporary) {
  EXPECT_EQ(dos_->replaceFile("JONES.ML6", "\r\n\r\n\r\n\r\n\r\n"), 0);
  EXPECT_EQ(dir_.read("cwd/JONES.ML6"), "\r\n\r\n\r\n\r\n\r\n");
  EXPECT_EQ(entries(), (std::set<std::string>{"SMITH.ML6", "JONES.ML6"}));
}

TEST_F(DosFilesTest, ReplaceKeepsTheExistingNameAndPermissions) {
  // 0640 differs from the 0644 a new file gets under a common umask, so lost permissions are
  // visible.
  ASSERT_EQ(::chmod((dir_ / "cwd/SMITH.ML6").c_str(), 0640), 0);
  EXPECT_EQ(dos_->replaceFile("smith.ml6", "Bob\r\n\r\n\r\n\r\n\r\n"), 0);
  EXPECT_EQ(entries(), std::set<std::string>{"SMITH.ML6"});
  EXPECT_EQ(dir_.read("cwd/SMITH.ML6"), "Bob\r\n\r\n\r\n\r\n\r\n");
  struct stat info{};
  ASSERT_EQ(::stat((dir_ / "cwd/SMITH.ML6").c_str(), &info), 0);
  // The mask drops the file type bits that st_mode also carries.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST_F(DosFilesTest, FailedReplaceLeavesTheOldFileByteForByte) {
  // A file size limit makes the write of the new contents fail part way.
  const std::string old = dir_.read("cwd/SMITH.ML6");
  rlimit saved{};
  ASSERT_EQ(::getrlimit(RLIMIT_FSIZE, &saved), 0);
  rlimit small = saved;
  // Only the soft limit is lowered; the hard one stays, so the process may raise it again. A write
  // starting at the limit also raises SIGXFSZ, whose default action ends the process, so an error
  // can come back only if that signal is not left at its default.
  small.rlim_cur = 8;
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &small), 0);
  // Both results are stored and checked after the limit is restored, because it holds for the
  // whole process and would also cut off a test report written to a file.
  int error = dos_->replaceFile("SMITH.ML6", std::string(4096, 'n'));
  int errorNew = dos_->replaceFile("NEW.ML6", std::string(4096, 'n'));
  ASSERT_EQ(::setrlimit(RLIMIT_FSIZE, &saved), 0);
  EXPECT_EQ(error, file_error::kDiskFull);
  EXPECT_EQ(errorNew, file_error::kDiskFull);
  EXPECT_EQ(dir_.read("cwd/SMITH.ML6"), old);
  EXPECT_EQ(entries(), std::set<std::string>{"SMITH.ML6"});
}

TEST_F(DosFilesTest, ReplaceDoesNotTouchADirectoryOfThatName) {
  dir_.makeDirectory("cwd/BOX.ML6");
  // The file inside shows whether the directory was emptied or swapped for a file.
  dir_.write("cwd/BOX.ML6/inside", "i");
  EXPECT_EQ(dos_->replaceFile("box.ml6", "x"), file_error::kPermissionDenied);
  EXPECT_EQ(dir_.read("cwd/BOX.ML6/inside"), "i");
  EXPECT_EQ(dos_->deleteFile("BOX.ML6"), file_error::kPermissionDenied);
  EXPECT_TRUE(dir_.exists("cwd/BOX.ML6/inside"));
  std::string contents;
  EXPECT_EQ(dos_->readFile("BOX.ML6", contents), file_error::kPermissionDenied);
}

TEST_F(DosFilesTest, DeleteFindsTheFileWithoutRegardToCase) {
  EXPECT_EQ(dos_->deleteFile("smith.ML6"), 0);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(dos_->deleteFile("smith.ML6"), file_error::kFileNotFound);
}

TEST_F(DosFilesTest, MissingCurrentDirectoryIsPathNotFound) {
  // The directory is never created, and making the Dos object is expected to work all the same;
  // the error appears with each operation.
  auto gone = makePosixDos(dir_ / "vanished");
  std::string contents;
  EXPECT_EQ(gone->readFile("A.ML6", contents), file_error::kPathNotFound);
  EXPECT_EQ(gone->replaceFile("A.ML6", "x"), file_error::kPathNotFound);
  EXPECT_EQ(gone->deleteFile("A.ML6"), file_error::kPathNotFound);
  EXPECT_FALSE(dir_.exists("vanished"));
}

TEST_F(DosFilesTest, Cp437NamesAreFilesWithUtf8Names) {
  EXPECT_EQ(dos_->replaceFile("M\x9aLLER.ML6", "M\x9aller\r\n"), 0);  // MÜLLER in CP437
  EXPECT_EQ(dir_.read("cwd/M\xc3\x9cLLER.ML6"), "M\x9aller\r\n");    // contents stay CP437
  std::string contents;
  EXPECT_EQ(dos_->readFile("m\x81ller.ml6", contents), 0);            // müller, case-blind
  // A name that shows with "?" for a character CP437 lacks is opened by its
  // own name, never by a typed "?", which is a question mark.
  dir_.write("cwd/\xc5\x81" "AD.ML6", "l");
  EXPECT_EQ(dos_->readFile("?AD.ML6", contents), file_error::kFileNotFound);
  // The literal is split because a hex escape takes every hex digit that follows, and A and D are
  // hex digits.
  EXPECT_EQ(dos_->readFile(DosFileName::listed("\xc5\x81" "AD.ML6"), contents), 0);
  EXPECT_EQ(contents, "l");
}

TEST_F(DosFilesTest, ReadingNeitherHangsOnAPipeNorTakesUnboundedMemory) {
  ASSERT_EQ(::mkfifo((dir_ / "cwd/PIPE.ML6").c_str(), 0600), 0);
  std::string contents;
  // Opening a pipe for reading normally waits for a writer, and none exists here, so a plain
  // blocking open would never return.
  EXPECT_EQ(dos_->readFile("PIPE.ML6", contents), file_error::kPermissionDenied);

  // Growing a file with truncate fills the new part with zero bytes, so the original text still
  // leads the contents.
  ASSERT_EQ(::truncate((dir_ / "cwd/SMITH.ML6").c_str(), 3 * Dos::kReadFileLimit), 0);
  EXPECT_EQ(dos_->readFile("SMITH.ML6", contents), 0);
  EXPECT_EQ(contents.size(), Dos::kReadFileLimit);
  EXPECT_EQ(contents.substr(0, 11), "Ann Smith\r\n");
}

}  // namespace
}  // namespace tvx
