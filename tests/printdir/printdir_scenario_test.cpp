// The directory printout end to end over real directories: the preview on
// screen, the exact printer bytes, the notices and the disk-error boxes.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "kit/files/directory_reader.h"
#include "platform/posix/posix_services.h"
#include "printdir/directory_printout.h"
#include "tests/support/feature_scenario.h"

namespace tvx::testing {
namespace {

// A directory with a short path, so that its DOS name fits the 24-character
// name field ("C:\tmp\tvxpdXXXXXX").
class ShortDirectory {
 public:
  ShortDirectory() {
    // A writable array, because mkdtemp puts the generated letters in place of the X's.
    char pattern[] = "/tmp/tvxpdXXXXXX";
    if (char* made = ::mkdtemp(pattern)) path_ = made;
  }
  ~ShortDirectory() {
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // do.
    std::error_code ignored;
    std::filesystem::remove_all(path_, ignored);
  }
  const std::string& path() const { return path_; }
  // Makes "C:\tmp\tvxpdAb12Cd" from "/tmp/tvxpdAb12Cd": 18 characters, which leaves room for the
  // trailing backslash some tests add.
  std::string dosName() const {
    std::string name = "C:" + path_;
    for (char& c : name)
      if (c == '/') c = '\\';
    return name;
  }
  // The stream is a temporary, closed at the end of the statement, so the file is complete before
  // the next script step reads the directory.
  void write(const std::string& name) const { std::ofstream(path_ + "/" + name) << "x"; }
  void makeDirectory(const std::string& name) const {
    std::filesystem::create_directories(path_ + "/" + name);
  }

 private:
  std::string path_;
};

// Built from numbers because it holds zero bytes, at which a string made from a plain literal
// would end.
const std::string kDirectoryReset =
    bytes({27, 80, 18, 27, 70, 27, 53, 27, 112, 0, 27, 87, 0, 27, 119, 0, 27, 45, 0});
const std::string kPathNotFound = "DISK ERROR: PATH NOT FOUND Press any key..";
const std::string kNotAvailable = "DISK ERROR: DISK NOT AVAILABLE Press any key..";

std::string field(const std::string& name) { return (name + std::string(14, ' ')).substr(0, 14); }

// Tests queue keys and checks first, then call run(), which plays them against the real feature.
// The reader is built on the machine's DOS services, so those are set before it.
struct DirectoryPrintout : FeatureScenario<> {
  ShortDirectory dir;
  std::unique_ptr<DirectoryReader> reader;

  DirectoryPrintout() {
    // The temporary directory becomes the current one, which is why a test can load "LIST" or
    // "EMPTY" by a relative name.
    machine.setDos(makePosixDos(dir.path()));
    reader = std::make_unique<DirectoryReader>(machine.dos());
  }
  void run() {
    runScript([this] { runDirectoryPrintout(kit, input, printer, *reader); });
  }

  void load(const std::string& name) {
    machine.type('l');
    machine.typeText(name);
    machine.type(keys::kEnter);
  }
  // The ENTER answers the notice that asks for the printer to be ready; tests that stop at the
  // notice type 'p' themselves.
  void print() { machine.type({'p', keys::kEnter}); }
  // Queues the menu's exit key. Inside the fixture this name hides the C library's exit(), so the
  // process does not end.
  void exit() { machine.type('x'); }

  // The names as the directory gives them, in its order, for the pattern.
  std::vector<std::string> listed(const std::string& pattern) {
    // A reader of its own, so that looking up the expected names does not disturb the listing held
    // by the feature under test.
    DirectoryReader own(machine.dos());
    own.readDirectory(pattern, "A");
    // Skips the empty element 0, so the result counts from 0 where the reader counts from 1.
    return std::vector<std::string>(own.names().begin() + 1, own.names().end());
  }
  // The expected bytes between the two resets. The index starts at 0, hence i + 1: the line ends
  // after names[5], names[11] and so on.
  std::string printout(const std::string& directoryName, const std::vector<std::string>& names) {
    std::string out = bytes({15}) + "Directory of: " + directoryName + "\r\n" + bytes({27, 48});
    for (size_t i = 0; i < names.size(); ++i) {
      out += field(names[i]);
      if ((i + 1) % 6 == 0) out += "\r\n";
    }
    return out + bytes({18, 27, 50}) + "\r\n";
  }
  void fill(int count) {
    for (int i = 1; i <= count; ++i) dir.write("FILE" + std::to_string(i) + ".TXT");
  }
};

TEST_F(DirectoryPrintout, OwnResetWithByteZeroAtStartAndAtExit) {
  exit();
  run();
  EXPECT_FALSE(scriptRanOut);
  // The first reset belongs to the start and the second to the exit; nothing comes between them
  // when nothing is printed.
  EXPECT_EQ(sent(), kDirectoryReset + kDirectoryReset);
  machine.printer().clearBytes();
  // The second visit runs with the printer off and must end without sending anything or waiting
  // for it.
  machine.printer().switchOff();
  exit();
  run();
  EXPECT_TRUE(sent().empty());
}

TEST_F(DirectoryPrintout, ThirteenNamesPreviewAndPrint) {
  fill(13);
  const std::string name = dir.dosName();
  load(name);
  machine.then([&] {
    // "Directory of: " is 14 characters, so the width covers the heading and the whole name.
    EXPECT_EQ(text(6, 20, 14 + static_cast<int>(name.size())), "Directory of: " + name);
    const std::vector<std::string> names = listed(name + "\\*.*");
    ASSERT_EQ(names.size(), 13u);
    // Thirteen names at four a line fill rows 7 to 9 and leave names[12] alone on row 10.
    EXPECT_EQ(text(7, 20, 56), field(names[0]) + field(names[1]) + field(names[2]) + field(names[3]));
    EXPECT_EQ(text(10, 20, 14), field(names[12]));
    EXPECT_EQ(attributeAt(machine.screen(), 7, 20), 0x17);
  });
  print();
  expectShown("When printer is ready press ENTER", false);
  exit();
  run();
  EXPECT_FALSE(scriptRanOut);
  // The names are read again after the run; the files have not changed, so the order is expected
  // to be the one printed.
  EXPECT_EQ(sent(), kDirectoryReset + printout(name, listed(name + "\\*.*")) + kDirectoryReset);
}

TEST_F(DirectoryPrintout, TwelveNamesEndWithOneMoreLineFeed) {
  fill(12);
  load(dir.dosName());
  print();
  exit();
  run();
  const std::string expected = printout(dir.dosName(), listed(dir.dosName() + "\\*.*"));
  EXPECT_EQ(sent(), kDirectoryReset + expected + kDirectoryReset);
  // The last seven bytes are the line end after the twelfth name (2), the closing codes (3) and
  // the final line end (2).
  EXPECT_EQ(expected.substr(expected.size() - 7), "\r\n" + bytes({18, 27, 50}) + "\r\n");
}

TEST_F(DirectoryPrintout, SixtyOneFilesShowSixtyAndPrintAll) {
  fill(61);
  load(dir.dosName());
  // Declared outside the step because the step fills it while the script runs and the printout is
  // compared afterwards.
  std::vector<std::string> names;
  machine.then([&] {
    names = listed(dir.dosName() + "\\*.*");
    ASSERT_EQ(names.size(), 61u);
    // Sixty names make 15 rows, from 7 to 21, so row 21 holds names[56] to names[59].
    EXPECT_EQ(text(21, 20, 56), field(names[56]) + field(names[57]) + field(names[58]) + field(names[59]));
    EXPECT_FALSE(shows(names[60] + " "));
    EXPECT_EQ(text(22, 20, 14), std::string(14, '\xC4'));  // the frame line below the panel
  });
  print();
  exit();
  run();
  EXPECT_EQ(sent(), kDirectoryReset + printout(dir.dosName(), names) + kDirectoryReset);
}

TEST_F(DirectoryPrintout, PrintReadsTheDirectoryAfresh) {
  fill(2);
  load(dir.dosName());
  // Written between loading and printing: the preview was made from two files, so a third name on
  // paper shows a fresh read.
  machine.then([&] { dir.write("LATE.TXT"); });
  print();
  exit();
  run();
  const std::vector<std::string> names = listed(dir.dosName() + "\\*.*");
  EXPECT_EQ(names.size(), 3u);
  EXPECT_EQ(sent(), kDirectoryReset + printout(dir.dosName(), names) + kDirectoryReset);
}

TEST_F(DirectoryPrintout, OnlyArchiveEntriesAreListedHiddenFilesIncluded) {
  dir.write("PLAIN.TXT");
  dir.write(".hidden");
  dir.makeDirectory("SUBDIR");
  load(dir.dosName());
  print();
  exit();
  run();
  const std::string out = sent();
  EXPECT_NE(out.find(field("PLAIN.TXT")), std::string::npos);
  EXPECT_NE(out.find(field(".hidden")), std::string::npos);
  EXPECT_EQ(out.find("SUBDIR"), std::string::npos);
}

TEST_F(DirectoryPrintout, RelativeShortAndDoubledBackslashNames) {
  dir.makeDirectory("LIST");
  dir.write("LIST/INSIDE.TXT");
  dir.write("DOSNOTE.TXT");
  dir.write("OTHER.TXT");
  // "DOS" gets "*.*" directly: the entries of the current directory whose
  // names begin with DOS. "LIST" and "LIST\" both list the subdirectory.
  for (const std::string& name : std::vector<std::string>{"DOS", "LIST", "LIST\\", dir.dosName() + "\\"}) {
    // All four names are loaded and printed in one visit, so the expected bytes have one reset at
    // each end and four printouts between.
    load(name);
    print();
  }
  exit();
  run();
  EXPECT_FALSE(scriptRanOut);
  // Each heading repeats the name as it was typed, with its trailing backslash. The last listing
  // is looked up with a single backslash, although the feature's own pattern has two.
  const std::string expected = kDirectoryReset + printout("DOS", {"DOSNOTE.TXT"}) +
                               printout("LIST", {"INSIDE.TXT"}) + printout("LIST\\", {"INSIDE.TXT"}) +
                               printout(dir.dosName() + "\\", listed(dir.dosName() + "\\*.*")) +
                               kDirectoryReset;
  EXPECT_EQ(sent(), expected);
}

TEST_F(DirectoryPrintout, DirectoryNamesAreCaseBlind) {
  dir.write("ONE.TXT");
  std::string name = dir.dosName();
  // The cast matters because toupper is undefined for negative char values.
  for (char& c : name) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  load(name);
  print();
  exit();
  run();
  // The heading keeps the upper-case name, while the file is found in the directory as it is
  // spelled on disk.
  EXPECT_EQ(sent(), kDirectoryReset + printout(name, {"ONE.TXT"}) + kDirectoryReset);
}

TEST_F(DirectoryPrintout, PrintWithoutADirectoryShowsTheNoDirectoryNotice) {
  machine.type('p');
  expectShown("No directory is loaded.");
  expectShown("In MENU-Go to File to load.");
  expectShown("Press RETURN to continue.");
  // A key other than RETURN closes the notice as well.
  machine.type('z');
  expectShown("No directory is loaded.", false);
  load("");  // left empty: still nothing loaded
  machine.type('p');
  expectShown("No directory is loaded.");
  machine.type(keys::kEnter);
  exit();
  run();
  EXPECT_FALSE(scriptRanOut);
  // No heading either: without a loaded name, 'p' never gets as far as the printer.
  EXPECT_EQ(sent(), kDirectoryReset + kDirectoryReset);
}

TEST_F(DirectoryPrintout, EmptyDirectoryShowsTheNoFilesBox) {
  dir.makeDirectory("EMPTY");
  load("EMPTY");
  expectShown("No files were found");
  expectShown("Press any key to continue...");
  machine.type(keys::kSpace);
  expectShown("No files were found", false);
  // The place of the preview's heading stays blank.
  machine.then([&] { EXPECT_EQ(text(6, 20, 14), std::string(14, ' ')); });
  print();
  exit();
  run();
  // An empty directory still counts as loaded, so printing gives a heading with no names.
  EXPECT_EQ(sent(), kDirectoryReset + printout("EMPTY", {}) + kDirectoryReset);
}

TEST_F(DirectoryPrintout, MissingDirectoryGivesPathNotFoundThenNoFilesAndStaysLoaded) {
  load("NOSUCH\\");
  // Loading shows two boxes in turn, the disk error and then the missing files; the script needs a
  // key for each.
  expectShown(kPathNotFound);
  machine.type(keys::kEnter);
  expectShown("No files were found");
  machine.type(keys::kEnter);
  print();  // the name stays loaded: the reading fails again, the heading prints
  expectShown(kPathNotFound);
  machine.type(keys::kEnter);
  exit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), kDirectoryReset + printout("NOSUCH\\", {}) + kDirectoryReset);
}

TEST_F(DirectoryPrintout, OtherDriveIsNotAvailable) {
  load("A:");
  expectShown(kNotAvailable);
  machine.type(keys::kEnter);
  expectShown("No files were found");
  machine.type(keys::kEnter);
  exit();
  run();
  EXPECT_FALSE(scriptRanOut);
}

TEST_F(DirectoryPrintout, EscAtTheNoticeOrThePrinterPromptPrintsNothing) {
  fill(3);
  load(dir.dosName());
  machine.type({'p', keys::kEscape});
  // Switched inside the script so that it happens after the ESC before it; a direct call would act
  // before the visit began.
  machine.then([&] { machine.printer().switchOff(); });
  machine.type('p');
  expectShown("Please turn your printer on");
  machine.type(keys::kEscape);
  expectShown("When printer is ready press ENTER", false);
  machine.then([&] { machine.printer().switchOn(); });
  machine.type('p');
  // Off after the notice: the second check's prompt, left with ESC, also
  // takes the notice away.
  machine.then([&] { machine.printer().switchOff(); });
  machine.type(keys::kEnter);
  expectShown("Please turn your printer on");
  machine.type(keys::kEscape);
  expectShown("When printer is ready press ENTER", false);
  // The printer must be on again before the exit, or the closing reset expected below would not be
  // sent.
  machine.then([&] { machine.printer().switchOn(); });
  exit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), kDirectoryReset + kDirectoryReset);
}

TEST_F(DirectoryPrintout, ExitRestoresTheScreen) {
  // A copy of the cells, so later drawing can't change what the final comparison uses.
  const auto before = machine.screen().cells();
  fill(5);
  machine.then([&] {
    EXPECT_EQ(text(5, 41, 13), "[ DIRECTORY ]");
    EXPECT_EQ(text(6, 5, 8), "[ MENU ]");
  });
  load(dir.dosName());
  print();
  exit();
  run();
  EXPECT_FALSE(scriptRanOut);
  // Compares the whole screen after a visit that opened the preview and the notice, so anything
  // left behind by either shows up.
  EXPECT_EQ(machine.screen().cells(), before);
}

}  // namespace
}  // namespace tvx::testing
