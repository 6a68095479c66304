// Which file a file operation reaches: a listed entry is that very entry
// whatever its bytes, a typed name the exact entry or the only case-blind
// one, a read-only file is kept, and the held working directory is the only
// place anything is written, however it is removed, renamed or buried.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <map>
#include <random>

#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "tests/support/temp_directory.h"

namespace tvx {
namespace {

using testing::TempDirectory;

// Runs the DOS file services over a real directory and checks the disk by another route, through
// `dir_`. Files are written before the services start, since starting takes hold of the directory
// and clears it of stray save files. A name then goes in one of two ways: a plain string counts as
// typed and is matched by rules, while DosFileName::listed carries the exact bytes of an entry.
// What files() writes holds its own name, so a read tells which entry was reached. kAllKinds is
// the attribute mask the searches pass.
constexpr uint8_t kAllKinds = 0x3F;

// The working directory lies one level inside the temporary one, so a file written just outside it
// still shows in dir_.names(). `dos_` is declared last and so is destroyed before the directory.
class FileIdentityTest : public ::testing::Test {
 protected:
  void SetUp() override { dir_.makeDirectory("cwd"); }
  // Writes each file with its own name as its contents, then starts the
  // DOS services over them.
  void files(std::initializer_list<std::string> names) {
    for (const std::string& name : names) dir_.write("cwd/" + name, name);
    dos_ = makePosixDos(dir_ / "cwd");
  }
  std::set<std::string> entries() const { return dir_.names("cwd"); }
  // The entries of a search, entry name to shown name.
  std::map<std::string, std::string> listing(const std::string& pattern) {
    // Keyed by the entry name, which is unique in a directory. Shown names may collide, and keying
    // by them would lose entries.
    std::map<std::string, std::string> found;
    std::unique_ptr<DosSearch> search;
    DosDirectoryEntry entry;
    for (int error = dos_->findFirst(pattern, kAllKinds, search, entry); error == 0;
         error = dos_->findNext(*search, entry))
      found[entry.entryName] = entry.name;
    return found;
  }

  TempDirectory dir_;
  std::unique_ptr<Dos> dos_;
};

TEST_F(FileIdentityTest, EachListedEntryOpensItselfThoughSeveralShowAlike) {
  // Pairs that show as one CP437 text, and names with control characters
  // and with characters DOS names never hold.
  files({"A\xc5\x82.ML6", "A\xc5\x9b.ML6", "M\xfcller.ML6", "M\xf6ller.ML6", "TAB\t.ML6", "ONE\x01.ML6",
         "back\\slash.ML6", "q?.ML6"});
  const std::map<std::string, std::string> listed = listing("*.ML6");
  ASSERT_EQ(listed.size(), 8u);
  // CP437 has neither letter of the first pair, and the bytes FCh and F6h of the second are not
  // valid UTF-8 here, so the names differ on disk but not as shown.
  EXPECT_EQ(listed.at("A\xc5\x82.ML6"), listed.at("A\xc5\x9b.ML6"));
  EXPECT_EQ(listed.at("M\xfcller.ML6"), listed.at("M\xf6ller.ML6"));
  for (const auto& [own, shown] : listed) {
    std::string contents;
    EXPECT_EQ(dos_->readFile(DosFileName::listed(own), contents), 0) << shown;
    EXPECT_EQ(contents, own) << shown;
  }
  // Replacing and deleting reach that entry and no other.
  for (const auto& [own, shown] : listed) {
    // One entry is changed, all eight are compared, and the old contents go back before the next
    // round, so a write to the wrong twin shows at once.
    ASSERT_EQ(dos_->replaceFile(DosFileName::listed(own), "new " + own), 0) << shown;
    for (const auto& [other, ignored] : listed)
      EXPECT_EQ(dir_.read("cwd/" + other), other == own ? "new " + own : other) << shown;
    ASSERT_EQ(dos_->replaceFile(DosFileName::listed(own), own), 0) << shown;
  }
  std::set<std::string> left = entries();
  for (const auto& [own, shown] : listed) {
    ASSERT_EQ(dos_->deleteFile(DosFileName::listed(own)), 0) << shown;
    left.erase(own);
    EXPECT_EQ(entries(), left) << shown;
  }
}

TEST_F(FileIdentityTest, ListedNamesNeverReachOutside) {
  files({"SMITH.ML6"});
  // The file that "../x" would reach from the working directory.
  dir_.write("x", "outside");
  const std::string kOutside[] = {"", ".", "..", "../x", "/tmp/x", std::string(NAME_MAX + 1, 'n')};
  for (const std::string& name : kOutside) {
    std::string contents;
    EXPECT_EQ(dos_->readFile(DosFileName::listed(name), contents), file_error::kBadFileName) << name;
    EXPECT_EQ(dos_->replaceFile(DosFileName::listed(name), "new"), file_error::kBadFileName) << name;
    EXPECT_EQ(dos_->deleteFile(DosFileName::listed(name)), file_error::kBadFileName) << name;
  }
  EXPECT_EQ(dir_.read("x"), "outside");
  EXPECT_EQ(entries(), std::set<std::string>{"SMITH.ML6"});
}

// `reaches` serves as the contents to read, the entry to change and the entry to delete. When it
// is empty, `error` is what both reading and deleting must return.
struct TypedCase {
  std::vector<std::string> files;
  std::string typed;      // CP437
  std::string reaches;    // the entry it opens, "" for none
  int error;              // when it opens none
};

// "Smith.ML6" equals neither twin and matches both without regard to case, so the choice is
// refused. With smith.ml6 alone, "SMITH.ML6" has a single match and reaches it.
const TypedCase kTypedCases[] = {
    // Case twins, both ways round, and a name that matches both but neither
    // exactly.
    {{"SMITH.ML6", "smith.ml6"}, "smith.ml6", "smith.ml6", 0},
    {{"smith.ml6", "SMITH.ML6"}, "SMITH.ML6", "SMITH.ML6", 0},
    {{"SMITH.ML6", "smith.ml6"}, "Smith.ML6", "", file_error::kAmbiguousName},
    {{"smith.ml6"}, "SMITH.ML6", "smith.ml6", 0},
    // CP437 letters in both cases (ü 81h, Ü 9Ah) on a UTF-8 name.
    {{"M\xc3\xbcller.ml6"}, "M\x9aLLER.ML6", "M\xc3\xbcller.ml6", 0},
    // A name that shows only with "?" is not what a typed "?" means.
    {{"\xc5\x81" "AD.ML6"}, "?AD.ML6", "", file_error::kFileNotFound},
    {{"M\xfcller.ML6"}, "M?ller.ML6", "", file_error::kFileNotFound},
    {{"Q?.ML6", "\xc5\x81?.ML6"}, "q?.ml6", "Q?.ML6", 0},
};

TEST_F(FileIdentityTest, TypedNameOpensTheExactEntryElseTheOnlyCaseBlindOne) {
  for (const TypedCase& c : kTypedCases) {
    std::filesystem::remove_all(dir_ / "cwd");
    dir_.makeDirectory("cwd");
    for (const std::string& name : c.files) dir_.write("cwd/" + name, name);
    // The services keep hold of the directory they started in, so they are started again for the
    // new one. The old ones would answer kPathNotFound.
    dos_ = makePosixDos(dir_ / "cwd");
    const std::set<std::string> before = entries();
    // A failed read must leave the caller's string as it was.
    std::string contents = "kept";
    const int read = dos_->readFile(c.typed, contents);
    if (c.reaches.empty()) {
      EXPECT_EQ(read, c.error) << c.typed;
      EXPECT_EQ(contents, "kept") << c.typed;
      EXPECT_EQ(dos_->deleteFile(c.typed), c.error) << c.typed;
      EXPECT_EQ(entries(), before) << c.typed;
      continue;
    }
    EXPECT_EQ(read, 0) << c.typed;
    EXPECT_EQ(contents, c.reaches) << c.typed;
    ASSERT_EQ(dos_->replaceFile(c.typed, "saved"), 0) << c.typed;
    // A save keeps the entry's own name: typing SMITH.ML6 changes smith.ml6 and adds no second
    // file.
    EXPECT_EQ(entries(), before) << c.typed;
    for (const std::string& name : c.files)
      EXPECT_EQ(dir_.read("cwd/" + name), name == c.reaches ? "saved" : name) << c.typed;
    ASSERT_EQ(dos_->deleteFile(c.typed), 0) << c.typed;
    EXPECT_FALSE(dir_.exists("cwd/" + c.reaches)) << c.typed;
  }
}

TEST_F(FileIdentityTest, AmbiguousTypedNameWritesNothing) {
  files({"SMITH.ML6", "smith.ml6"});
  EXPECT_EQ(dos_->replaceFile("Smith.Ml6", "new"), file_error::kAmbiguousName);
  EXPECT_EQ(entries(), (std::set<std::string>{"SMITH.ML6", "smith.ml6"}));
  EXPECT_EQ(dir_.read("cwd/SMITH.ML6"), "SMITH.ML6");
  EXPECT_EQ(dir_.read("cwd/smith.ml6"), "smith.ml6");
}

// The bit that counts is 0200. Mode 0466 lacks it and is read-only although group and others may
// write; mode 0200 has it and is not, although it grants no reading.
struct ModeCase {
  mode_t mode;
  bool readOnly;
};

// The owner's write bit decides for everyone, the superuser too.
const ModeCase kModeCases[] = {
    {0444, true}, {0466, true}, {0066, true}, {0400, true}, {0644, false}, {0200, false}, {0600, false},
};

TEST_F(FileIdentityTest, ReadOnlyFilesAreNeitherReplacedNorDeleted) {
  files({"LOCKED.ML6"});
  for (const ModeCase& c : kModeCases) {
    const std::string path = dir_ / "cwd/LOCKED.ML6";
    dir_.write("cwd/LOCKED.ML6", "LOCKED.ML6");
    ASSERT_EQ(::chmod(path.c_str(), c.mode), 0);
    std::unique_ptr<DosSearch> search;
    DosDirectoryEntry entry;
    ASSERT_EQ(dos_->findFirst("LOCKED.ML6", kAllKinds, search, entry), 0);
    EXPECT_EQ((entry.attribute & dos_attribute::kReadOnly) != 0, c.readOnly) << std::oct << c.mode;

    const int expected = c.readOnly ? file_error::kPermissionDenied : 0;
    EXPECT_EQ(dos_->replaceFile("locked.ml6", "typed"), expected) << std::oct << c.mode;
    EXPECT_EQ(dos_->replaceFile(DosFileName::listed("LOCKED.ML6"), "listed"), expected) << std::oct << c.mode;
    struct stat info{};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // A save must keep the file's mode. The mask 07777 drops the file type, which stat returns in
    // the same field.
    EXPECT_EQ(info.st_mode & 07777, c.mode) << std::oct << c.mode;
    ::chmod(path.c_str(), 0600);
    // Modes such as 0200 and 0066 would stop an ordinary owner from reading the file, hence 0600
    // for this check. The row's own mode is put back before the deletion is tried.
    EXPECT_EQ(dir_.read("cwd/LOCKED.ML6"), c.readOnly ? "LOCKED.ML6" : "listed") << std::oct << c.mode;
    ::chmod(path.c_str(), c.mode);

    EXPECT_EQ(dos_->deleteFile(DosFileName::listed("LOCKED.ML6")), expected) << std::oct << c.mode;
    EXPECT_EQ(dir_.exists("cwd/LOCKED.ML6"), c.readOnly) << std::oct << c.mode;
    EXPECT_EQ(entries().size(), c.readOnly ? 1u : 0u) << std::oct << c.mode;
    if (dir_.exists("cwd/LOCKED.ML6")) ::chmod(path.c_str(), 0600);
  }
}

// Runs `body` in a child process as the user nobody; its exit status.
template <typename Body>
int asNobody(Body body) {
  pid_t child = ::fork();
  if (child == 0) {
    // The order matters: once the user is changed, the process may no longer change its groups. A
    // result of 100 means this step failed and 101 that the child did not exit by itself, so
    // `body` has to return other numbers.
    if (::setgroups(0, nullptr) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0) ::_exit(100);
    ::_exit(body());
  }
  int status = 0;
  ::waitpid(child, &status, 0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 101;
}

TEST_F(FileIdentityTest, AFileTheUserMayNotWriteIsReadOnlyInADirectoryTheUserMay) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make a file of another owner";
  files({"ROOTS.ML6"});
  ASSERT_EQ(::chmod((dir_ / "cwd").c_str(), 0777), 0);
  ASSERT_EQ(::chmod(dir_.path().c_str(), 0755), 0);
  // The owner's write bit is set, so the mode alone would not make the file read-only: the refusal
  // has to come from this user's rights.
  ASSERT_EQ(::chmod((dir_ / "cwd/ROOTS.ML6").c_str(), 0644), 0);
  const std::string where = dir_ / "cwd";
  // The directory lets nobody rename over the file; the file does not let
  // nobody write it.
  const int status = asNobody([&] {
    auto dos = makePosixDos(where);
    if (dos->replaceFile("ROOTS.ML6", "nobody's") != file_error::kPermissionDenied) return 1;
    if (dos->deleteFile(DosFileName::listed("ROOTS.ML6")) != file_error::kPermissionDenied) return 2;
    // Shows that the directory does let this user save, so the two refusals above are due to the
    // file. The results 1 to 3 tell which call went wrong.
    if (dos->replaceFile("OWN.ML6", "nobody's") != 0) return 3;
    return 0;
  });
  EXPECT_EQ(status, 0);
  EXPECT_EQ(dir_.read("cwd/ROOTS.ML6"), "ROOTS.ML6");
  EXPECT_EQ(dir_.read("cwd/OWN.ML6"), "nobody's");
}

TEST_F(FileIdentityTest, RemovedWorkingDirectoryIsStillTheOnlyOne) {
  // Left empty because std::filesystem::remove takes a directory only when nothing is in it.
  files({});
  const std::string shown = dos_->currentDirectory();
  std::filesystem::remove(dir_ / "cwd");
  // Another directory takes its place and name.
  dir_.makeDirectory("cwd");
  dir_.write("cwd/OTHER.ML6", "other");
  std::string contents;
  EXPECT_EQ(dos_->replaceFile("NEW.ML6", "new"), file_error::kPathNotFound);
  EXPECT_EQ(dos_->readFile("OTHER.ML6", contents), file_error::kPathNotFound);
  EXPECT_EQ(dos_->deleteFile("OTHER.ML6"), file_error::kPathNotFound);
  std::unique_ptr<DosSearch> search;
  DosDirectoryEntry entry;
  EXPECT_EQ(dos_->findFirst("*.ML6", kAllKinds, search, entry), dos_error::kPathNotFound);
  EXPECT_EQ(dos_->currentDirectory(), shown);
  // This path now also names the new directory on disk, yet to the services it still means the
  // held one.
  EXPECT_EQ(dos_->findFirst(shown + "\\*.ML6", kAllKinds, search, entry), dos_error::kPathNotFound);
  // Nothing was written anywhere else.
  EXPECT_EQ(entries(), std::set<std::string>{"OTHER.ML6"});
  EXPECT_EQ(dir_.names(), std::set<std::string>{"cwd"});
  EXPECT_FALSE(std::filesystem::exists("/NEW.ML6"));
}

TEST_F(FileIdentityTest, RenamedWorkingDirectoryIsStillWhereEntriesGo) {
  files({"SMITH.ML6"});
  const std::string shown = dos_->currentDirectory();
  std::filesystem::rename(dir_ / "cwd", dir_ / "moved");
  dir_.makeDirectory("cwd");
  EXPECT_EQ(dos_->replaceFile("NEW.ML6", "new"), 0);
  EXPECT_EQ(dir_.names("moved"), (std::set<std::string>{"SMITH.ML6", "NEW.ML6"}));
  EXPECT_TRUE(entries().empty());
  // The path shown still names the held directory.
  EXPECT_EQ(listing(shown + "\\*.ML6").size(), 2u);
}

// Removes a tree too deep for paths, a name at a time.
void removeTree(int parent, const char* name) {
  int fd = ::openat(parent, name, O_RDONLY | O_DIRECTORY | O_NOFOLLOW);
  if (fd >= 0) {
    // The deepest level goes first, since a directory must be empty to be removed. The recursion
    // ends where "deeper" cannot be opened, and each level keeps its descriptor open until then.
    removeTree(fd, "deeper");
    ::unlinkat(fd, "DEEP.ML6", 0);
    ::close(fd);
  }
  ::unlinkat(parent, name, AT_REMOVEDIR);
}

TEST_F(FileIdentityTest, WorkingDirectoryDeeperThanPathMax) {
  int fd = ::open(dir_.path().c_str(), O_RDONLY | O_DIRECTORY);
  ASSERT_GE(fd, 0);
  const char* first = "deep";
  ASSERT_EQ(::mkdirat(fd, first, 0755), 0);
  int current = ::openat(fd, first, O_RDONLY | O_DIRECTORY);
  // Counts the length of the path: 5 for "/deep" and 7 for each "/deeper". With a PATH_MAX of 4096
  // the loop stops past 4296, after some 600 levels.
  size_t depth = dir_.path().size() + 5;
  while (depth <= PATH_MAX + 200) {
    ASSERT_EQ(::mkdirat(current, "deeper", 0755), 0);
    int next = ::openat(current, "deeper", O_RDONLY | O_DIRECTORY);
    ::close(current);
    current = next;
    depth += 7;
  }
  ::close(::openat(current, "DEEP.ML6", O_WRONLY | O_CREAT, 0644));
  const int home = ::open(".", O_RDONLY | O_DIRECTORY);
  ASSERT_EQ(::fchdir(current), 0);
  std::string error;
  std::unique_ptr<Dos> dos = openWorkingDirectoryDos(error);
  // The working directory belongs to the whole process, so it is put back before the assertion on
  // `dos` can leave the test.
  EXPECT_EQ(::fchdir(home), 0);
  ::close(home);
  ::close(current);
  ASSERT_TRUE(dos) << error;
  dos_ = std::move(dos);

  const std::string shown = dos_->currentDirectory();
  EXPECT_GT(shown.size(), static_cast<size_t>(PATH_MAX));
  EXPECT_EQ(shown.substr(0, 3), "C:\\");
  EXPECT_EQ(dos_->replaceFile("NEW.ML6", "new"), 0);
  std::string contents;
  EXPECT_EQ(dos_->readFile("new.ml6", contents), 0);
  EXPECT_EQ(contents, "new");
  EXPECT_EQ(listing("*.ML6").size(), 2u);
  EXPECT_EQ(listing(shown + "\\*.ML6").size(), 2u);
  EXPECT_EQ(dos_->deleteFile("NEW.ML6"), 0);
  EXPECT_EQ(dir_.names(), (std::set<std::string>{"cwd", "deep"}));
  dos_.reset();
  removeTree(fd, first);
  ::close(fd);
}

TEST_F(FileIdentityTest, StraySavesOfEndedRunsAreRemovedAtStart) {
  // The child ends at once and is waited for, which leaves a process number with no running
  // process behind it.
  pid_t ended = ::fork();
  if (ended == 0) ::_exit(0);
  ::waitpid(ended, nullptr, 0);
  const std::string strayName = ".tvx-save-" + std::to_string(ended) + "-0123456789ab";
  const std::string runningName = ".tvx-save-" + std::to_string(::getpid()) + "-0123456789ab";
  // Starting the services removes the stray of the ended process. This test's own process still
  // runs, so its file stays, and the last two names do not have the form of a save file with a
  // process number.
  files({"SMITH.ML6", strayName, runningName, ".tvx-save-notapid", ".tvx-saved-1-2"});
  EXPECT_EQ(entries(),
            (std::set<std::string>{"SMITH.ML6", runningName, ".tvx-save-notapid", ".tvx-saved-1-2"}));
}

TEST_F(FileIdentityTest, SavesKilledAtAnyMomentLeaveTheEntriesWholeAndNothingElse) {
  files({});
  // The texts differ in letter and length, so a save cut short or a mix of two saves equals
  // neither.
  const std::string oldText(3000, 'o');
  const std::string newText(5000, 'n');
  dir_.write("cwd/OLD.ML6", oldText);
  const std::string where = dir_ / "cwd";
  std::mt19937 random(7);
  for (int round = 0; round < 60; ++round) {
    pid_t saver = ::fork();
    if (saver == 0) {
      auto dos = makePosixDos(where);
      // Runs until the kill. OLD.ML6 alternates between the two texts, while NEW0 to NEW2 are
      // first created and then replaced.
      for (int i = 0;; ++i) {
        dos->replaceFile("OLD.ML6", i % 2 == 0 ? newText : oldText);
        dos->replaceFile("NEW" + std::to_string(i % 3) + ".ML6", newText);
      }
    }
    ::usleep(200 + random() % 3000);
    ::kill(saver, SIGKILL);
    ::waitpid(saver, nullptr, 0);
    // The next start finds the entries whole and no file of a save.
    auto next = makePosixDos(where);
    for (const std::string& name : entries()) {
      ASSERT_TRUE(name == "OLD.ML6" || name.starts_with("NEW")) << "round " << round << ": " << name;
      const std::string contents = dir_.read("cwd/" + name);
      // OLD.ML6 may hold either text, as the kill can fall before or after a replacement. A NEW
      // file may be absent, but if it exists it must hold the full new text.
      ASSERT_TRUE(contents == newText || (name == "OLD.ML6" && contents == oldText)) << name;
    }
  }
}

}  // namespace
}  // namespace tvx
