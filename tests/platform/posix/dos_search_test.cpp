// Directory searches over real directories: drives and paths, case-blind
// components, attributes, sizes, time stamps, names in CP437 and the errors.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "tests/support/temp_directory.h"

namespace tvx {
namespace {

using testing::TempDirectory;
constexpr uint8_t kAllKinds = 0x3F;

// The DOS form of a Linux path: C: and backslashes.
std::string dosForm(const std::string& linuxPath) {
  std::string text = "C:" + linuxPath;
  std::replace(text.begin(), text.end(), '/', '\\');
  return text;
}

class DosSearchTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_.write("SMITH.ML6", "12345");
    dir_.write("jones.ml6", "");
    dir_.write("readme.txt", "r");
    dir_.write(".hidden.ML6", "h");
    dir_.makeDirectory("Labels");
    dir_.write("Labels/x.ML6", "x");
    dos_ = makePosixDos(dir_.path());
  }

  // Every entry a search returns, name to entry; the error of find first.
  int search(const std::string& pattern, uint8_t attributes,
             std::map<std::string, DosDirectoryEntry>& found) {
    found.clear();
    std::unique_ptr<DosSearch> state;
    DosDirectoryEntry entry;
    int error = dos_->findFirst(pattern, attributes, state, entry);
    if (error != 0) {
      EXPECT_EQ(state, nullptr);
      return error;
    }
    EXPECT_NE(state, nullptr);
    do {
      EXPECT_TRUE(found.emplace(entry.name, entry).second) << "listed twice: " << entry.name;
    } while (dos_->findNext(*state, entry) == 0);
    // The end stays the end.
    EXPECT_EQ(dos_->findNext(*state, entry), dos_error::kNoMoreFiles);
    return 0;
  }
  std::set<std::string> names(const std::string& pattern, uint8_t attributes = kAllKinds) {
    std::map<std::string, DosDirectoryEntry> found;
    EXPECT_EQ(search(pattern, attributes, found), 0) << pattern;
    std::set<std::string> result;
    for (const auto& [name, entry] : found) result.insert(name);
    return result;
  }
  DosDirectoryEntry only(const std::string& pattern, uint8_t attributes = kAllKinds) {
    std::map<std::string, DosDirectoryEntry> found;
    EXPECT_EQ(search(pattern, attributes, found), 0) << pattern;
    EXPECT_EQ(found.size(), 1u) << pattern;
    return found.empty() ? DosDirectoryEntry{} : found.begin()->second;
  }

  TempDirectory dir_;
  std::unique_ptr<Dos> dos_;
};

TEST_F(DosSearchTest, PatternsWithDriveAndPath) {
  const std::set<std::string> kEntryFiles = {"SMITH.ML6", "jones.ml6", ".hidden.ML6"};
  const std::string kAbsolute = dosForm(dir_.path());
  EXPECT_EQ(names(kAbsolute + "\\*.ML6"), kEntryFiles);
  EXPECT_EQ(names(dir_.path() + "/*.ml6"), kEntryFiles);  // slashes, no drive
  EXPECT_EQ(names("*.ML6"), kEntryFiles);                 // current directory
  EXPECT_EQ(names("C:*.ML6"), kEntryFiles);               // current directory of C:
  EXPECT_EQ(names(kAbsolute + "\\LABELS\\*.ML6"), std::set<std::string>{"x.ML6"});
  EXPECT_EQ(names("labels/*.*"), (std::set<std::string>{".", "..", "x.ML6"}));
  EXPECT_EQ(names(kAbsolute + "\\LABELS\\\\*.*", 0), std::set<std::string>{"x.ML6"});
  EXPECT_EQ(names("Labels\\..\\README.TXT"), std::set<std::string>{"readme.txt"});
  EXPECT_EQ(names("*.*", 0), (std::set<std::string>{"SMITH.ML6", "jones.ml6", "readme.txt"}));
}

TEST_F(DosSearchTest, ComponentsMatchCaseBlindButExactNamesComeFirst) {
  dir_.makeDirectory("torvenix");
  dir_.write("torvenix/t.txt", "");
  dir_.makeDirectory("Data");
  dir_.write("Data/lower.txt", "");
  dir_.makeDirectory("DATA");
  dir_.write("DATA/upper.txt", "");
  const std::string kAbsolute = dosForm(dir_.path());
  EXPECT_EQ(names(kAbsolute + "\\TORVENIX\\*.*", 0), std::set<std::string>{"t.txt"});
  EXPECT_EQ(names("Data\\*.*", 0), std::set<std::string>{"lower.txt"});
  EXPECT_EQ(names("DATA\\*.*", 0), std::set<std::string>{"upper.txt"});
  EXPECT_EQ(names("data\\*.*", 0).size(), 1u);
  // The upper-case form of the temporary directory's own path works too.
  std::string upper = kAbsolute;
  std::transform(upper.begin(), upper.end(), upper.begin(), ::toupper);
  EXPECT_EQ(names(upper + "\\TORVENIX\\T.TXT", 0), std::set<std::string>{"t.txt"});
}

TEST_F(DosSearchTest, ErrorCodes) {
  struct ErrorCase {
    std::string pattern;
    int error;
  };
  const ErrorCase kCases[] = {
      {"*.XYZ", dos_error::kNoMoreFiles},             // nothing matches: quiet
      {"LABELS\\*.TXT", dos_error::kNoMoreFiles},
      {"NOPE\\*.*", dos_error::kPathNotFound},
      {dosForm(dir_.path()) + "\\NOPE\\DEEPER\\*.*", dos_error::kPathNotFound},
      {"readme.txt\\*.*", dos_error::kPathNotFound},  // a file is no directory
      {"LAB*\\*.*", dos_error::kPathNotFound},        // no wildcards in the path
      {"A:*.*", dos_error::kInvalidDrive},
      {"d:\\LABELS\\*.*", dos_error::kInvalidDrive},
      {"LABELS\\", dos_error::kFileNotFound},          // a directory but no name
  };
  for (const ErrorCase& c : kCases) {
    std::map<std::string, DosDirectoryEntry> found;
    EXPECT_EQ(search(c.pattern, kAllKinds, found), c.error) << c.pattern;
  }
}

TEST_F(DosSearchTest, MissingCurrentDirectoryIsPathNotFound) {
  auto gone = makePosixDos(dir_ / "vanished");
  std::unique_ptr<DosSearch> state;
  DosDirectoryEntry entry;
  EXPECT_EQ(gone->findFirst("*.*", kAllKinds, state, entry), dos_error::kPathNotFound);
}

TEST_F(DosSearchTest, AttributesOfEachKindOfEntry) {
  dir_.write("locked.txt", "");
  ASSERT_EQ(::chmod((dir_ / "locked.txt").c_str(), 0444), 0);
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  ASSERT_EQ(::symlink("nowhere", (dir_ / "dangling").c_str()), 0);
  ASSERT_EQ(::symlink("SMITH.ML6", (dir_ / "link.ML6").c_str()), 0);
  dir_.makeDirectory(".config");

  using namespace dos_attribute;
  struct AttributeCase {
    const char* name;
    uint8_t attribute;
  };
  const AttributeCase kCases[] = {
      {"SMITH.ML6", kArchive},
      {".hidden.ML6", kArchive | kHidden},
      {"locked.txt", kArchive | kReadOnly},
      {"Labels", kDirectory},
      {".config", kDirectory | kHidden},
      {"pipe", kSystem},
      {"dangling", kSystem},
      {"link.ML6", kArchive},  // a link is what it leads to
  };
  for (const AttributeCase& c : kCases) {
    EXPECT_EQ(only(c.name).attribute, c.attribute) << c.name;
  }
  // Hidden, system and directory entries are found only when asked for;
  // read-only and archive ones always.
  EXPECT_EQ(names("*.*", 0),
            (std::set<std::string>{"SMITH.ML6", "jones.ml6", "readme.txt", "locked.txt", "link.ML6"}));
  EXPECT_EQ(names("*.*", kDirectory), (std::set<std::string>{"SMITH.ML6", "jones.ml6", "readme.txt",
                                                             "locked.txt", "link.ML6", "Labels", ".", ".."}));
  EXPECT_EQ(names("p*", kSystem), std::set<std::string>{"pipe"});
  // There are no volume labels: a search for the label alone finds nothing.
  std::map<std::string, DosDirectoryEntry> found;
  EXPECT_EQ(search("*.*", kVolumeLabel, found), dos_error::kNoMoreFiles);
}

TEST_F(DosSearchTest, KindsOnlySearchListsTheSameEntriesWithoutReadOnlyAndDetails) {
  dir_.write("locked.txt", "");
  ASSERT_EQ(::chmod((dir_ / "locked.txt").c_str(), 0444), 0);
  ASSERT_EQ(::symlink("SMITH.ML6", (dir_ / "link.ML6").c_str()), 0);
  ASSERT_EQ(::mkfifo((dir_ / "pipe").c_str(), 0600), 0);
  for (uint8_t attributes : {uint8_t{0}, kAllKinds}) {
    std::map<std::string, DosDirectoryEntry> full;
    ASSERT_EQ(search("*.*", attributes, full), 0);
    std::map<std::string, DosDirectoryEntry> light;
    std::unique_ptr<DosSearch> state;
    DosDirectoryEntry entry;
    ASSERT_EQ(dos_->findFirst("*.*", attributes, state, entry, SearchDetail::kKindsOnly), 0);
    do light.emplace(entry.name, entry);
    while (dos_->findNext(*state, entry) == 0);
    ASSERT_EQ(light.size(), full.size()) << int(attributes);
    for (const auto& [name, fullEntry] : full) {
      ASSERT_TRUE(light.count(name)) << name;
      EXPECT_EQ(light[name].attribute, fullEntry.attribute & ~dos_attribute::kReadOnly) << name;
    }
    // Links and pipes are looked at as with a full search.
    if (attributes == kAllKinds) {
      EXPECT_EQ(light["link.ML6"].size, 5u);
      EXPECT_EQ(light["pipe"].attribute, dos_attribute::kSystem);
    }
  }
}

// A directory that has settled is read once for both passes of a listing;
// every change to it, by another program or by this one, still shows.
TEST_F(DosSearchTest, ListingsOfASettledDirectoryFollowEveryChange) {
  // Time stamps of the last two seconds do not count as settled.
  ::sleep(2);
  const std::set<std::string> first = names("*.ML6");
  EXPECT_EQ(names("*.ML6"), first);
  EXPECT_EQ(names("*.ML6", 0), (std::set<std::string>{"SMITH.ML6", "jones.ml6"}));

  dir_.write("NEW.ML6", "n");  // another program
  std::set<std::string> expected = first;
  expected.insert("NEW.ML6");
  EXPECT_EQ(names("*.ML6"), expected);
  ASSERT_EQ(::unlink((dir_ / "jones.ml6").c_str()), 0);
  expected.erase("jones.ml6");
  EXPECT_EQ(names("*.ML6"), expected);

  ::sleep(2);
  EXPECT_EQ(names("*.ML6"), expected);
  ASSERT_EQ(dos_->replaceFile("OWN.ML6", "o\r\n"), 0);  // this program
  expected.insert("OWN.ML6");
  EXPECT_EQ(names("*.ML6"), expected);
  ASSERT_EQ(dos_->deleteFile("SMITH.ML6"), 0);
  expected.erase("SMITH.ML6");
  EXPECT_EQ(names("*.ML6"), expected);
  // Sizes and dates are looked up afresh even when the names are kept.
  ::sleep(2);
  (void)names("*.ML6");
  dir_.write("NEW.ML6", "longer now");
  EXPECT_EQ(only("NEW.ML6").size, 10u);
}

TEST_F(DosSearchTest, RootListsNoDotEntries) {
  std::set<std::string> root = names("C:\\*.*", dos_attribute::kDirectory);
  EXPECT_EQ(root.count("."), 0u);
  EXPECT_EQ(root.count(".."), 0u);
  EXPECT_EQ(root.count("tmp"), 1u);
}

TEST_F(DosSearchTest, SizeAndTimeStamp) {
  struct tm local{};
  local.tm_year = 91;
  local.tm_mon = 4;
  local.tm_mday = 7;
  local.tm_hour = 13;
  local.tm_min = 45;
  local.tm_sec = 11;
  local.tm_isdst = -1;
  timespec times[2] = {{::mktime(&local), 0}, {::mktime(&local), 0}};
  ASSERT_EQ(::utimensat(AT_FDCWD, (dir_ / "SMITH.ML6").c_str(), times, 0), 0);
  DosDirectoryEntry entry = only("smith.ml6");
  EXPECT_EQ(entry.name, "SMITH.ML6");
  EXPECT_EQ(entry.size, 5u);
  EXPECT_EQ(entry.date, (11 << 9) | (5 << 5) | 7);
  EXPECT_EQ(entry.time, (13 << 11) | (45 << 5) | 5);
  EXPECT_EQ(only("Labels").size, 0u);
}

TEST_F(DosSearchTest, NamesAreShownInCp437) {
  dir_.write("M\xc3\x9cLLER.ML6", "u");         // MÜLLER.ML6 in UTF-8
  dir_.write("\xc5\x81" "AD.ML6", "l");          // Ł has no CP437 code
  dir_.makeDirectory("\xc3\xa9t\xc3\xa9");       // été
  dir_.write("\xc3\xa9t\xc3\xa9/in.txt", "");
  std::set<std::string> listed = names("*.ML6");
  EXPECT_EQ(listed.count("M\x9aLLER.ML6"), 1u);
  EXPECT_EQ(listed.count("?AD.ML6"), 1u);
  // A CP437 path finds the UTF-8 directory, also case-blind (É for é).
  EXPECT_EQ(names("\x82t\x82\\*.TXT"), std::set<std::string>{"in.txt"});
  EXPECT_EQ(names("\x90T\x90\\*.TXT"), std::set<std::string>{"in.txt"});
}

TEST_F(DosSearchTest, CurrentDirectoryIsDriveCAndTheWorkingDirectory) {
  std::string expected = dosForm(dir_.path());  // C:\tmp\tvx-platform-...
  EXPECT_EQ(dos_->currentDirectory(), expected);
  EXPECT_EQ(makePosixDos("/")->currentDirectory(), "C:\\");
  dir_.makeDirectory("\xc3\x9c" "ber");  // Über
  EXPECT_EQ(makePosixDos(dir_ / "\xc3\x9c" "ber/")->currentDirectory(), expected + "\\\x9a" "ber");
  EXPECT_EQ(makePosixDos(dir_ / "Labels/../Labels/.")->currentDirectory(), expected + "\\Labels");
}

TEST_F(DosSearchTest, SearchesAreIndependent) {
  // Two searches over the same directory (the reader's counting and filling
  // passes) see the same entries, even when one is left unfinished.
  std::unique_ptr<DosSearch> first;
  DosDirectoryEntry entry;
  ASSERT_EQ(dos_->findFirst("*.ML6", kAllKinds, first, entry), 0);
  EXPECT_EQ(names("*.ML6").size(), 3u);
  int more = 1;
  while (dos_->findNext(*first, entry) == 0) ++more;
  EXPECT_EQ(more, 3);
}

}  // namespace
}  // namespace tvx
