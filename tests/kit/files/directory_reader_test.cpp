// The directory reader over a DOS of the test's making: which entries the
// attribute letters select, the details table, volume labels, the search
// patterns, and what a failing or changing directory does to the listing.
#include "kit/files/directory_reader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/kit/files/fake_dos.h"

namespace tvx {
namespace {

using testing::dosEntry;
using testing::FakeDos;
using testing::packedDate;
using testing::packedTime;
namespace attr = dos_attribute;

// --- The pieces of a reading ---

struct MaskCase {
  const char* letters;
  int mask;
};

class RequestMaskTest : public ::testing::TestWithParam<MaskCase> {};

// Each known letter stands for one bit, in either case, and a repeated letter adds nothing: "aAa"
// is 32 and not 96. Characters without a meaning are passed over, so "Dz" gives just the 16 of D.
TEST_P(RequestMaskTest, AddsEachDistinctLetterOnce) {
  EXPECT_EQ(requestMask(GetParam().letters), GetParam().mask) << GetParam().letters;
}

// Sums to follow: "AL" is 32 + 128 = 160, "oa" is 64 + 32 = 96 and "rhs" is 1 + 2 + 4 = 7. All
// eight letters fill the byte with 255 in whatever order they come.
INSTANTIATE_TEST_SUITE_P(Letters, RequestMaskTest,
                         ::testing::Values(MaskCase{"", 0}, MaskCase{"A", 32}, MaskCase{"a", 32},
                                           MaskCase{"aAa", 32}, MaskCase{"O", 64}, MaskCase{"L", 128},
                                           MaskCase{"AL", 160}, MaskCase{"oa", 96}, MaskCase{"rhs", 7},
                                           MaskCase{"RHSVDAOL", 255}, MaskCase{"lOADVSHR", 255},
                                           MaskCase{"XYZ*.? 1", 0}, MaskCase{"Dz", 16}));

struct AttributeCase {
  uint8_t dos;
  int entry;
};

class EntryAttributeTest : public ::testing::TestWithParam<AttributeCase> {};

// The two high bits are dropped first. If nothing is left the entry is ordinary and gets 64, a bit
// no DOS attribute can then bring in by itself, so the letter O can select it.
TEST_P(EntryAttributeTest, KeepsSixBitsWithOrdinaryAndLabelRules) {
  EXPECT_EQ(entryAttribute(GetParam().dos), GetParam().entry) << int(GetParam().dos);
}

// 0xA8 loses its high bit and becomes 0x28, label plus archive, which is reduced to the label's 8.
// In 0x29 the read-only bit is set as well, so the label rule does not apply and all of it stays:
// 41.
INSTANTIATE_TEST_SUITE_P(
    Bytes, EntryAttributeTest,
    ::testing::Values(AttributeCase{0x00, 64}, AttributeCase{0xC0, 64},  // no low bits: ordinary
                      AttributeCase{0x20, 32}, AttributeCase{0x21, 33}, AttributeCase{0x22, 34},
                      AttributeCase{0x10, 16}, AttributeCase{0x08, 8},
                      AttributeCase{0x28, 8},   // label with archive bit: a plain label
                      AttributeCase{0xA8, 8},   // the same with a high bit
                      AttributeCase{0x29, 41}, AttributeCase{0x3F, 63}, AttributeCase{0xFF, 63}));

struct ErrorCase {
  int dos;
  int program;
};

class ErrorMappingTest : public ::testing::TestWithParam<ErrorCase> {};

// File not found and path not found both become 76, and an invalid drive becomes 68. Other codes
// pass through unchanged, including 18, which the mapping does not silence; the reading itself
// does that.
TEST_P(ErrorMappingTest, GivesTheProgramsNumbers) {
  EXPECT_EQ(mapDirectoryError(GetParam().dos), GetParam().program) << GetParam().dos;
}

// 0xFFFF and -1 are the same 16-bit word read without and with a sign, so both forms must give 68.
INSTANTIATE_TEST_SUITE_P(Codes, ErrorMappingTest,
                         ::testing::Values(ErrorCase{2, 76}, ErrorCase{3, 76}, ErrorCase{15, 68},
                                           ErrorCase{0xFFFF, 68}, ErrorCase{-1, 68}, ErrorCase{18, 18},
                                           ErrorCase{21, 21}, ErrorCase{5, 5}, ErrorCase{0, 0}));

struct TimeCase {
  int hour;
  int minute;
  int second;
  const char* text;
};

class TimeTextTest : public ::testing::TestWithParam<TimeCase> {};

// Seconds go into the packed value but never show in the text: 23:59:58 is "11:59p", not rounded
// up to midnight.
TEST_P(TimeTextTest, UsesTheTwelveHourClock) {
  const TimeCase& c = GetParam();
  EXPECT_EQ(directoryTimeText(packedTime(c.hour, c.minute, c.second)), c.text);
}

// The cases sit around the two turns of the clock. Hour 0 is shown as 12 with "a", hour 12 stays
// 12 with "p", and from 13 on 12 is subtracted, so 13:45 becomes "01:45p".
INSTANTIATE_TEST_SUITE_P(Times, TimeTextTest,
                         ::testing::Values(TimeCase{0, 15, 0, "12:15a"}, TimeCase{0, 0, 58, "12:00a"},
                                           TimeCase{1, 0, 0, "01:00a"}, TimeCase{9, 5, 30, "09:05a"},
                                           TimeCase{11, 59, 58, "11:59a"}, TimeCase{12, 0, 0, "12:00p"},
                                           TimeCase{12, 30, 0, "12:30p"}, TimeCase{13, 45, 0, "01:45p"},
                                           TimeCase{23, 59, 58, "11:59p"}));

struct DateCase {
  int year;
  int month;
  int day;
  const char* text;
};

class DateTextTest : public ::testing::TestWithParam<DateCase> {};

// Month and day are padded to two digits and the year has all four, so every text is ten
// characters long.
TEST_P(DateTextTest, IsMonthDayYear) {
  const DateCase& c = GetParam();
  EXPECT_EQ(directoryDateText(packedDate(c.year, c.month, c.day)), c.text);
}

// 1980 and 2107 are the ends of what a packed date can hold: its seven year bits count from 1980,
// and 1980 + 127 = 2107.
INSTANTIATE_TEST_SUITE_P(Dates, DateTextTest,
                         ::testing::Values(DateCase{1991, 5, 7, "05-07-1991"},
                                           DateCase{1980, 1, 1, "01-01-1980"},
                                           DateCase{2024, 12, 31, "12-31-2024"},
                                           DateCase{2107, 12, 31, "12-31-2107"}));

// --- Readings ---

class DirectoryReaderTest : public ::testing::Test {
 protected:
  // Listings are stored under this exact text, so a reading finds them only if the reader hands
  // the pattern on unchanged.
  static constexpr const char* kPattern = "C:\\LABELS\\*.*";

  DirectoryReaderTest() {
    reader.setErrorReporter([this](int error) { reported.push_back(error); });
  }

  // Keeps the order of the table, as the scripted DOS delivers its entries in a known one. Element
  // 0 is left out, and a table without any element gives an empty list.
  std::vector<std::string> listed() const {
    const auto& names = reader.names();
    return names.empty() ? std::vector<std::string>{}
                         : std::vector<std::string>(names.begin() + 1, names.end());
  }

  // Must stay above the reader, which is constructed over it.
  FakeDos dos;
  DirectoryReader reader{dos};
  std::vector<int> reported;
};

// A directory with one entry of each kind.
std::vector<DosDirectoryEntry> mixedDirectory() {
  // The kinds overlap on purpose of the letters: IO.SYS is hidden and system but has no archive
  // bit, so A misses it, and CLEARED.TXT is read-only without being ordinary, so O misses it.
  return {
      dosEntry("ARCHIVE.TXT", attr::kArchive, 100),
      dosEntry("PLAIN.TXT", 0, 200),
      dosEntry("READONLY.TXT", attr::kArchive | attr::kReadOnly, 300),
      dosEntry("SUBDIR", attr::kDirectory),
      dosEntry("HIDDEN.TXT", attr::kArchive | attr::kHidden, 400),
      dosEntry("CLEARED.TXT", attr::kReadOnly, 500),  // archive bit clear
      dosEntry("IO.SYS", attr::kSystem | attr::kHidden, 600),
      dosEntry("MYLABELX.YZW", attr::kVolumeLabel),
  };
}

struct SelectionCase {
  const char* letters;
  std::vector<std::string> names;
};

class SelectionTest : public DirectoryReaderTest, public ::testing::WithParamInterface<SelectionCase> {};

// Names are compared as a vector, so both the choice and the order of the search are checked, and
// the returned count has to agree with the stored one.
TEST_P(SelectionTest, ListsTheMatchingEntriesInSearchOrder) {
  dos.setListing(kPattern, mixedDirectory());
  int count = reader.readDirectory(kPattern, GetParam().letters);
  EXPECT_EQ(count, static_cast<int>(GetParam().names.size()));
  EXPECT_EQ(reader.count(), count);
  EXPECT_EQ(listed(), GetParam().names);
  EXPECT_TRUE(reported.empty());
}

// An entry is listed when any of its bits is asked for, so HIDDEN.TXT appears under A and under H.
// Asking for several letters widens the choice and lists nothing twice. L alone selects nothing,
// because no entry carries its 128.
INSTANTIATE_TEST_SUITE_P(
    Letters, SelectionTest,
    ::testing::Values(SelectionCase{"A", {"ARCHIVE.TXT", "READONLY.TXT", "HIDDEN.TXT"}},
                      SelectionCase{"a", {"ARCHIVE.TXT", "READONLY.TXT", "HIDDEN.TXT"}},
                      SelectionCase{"O", {"PLAIN.TXT"}}, SelectionCase{"D", {"SUBDIR"}},
                      SelectionCase{"R", {"READONLY.TXT", "CLEARED.TXT"}},
                      SelectionCase{"H", {"HIDDEN.TXT", "IO.SYS"}}, SelectionCase{"S", {"IO.SYS"}},
                      SelectionCase{"V", {"MYLABELXYZW"}}, SelectionCase{"", {}}, SelectionCase{"L", {}},
                      SelectionCase{"OA", {"ARCHIVE.TXT", "PLAIN.TXT", "READONLY.TXT", "HIDDEN.TXT"}},
                      SelectionCase{"RHSVDAO",
                                    {"ARCHIVE.TXT", "PLAIN.TXT", "READONLY.TXT", "SUBDIR", "HIDDEN.TXT",
                                     "CLEARED.TXT", "IO.SYS", "MYLABELXYZW"}}));

// Entries count from 1. Three matches therefore give tables of four elements, whose first holds no
// name, no date and size 0.
TEST_F(DirectoryReaderTest, ElementZeroStaysEmpty) {
  dos.setListing(kPattern, mixedDirectory());
  ASSERT_EQ(reader.readDirectory(kPattern, "AL"), 3);
  ASSERT_EQ(reader.names().size(), 4u);
  EXPECT_EQ(reader.names()[0], "");
  ASSERT_EQ(reader.details().size(), 4u);
  EXPECT_EQ(reader.details()[0].date, "");
  EXPECT_EQ(reader.details()[0].size, 0);
}

// The details depend on the value of the mask and not on the letter L alone: A is 32 and O is 64,
// which give none, while AL is 160, OA is 96 and OD is 80.
TEST_F(DirectoryReaderTest, DetailsOnlyWhenTheMaskIsAbove64) {
  dos.setListing(kPattern, mixedDirectory());
  struct Case {
    const char* letters;
    bool details;
  };
  for (Case c : {Case{"A", false}, Case{"O", false}, Case{"AL", true}, Case{"OA", true}, Case{"OD", true}}) {
    int count = reader.readDirectory(kPattern, c.letters);
    // Without details the table is wholly empty; with them it has a row for each name and the
    // unused row 0.
    EXPECT_EQ(reader.details().size(), c.details ? size_t(count) + 1 : 0u) << c.letters;
  }
}

// A and D can be decided from the kind of an entry. R needs its real attributes and L shows its
// size and date, so either one asks for full entries in both passes.
TEST_F(DirectoryReaderTest, AsksForFullEntriesOnlyWhenItShowsOrChoosesByThem) {
  dos.setListing(kPattern, mixedDirectory());
  struct Case {
    const char* letters;
    SearchDetail detail;
  };
  for (Case c :
       {Case{"A", SearchDetail::kKindsOnly}, Case{"AD", SearchDetail::kKindsOnly},
        Case{"AL", SearchDetail::kFull}, Case{"R", SearchDetail::kFull}, Case{"aR", SearchDetail::kFull}}) {
    // The scripted DOS keeps a record over all readings, so each case looks only at what was added
    // since this point.
    size_t before = dos.searchDetails().size();
    reader.readDirectory(kPattern, c.letters);
    // Without this check a reading that made no search would pass, as the loop below would have
    // nothing to compare.
    ASSERT_GT(dos.searchDetails().size(), before) << c.letters;
    for (size_t i = before; i < dos.searchDetails().size(); ++i)
      EXPECT_EQ(dos.searchDetails()[i], c.detail) << c.letters;
  }
}

TEST_F(DirectoryReaderTest, DetailsDescribeTheirNames) {
  // The directory in second place is not selected. If details were filed by search position and
  // not by position in the listing, row 2 would show its 1990 date instead of LATE.DOC's.
  dos.setListing(kPattern,
                 {dosEntry("NOON.TXT", attr::kArchive, 4096, packedDate(1991, 5, 7), packedTime(12, 0)),
                  dosEntry("SKIPPED", attr::kDirectory, 0, packedDate(1990, 1, 1), packedTime(1, 1)),
                  dosEntry("LATE.DOC", attr::kArchive | attr::kReadOnly, 0xFFFFFFFFu,
                           packedDate(2001, 11, 23), packedTime(13, 45, 20)),
                  dosEntry("EARLY.BAS", attr::kArchive, 0, packedDate(1980, 1, 1), packedTime(0, 15))});
  ASSERT_EQ(reader.readDirectory(kPattern, "AL"), 3);
  const auto& d = reader.details();
  EXPECT_EQ(listed(), (std::vector<std::string>{"NOON.TXT", "LATE.DOC", "EARLY.BAS"}));
  EXPECT_EQ(d[1].size, 4096);
  EXPECT_EQ(d[1].date, "05-07-1991");
  EXPECT_EQ(d[1].time, "12:00p");
  EXPECT_EQ(d[1].attribute, 32);
  // The largest 32-bit size, 0xFFFFFFFF, would come out as -1 in a signed 32-bit number.
  EXPECT_EQ(d[2].size, 4294967295LL);  // never negative
  EXPECT_EQ(d[2].date, "11-23-2001");
  EXPECT_EQ(d[2].time, "01:45p");
  // 32 for archive plus 1 for read-only.
  EXPECT_EQ(d[2].attribute, 33);
  EXPECT_EQ(d[3].date, "01-01-1980");
  EXPECT_EQ(d[3].time, "12:15a");
}

TEST_F(DirectoryReaderTest, VolumeLabelsLoseTheDotAfterTheEighthCharacter) {
  const std::string root = "C:\\*.*";
  // ARCHLABL.ABC has label and archive bits, which count as a plain label, so it loses its dot.
  // LONGNAME.TXT is label plus hidden, 8 + 2 = 10, and keeps it. SHORT and EIGHTCHR have no dot to
  // lose.
  dos.setListing(root, {dosEntry("MYLABELX.YZW", attr::kVolumeLabel),
                        dosEntry("ARCHLABL.ABC", attr::kVolumeLabel | attr::kArchive),
                        dosEntry("SHORT", attr::kVolumeLabel), dosEntry("EIGHTCHR", attr::kVolumeLabel),
                        dosEntry("LABEL123.X", attr::kVolumeLabel),
                        dosEntry("LONGNAME.TXT", attr::kVolumeLabel | attr::kHidden),  // not a label
                        dosEntry("FILENAME.TXT", attr::kArchive)});
  // V and A make a mask of 8 + 32 = 40. LONGNAME.TXT is still listed, because its label bit
  // matches even though its name is not treated as a label.
  reader.readDirectory("C:\\", "VA");
  EXPECT_EQ(listed(), (std::vector<std::string>{"MYLABELXYZW", "ARCHLABLABC", "SHORT", "EIGHTCHR",
                                                "LABEL123X", "LONGNAME.TXT", "FILENAME.TXT"}));
}

struct PatternCase {
  const char* searchText;
  const char* pattern;
};

class PatternTest : public DirectoryReaderTest, public ::testing::WithParamInterface<PatternCase> {};

TEST_P(PatternTest, CompletesDrivesAndRootsOnly) {
  // The listing is stored under the completed pattern, so a reading that searched for anything
  // else would not find ONE.ML6.
  dos.setListing(GetParam().pattern, {dosEntry("ONE.ML6", attr::kArchive)});
  EXPECT_EQ(reader.readDirectory(GetParam().searchText, "A"), 1);
  // One search counts the entries and a second one fills the table; both have to use the same
  // completed pattern.
  ASSERT_EQ(dos.findFirstCalls(), 2);
  EXPECT_EQ(dos.patterns()[0], GetParam().pattern);
  EXPECT_EQ(dos.patterns()[1], GetParam().pattern);
  // Every kind of entry is asked for; the letters do the choosing.
  EXPECT_EQ(dos.searchAttributes()[0], 0x3F);
  EXPECT_TRUE(reported.empty());
}

// A bare drive or a root gets "*.*" added, after a slash as well as after a backslash. Text that
// already ends in a file pattern goes through untouched, with or without a path.
INSTANTIATE_TEST_SUITE_P(Patterns, PatternTest,
                         ::testing::Values(PatternCase{"A:", "A:*.*"}, PatternCase{"C:\\", "C:\\*.*"},
                                           PatternCase{"C:/", "C:/*.*"},
                                           PatternCase{"C:\\LABELS\\*.ML6", "C:\\LABELS\\*.ML6"},
                                           PatternCase{"*.ML6", "*.ML6"},
                                           PatternCase{"C:\\DOS\\*.*", "C:\\DOS\\*.*"}));

struct FailureCase {
  int dosError;
  // A list and not a single code, so that a case can ask for no report at all.
  std::vector<int> reported;
};

class FirstStepFailureTest : public DirectoryReaderTest, public ::testing::WithParamInterface<FailureCase> {};

// The first step is the start of the counting pass. The reading returns 0 for every code; only the
// report differs.
TEST_P(FirstStepFailureTest, ReportsMappedErrorAndListsNothing) {
  dos.setListing(kPattern, mixedDirectory());
  dos.failAtStep(1, GetParam().dosError);
  EXPECT_EQ(reader.readDirectory(kPattern, "A"), 0);
  EXPECT_EQ(reported, GetParam().reported);
  EXPECT_EQ(reader.count(), 0);
  EXPECT_TRUE(reader.details().empty());
}

// 18 is the DOS code for no more files, an ordinary end of a search. The others are reported once,
// through the same mapping as above: 15 arrives as 68, and 21 and 5 arrive unchanged.
INSTANTIATE_TEST_SUITE_P(Errors, FirstStepFailureTest,
                         ::testing::Values(FailureCase{18, {}},  // an empty search is quiet
                                           FailureCase{2, {76}}, FailureCase{3, {76}}, FailureCase{15, {68}},
                                           FailureCase{0xFFFF, {68}}, FailureCase{21, {21}},
                                           FailureCase{5, {5}}));

// No listing is stored under this pattern, so the error comes from the scripted DOS itself and not
// from a planned failure.
TEST_F(DirectoryReaderTest, UnknownPathIsReportedAsPathNotFound) {
  EXPECT_EQ(reader.readDirectory("C:\\NOWHERE\\*.*", "A"), 0);
  EXPECT_EQ(reported, std::vector<int>{76});
}

TEST_F(DirectoryReaderTest, FailureInEitherPassLeavesNoEntries) {
  dos.setListing(kPattern, mixedDirectory());
  // Eight entries and the step that finds no more make nine steps a pass. The failures below thus
  // fall on steps 3, 10 and 13.
  const int stepsPerPass = static_cast<int>(mixedDirectory().size()) + 1;
  // Third step of the counting pass, first and fourth steps of the filling pass.
  for (int failingStep : {3, stepsPerPass + 1, stepsPerPass + 4}) {
    reported.clear();
    // The failing reading needs an older table to discard; otherwise the empty tables at the end
    // would prove nothing.
    reader.readDirectory(kPattern, "AL");  // a good table from before
    ASSERT_EQ(reader.count(), 3);
    // Step numbers count from this call, not from the start of the test, since the good reading
    // before it has already taken 18 steps.
    dos.failAtStep(failingStep, dos_error::kNotReady);
    EXPECT_EQ(reader.readDirectory(kPattern, "AL"), 0) << failingStep;
    // Exactly one report, whichever pass failed.
    EXPECT_EQ(reported, std::vector<int>{dos_error::kNotReady}) << failingStep;
    EXPECT_EQ(reader.count(), 0);
    // Neither the older names nor those filled in before the failure may remain, and element 0
    // goes too.
    EXPECT_TRUE(reader.names().empty());
    EXPECT_TRUE(reader.details().empty());
  }
}

// This reader never gets a reporter. A failed reading must then still return 0 rather than depend
// on one being set.
TEST_F(DirectoryReaderTest, FailureWithoutReporterIsSilent) {
  DirectoryReader silent{dos};
  dos.failAtStep(1, dos_error::kInvalidDrive);
  EXPECT_EQ(silent.readDirectory("B:", "A"), 0);
}

// The first pass only estimates: the table and the returned count must follow what the second pass
// delivers, whether that is more or less.
TEST_F(DirectoryReaderTest, DirectoryChangedBetweenPassesGivesExactlyTheFilledNames) {
  std::vector<DosDirectoryEntry> two = {dosEntry("ONE", attr::kArchive), dosEntry("TWO", attr::kArchive)};
  std::vector<DosDirectoryEntry> four = two;
  four.push_back(dosEntry("THREE", attr::kArchive));
  four.push_back(dosEntry("FOUR", attr::kArchive));

  // Grown after the counting pass (its 3 steps).
  dos.setListing(kPattern, two);
  // Two entries and the end make three steps, so the listing changes exactly between the passes.
  // The reader has counted 2 and then meets 4.
  dos.afterStep(3, [&] { dos.setListing(kPattern, four); });
  EXPECT_EQ(reader.readDirectory(kPattern, "AL"), 4);
  EXPECT_EQ(listed(), (std::vector<std::string>{"ONE", "TWO", "THREE", "FOUR"}));
  EXPECT_EQ(reader.details().size(), 5u);

  // Shrunk after the counting pass (its 5 steps).
  dos.setListing(kPattern, four);
  // The opposite case: 4 were counted and 2 are delivered, so no blank names or details may be
  // left at the end.
  dos.afterStep(5, [&] { dos.setListing(kPattern, two); });
  EXPECT_EQ(reader.readDirectory(kPattern, "AL"), 2);
  EXPECT_EQ(listed(), (std::vector<std::string>{"ONE", "TWO"}));
  EXPECT_EQ(reader.details().size(), 3u);

  // Emptied: the filling pass ends quietly with nothing.
  dos.afterStep(3, [&] { dos.setListing(kPattern, {}); });
  // The counting pass saw the two entries left from the step before. An empty second pass counts
  // as an empty directory, not as an error.
  EXPECT_EQ(reader.readDirectory(kPattern, "A"), 0);
  EXPECT_TRUE(reported.empty());
}

// The second reading asks for no details, so those of the first must vanish with its names instead
// of staying beside a listing they do not describe.
TEST_F(DirectoryReaderTest, NewReadingReplacesTheTableAndReleaseEmptiesIt) {
  dos.setListing(kPattern, mixedDirectory());
  ASSERT_EQ(reader.readDirectory(kPattern, "AL"), 3);
  ASSERT_EQ(reader.readDirectory(kPattern, "D"), 1);
  EXPECT_EQ(listed(), std::vector<std::string>{"SUBDIR"});
  EXPECT_TRUE(reader.details().empty());
  reader.release();
  EXPECT_EQ(reader.count(), 0);
  // Release takes away element 0 as well, unlike a reading, which keeps it in front of its names.
  EXPECT_TRUE(reader.names().empty());
}

TEST_F(DirectoryReaderTest, CountsBeyondSixteenBitsDoNotWrap) {
  // A signed 16-bit count would turn negative and an unsigned one would come back as 70000 - 65536
  // = 4464.
  constexpr int kEntries = 70000;  // above 32767 and above 65535
  std::vector<DosDirectoryEntry> many;
  many.reserve(kEntries + 1);
  for (int k = 0; k < kEntries; ++k)
    many.push_back(dosEntry("F" + std::to_string(k) + ".ML6", attr::kArchive));
  // An entry the letter A passes over; it adds to the steps but not to the count.
  many.push_back(dosEntry("SUBDIR", attr::kDirectory));
  dos.setListing(kPattern, many);
  ASSERT_EQ(reader.readDirectory(kPattern, "A"), kEntries);
  ASSERT_EQ(reader.names().size(), size_t(kEntries) + 1);
  EXPECT_EQ(reader.names()[1], "F0.ML6");
  // File numbers start at 0 and elements at 1, so element 32768 holds F32767, the first position a
  // signed 16-bit index cannot reach.
  EXPECT_EQ(reader.names()[32768], "F32767.ML6");
  EXPECT_EQ(reader.names()[kEntries], "F69999.ML6");
  // Two passes over the directory, nothing more.
  EXPECT_EQ(dos.findFirstCalls(), 2);
  // Each pass takes 70000 files, the directory and the step that ends the search: 70002, or 140004
  // for both.
  EXPECT_EQ(dos.steps(), 2 * (kEntries + 2));
}

struct DirectoryCase {
  const char* dos;
  const char* shown;
};

class CurrentDirectoryTest : public DirectoryReaderTest,
                             public ::testing::WithParamInterface<DirectoryCase> {};

// A backslash at the end is dropped only when a path stands before it. "C:\" must keep its own,
// because "C:" alone names a drive and not its root.
TEST_P(CurrentDirectoryTest, HasNoBackslashAfterAPath) {
  dos.setCurrentDirectory(GetParam().dos);
  EXPECT_EQ(reader.currentDirectory(), GetParam().shown);
}

INSTANTIATE_TEST_SUITE_P(Directories, CurrentDirectoryTest,
                         ::testing::Values(DirectoryCase{"C:\\", "C:\\"},
                                           DirectoryCase{"C:\\LABELS", "C:\\LABELS"},
                                           DirectoryCase{"C:\\LABELS\\NEW", "C:\\LABELS\\NEW"},
                                           DirectoryCase{"C:\\LABELS\\NEW\\", "C:\\LABELS\\NEW"}));

}  // namespace
}  // namespace tvx
