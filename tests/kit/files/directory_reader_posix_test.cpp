// The directory reader over real directories: what the attribute letters
// list, patterns with a drive and a path, the errors a missing path or
// another drive give, the details of real files, and directories of more
// than 32767 files.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <ctime>
#include <set>
#include <string>
#include <vector>

#include "kit/files/directory_reader.h"
#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "tests/support/temp_directory.h"

namespace tvx {
namespace {

// The DOS form of a Linux path: drive C is the root.
std::string dosPath(const std::string& linuxPath) {
  // Turns each slash into a backslash behind the drive: /tmp/x becomes C:\tmp\x.
  std::string text = "C:";
  for (char c : linuxPath) text += c == '/' ? '\\' : c;
  return text;
}

// Sets the modification time of a file to a local date and time.
void setLocalTime(const std::string& path, int year, int month, int day, int hour, int minute) {
  // The C library counts years from 1900 and months from 0, so May 1991 is stored as 91 and 4.
  std::tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  // A negative value lets mktime work out whether summer time applied on that date. A fixed 0
  // could move a summer file by an hour.
  local.tm_isdst = -1;
  // utimensat takes the access time first and the modification time second; both get the same
  // moment.
  timespec times[2] = {{std::mktime(&local), 0}, {std::mktime(&local), 0}};
  // A failed assertion leaves only this helper. The calling test goes on and then fails on the
  // times as well.
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The order of the members matters: the DOS needs the directory's path and the reader needs the
// DOS, and they are torn down the other way round. The files are written in the constructor's
// body, after all three exist but before any reading.
class PosixDirectoryReaderTest : public ::testing::Test {
 protected:
  PosixDirectoryReaderTest() {
    directory.write("SMITH.ML6", "Ann Smith\r\n");
    directory.write("jones.ml6", "Bob Jones\r\n");
    directory.write(".hidden.ml6", "");
    directory.write("NOTES.TXT", "notes");
    directory.makeDirectory("SUB");
    directory.write("SUB/INNER.ML6", "x");
    // Collecting the codes lets a test tell a search that found nothing from one that failed, as
    // both return 0.
    reader.setErrorReporter([this](int error) { reported.push_back(error); });
  }

  // Drops the unused element 0. After a failure or a release the table has not even that element,
  // so stepping past the first would be out of range. A set is used because a real directory
  // promises no order.
  std::set<std::string> listed() const {
    const auto& names = reader.names();
    return names.empty() ? std::set<std::string>{} : std::set<std::string>(names.begin() + 1, names.end());
  }

  testing::TempDirectory directory;
  std::unique_ptr<Dos> dos = makePosixDos(directory.path());
  DirectoryReader reader{*dos};
  std::vector<int> reported;
};

struct ListingCase {
  const char* pattern;  // below the test directory; "@" stands for its DOS path
  const char* letters;
  std::set<std::string> names;
};

class PosixListingTest : public PosixDirectoryReaderTest,
                         public ::testing::WithParamInterface<ListingCase> {};

// The temporary directory's path is known only at run time, so a case marks its place with "@".
TEST_P(PosixListingTest, ListsWhatTheLettersAsk) {
  std::string pattern = GetParam().pattern;
  if (size_t at = pattern.find('@'); at != std::string::npos)
    pattern.replace(at, 1, dosPath(directory.path()));
  int count = reader.readDirectory(pattern, GetParam().letters);
  // The count is checked beside the names because the set would hide a name listed twice.
  EXPECT_EQ(count, static_cast<int>(GetParam().names.size())) << pattern;
  EXPECT_EQ(listed(), GetParam().names) << pattern;
  EXPECT_TRUE(reported.empty()) << pattern;
}

// Patterns match in either case, in file names and in directory names: "*.ML6" finds jones.ml6 and
// "sub\*.*" opens SUB. A leading dot makes a file hidden, yet its archive bit still lists it under
// A. No match at all gives an empty listing and no error.
INSTANTIATE_TEST_SUITE_P(
    Listings, PosixListingTest,
    ::testing::Values(ListingCase{"*.ML6", "A", {"SMITH.ML6", "jones.ml6", ".hidden.ml6"}},
                      ListingCase{"*.ML6", "a", {"SMITH.ML6", "jones.ml6", ".hidden.ml6"}},
                      ListingCase{"@\\*.ML6", "A", {"SMITH.ML6", "jones.ml6", ".hidden.ml6"}},
                      ListingCase{"@/*.ml6", "A", {"SMITH.ML6", "jones.ml6", ".hidden.ml6"}},
                      ListingCase{"@\\SUB\\*.ML6", "A", {"INNER.ML6"}},
                      ListingCase{"sub\\*.*", "A", {"INNER.ML6"}},
                      ListingCase{"*.*", "A", {"SMITH.ML6", "jones.ml6", ".hidden.ml6", "NOTES.TXT"}},
                      ListingCase{"*.*", "H", {".hidden.ml6"}}, ListingCase{"*.*", "D", {".", "..", "SUB"}},
        // Every regular file carries the archive bit here: none is ordinary.
                      ListingCase{"*.*", "O", {}}, ListingCase{"*.*", "", {}}, ListingCase{"*.*", "L", {}},
                      ListingCase{"*.ZZZ", "A", {}}));

// Tried once with a full path and once relative to the working directory. The codes are cleared in
// each round, so exactly one report per reading is required.
TEST_F(PosixDirectoryReaderTest, MissingPathIsPathNotFound) {
  for (std::string pattern : {dosPath(directory.path()) + "\\NOPE\\*.*", std::string("NOPE\\*.ML6")}) {
    reported.clear();
    EXPECT_EQ(reader.readDirectory(pattern, "A"), 0) << pattern;
    EXPECT_EQ(reported, std::vector<int>{76}) << pattern;
  }
}

// The drive alone decides: 68 comes back whether the pattern stops at the colon, names the root or
// goes on into a directory.
TEST_F(PosixDirectoryReaderTest, OtherDriveIsNotAvailable) {
  for (const char* pattern : {"A:", "D:\\*.*", "B:\\LABELS\\*.ML6"}) {
    reported.clear();
    EXPECT_EQ(reader.readDirectory(pattern, "A"), 0) << pattern;
    EXPECT_EQ(reported, std::vector<int>{68}) << pattern;
  }
}

TEST_F(PosixDirectoryReaderTest, DetailsOfRealFiles) {
  directory.write("MORNING.TXT", std::string(1234, 'x'));
  directory.write("NOON.TXT", "");
  directory.write("AFTER.TXT", "abc");
  // The times are set after the contents, because writing a file would stamp it with the present
  // time.
  setLocalTime(directory / "MORNING.TXT", 1991, 5, 7, 0, 15);
  setLocalTime(directory / "NOON.TXT", 1999, 12, 31, 12, 0);
  setLocalTime(directory / "AFTER.TXT", 2024, 2, 29, 13, 45);

  // Four files match: the three written here and NOTES.TXT from the fixture. The details hold five
  // rows, as row 0 stays unused.
  ASSERT_EQ(reader.readDirectory("*.TXT", "AL"), 4);
  ASSERT_EQ(reader.details().size(), 5u);
  struct Expected {
    const char* name;
    int64_t size;
    const char* date;
    const char* time;
  };
  for (Expected e :
       {Expected{"MORNING.TXT", 1234, "05-07-1991", "12:15a"},
        Expected{"NOON.TXT", 0, "12-31-1999", "12:00p"}, Expected{"AFTER.TXT", 3, "02-29-2024", "01:45p"}}) {
    auto found = std::find(reader.names().begin() + 1, reader.names().end(), e.name);
    ASSERT_NE(found, reader.names().end()) << e.name;
    // Names and details run in parallel, so the position of a name is also the row of its details.
    // The files are looked up by name since their order is not fixed.
    const DirectoryDetails& d = reader.details()[found - reader.names().begin()];
    EXPECT_EQ(d.size, e.size) << e.name;
    EXPECT_EQ(d.date, e.date) << e.name;
    EXPECT_EQ(d.time, e.time) << e.name;
    EXPECT_EQ(d.attribute, 32) << e.name;
  }
}

// The caller's search is opened first and continued after a whole reading with another pattern.
// Had the two shared their position, names would be lost, repeated or taken from the wrong
// pattern.
TEST_F(PosixDirectoryReaderTest, CallersOwnSearchGoesOnUndisturbed) {
  std::unique_ptr<DosSearch> search;
  DosDirectoryEntry entry;
  ASSERT_EQ(dos->findFirst("*.ML6", 0x3F, search, entry), 0);
  // A multiset, so that a name delivered twice fails the comparison.
  std::multiset<std::string> seen = {entry.name};

  ASSERT_EQ(reader.readDirectory("*.*", "A"), 4);

  while (dos->findNext(*search, entry) == 0) seen.insert(entry.name);
  EXPECT_EQ(seen, (std::multiset<std::string>{"SMITH.ML6", "jones.ml6", ".hidden.ml6"}));
}

// The root keeps its backslash, while a deeper path ends without one.
TEST_F(PosixDirectoryReaderTest, CurrentDirectoryIsTheWorkingDirectory) {
  EXPECT_EQ(reader.currentDirectory(), dosPath(directory.path()));
  auto root = makePosixDos("/");
  EXPECT_EQ(DirectoryReader(*root).currentDirectory(), "C:\\");
}

TEST(PosixLargeDirectoryTest, ReadsMoreThan32767Files) {
  testing::TempDirectory directory;
  // Just above 32767, the largest signed 16-bit number. Even numbers become .ML6 and odd ones
  // .TXT, which gives 16500 of each.
  constexpr int kFiles = 33000;
  for (int k = 0; k < kFiles; ++k) {
    std::string name = directory / ("F" + std::to_string(k) + (k % 2 == 0 ? ".ML6" : ".TXT"));
    ::close(::open(name.c_str(), O_WRONLY | O_CREAT, 0644));
  }
  auto dos = makePosixDos(directory.path());
  DirectoryReader reader(*dos);
  EXPECT_EQ(reader.readDirectory("*.*", "A"), kFiles);
  ASSERT_EQ(reader.readDirectory("*.ML6", "AL"), kFiles / 2);
  EXPECT_EQ(reader.details().size(), size_t(kFiles / 2) + 1);
  std::set<std::string> names(reader.names().begin() + 1, reader.names().end());
  // The set has as many members as the count only if no name was repeated.
  EXPECT_EQ(names.size(), size_t(kFiles / 2));
  // 32766 is even, so this name is an .ML6 file, and it lies right at the 16-bit limit.
  EXPECT_TRUE(names.count("F32766.ML6"));
}

}  // namespace
}  // namespace tvx
