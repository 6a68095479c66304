// DOS names and patterns: case-blind, with the DOS rules for "*.*" and "?",
// and DOS paths taken apart with either separator.
#include <gtest/gtest.h>

#include <ctime>

#include "platform/posix/dos_posix.h"

namespace tvx::dos_posix {
namespace {

// Checks pattern matching, path splitting and time stamp packing with tables whose rows pair an
// input with its expected result, each walked by one test. A separate pattern test guards the
// running time instead of a matching rule. Time stamp rows hold local calendar fields, which
// localTime turns into a time_t before they are packed, so the expected values do not depend on
// the machine's time zone.
struct PatternCase {
  const char* pattern;
  const char* name;
  bool matches;
};

const PatternCase kPatternCases[] = {
    {"*.*", "SMITH.ML6", true},
    {"*.*", "README", true},  // no dot at all
    {"*.*", ".profile", true},
    {"*.*", "archive.tar.gz", true},
    {"*.ML6", "SMITH.ML6", true},
    {"*.ML6", "smith.ml6", true},
    {"*.ML6", "SMITH.ML6.BAK", false},
    {"*.ML6", "SMITHML6", false},
    {"*.ml6", "a.b.ML6", true},
    {"*", "anything.at.all", true},
    {"DOS*.*", "DOSKEY.COM", true},
    {"DOS*.*", "dos", true},
    {"DOS*.*", "XDOS.COM", false},
    {"FOO.*", "FOO", true},
    {"FOO.*", "FOO.BAR", true},
    {"FOO.*", "FOOBAR", false},
    {"A?C", "ABC", true},
    {"A?C", "AC", false},
    {"A?C", "ABBC", false},
    {"A???.ML6", "AB.ML6", true},  // a run of ? may fall short at the dot
    {"A???.ML6", "ABCDE.ML6", false},
    {"FILE??", "FILE1", true},
    {"FILE??", "FILE123", false},
    {"SMITH.ML6", "smith.ml6", true},
    {"SMITH.ML6", "SMITH.ML7", false},
    {"\x9a" "BER.TXT",
     "\x81" "ber.txt", true},  // Ü and ü
    {"M\x99LLER", "M\x94LLER", true},           // Ö and ö
    {"\x81", "U", false},
    {"**.*", "X", true},
    {"*A*B", "XAYAB", true},  // the star takes more after a false start
    {"*A*B", "XAYBA", false},
    {"S*H.ML6", "SMITH.ML6", true},
    {"S*H.ML6", "SMITH.ML", false},
    {"", "", true},
    {"", "A", false},
};

TEST(DosPattern, MatchesAsDosDoesWithoutRegardToCase) {
  for (const PatternCase& c : kPatternCases) {
    EXPECT_EQ(matchesPattern(c.pattern, c.name), c.matches) << c.pattern << " vs " << c.name;
  }
}

TEST(DosPattern, ManyStarsOnALongNameStayQuick) {
  // Would take exponential time without remembering the positions tried.
  std::string name(250, 'a');
  // The name has no b, so every way of sharing its letters among the stars fails, and a matcher
  // that simply backtracks would try them all. No time is measured; a slow matcher shows as a test
  // that does not finish.
  EXPECT_FALSE(matchesPattern("*a*a*a*a*a*a*a*a*a*a*a*b", name));
}

// otherDrive is false for C: and for no drive at all. The name is what follows the last separator
// and may be empty; directories holds the parts before it.
struct PathCase {
  const char* path;
  bool otherDrive;
  bool absolute;
  std::vector<std::string> directories;
  const char* name;
};

// A drive letter alone does not make a path absolute: "C:*.*" is relative, "C:\*.*" is not. A
// doubled separator adds no empty directory, and ".." is kept as a part, not resolved.
const PathCase kPathCases[] = {
    {"C:\\LABELS\\*.ML6", false, true, {"LABELS"}, "*.ML6"},
    {"c:/labels/*.ml6", false, true, {"labels"}, "*.ml6"},
    {"C:\\*.*", false, true, {}, "*.*"},
    {"C:*.*", false, false, {}, "*.*"},
    {"\\TMP\\A\\B", false, true, {"TMP", "A"}, "B"},
    {"/tmp/x/*.*", false, true, {"tmp", "x"}, "*.*"},
    {"LABELS\\*.ML6", false, false, {"LABELS"}, "*.ML6"},
    {"*.ML6", false, false, {}, "*.ML6"},
    {"C:\\DOS\\\\*.*", false, true, {"DOS"}, "*.*"},  // a doubled separator
    {"C:\\DOS\\", false, true, {"DOS"}, ""},
    {"A:*.*", true, false, {}, "*.*"},
    {"d:\\x\\*.*", true, true, {"x"}, "*.*"},
    {"..\\UP.TXT", false, false, {".."}, "UP.TXT"},
};

TEST(DosPath, TakesDriveDirectoriesAndNameApart) {
  for (const PathCase& c : kPathCases) {
    SCOPED_TRACE(c.path);
    DosPath path = parseDosPath(c.path);
    EXPECT_EQ(path.otherDrive, c.otherDrive);
    EXPECT_EQ(path.absolute, c.absolute);
    EXPECT_EQ(path.directories, c.directories);
    EXPECT_EQ(path.name, c.name);
  }
}

time_t localTime(int year, int month, int day, int hour, int minute, int second) {
  struct tm local{};
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value lets mktime work out whether daylight saving time applies. With 0, a summer
  // time would come back an hour off in zones that observe it.
  local.tm_isdst = -1;
  return ::mktime(&local);
}

struct StampCase {
  int year, month, day, hour, minute, second;
  // The date holds years since 1980 from bit 9, the month from bit 5 and the day below; the time
  // holds hours from bit 11, minutes from bit 5 and half the seconds below.
  uint16_t date, time;
};

// 9:05:30 packs to 18432 + 160 + 15 = 18607. Seconds are halved and rounded down, so 59 gives 29.
// Seven bits of year end at 1980 + 127 = 2107, so 2110 is held at the last moment of that year, as
// 1975 is raised to the first of 1980.
const StampCase kStampCases[] = {
    {1991, 5, 7, 9, 5, 30, (11 << 9) | (5 << 5) | 7, (9 << 11) | (5 << 5) | 15},
    {1991, 5, 7, 0, 15, 0, (11 << 9) | (5 << 5) | 7, (0 << 11) | (15 << 5) | 0},
    {2024, 12, 31, 23, 59, 59, (44 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
    {1980, 1, 1, 0, 0, 0, (0 << 9) | (1 << 5) | 1, 0},
    {1975, 6, 15, 12, 0, 0, (0 << 9) | (1 << 5) | 1, 0},  // before DOS time: its first day
    {2110, 6, 15, 12, 0, 0, (127 << 9) | (12 << 5) | 31, (23 << 11) | (59 << 5) | 29},
};

TEST(DosTimeStamp, PacksLocalTimeAsDosDoes) {
  for (const StampCase& c : kStampCases) {
    SCOPED_TRACE(c.year);
    PackedDateTime packed = packDosDateTime(localTime(c.year, c.month, c.day, c.hour, c.minute, c.second));
    EXPECT_EQ(packed.date, c.date);
    EXPECT_EQ(packed.time, c.time);
  }
}

}  // namespace
}  // namespace tvx::dos_posix
