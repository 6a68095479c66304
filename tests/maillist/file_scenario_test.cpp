// Load File, Save File and Delete File end to end over a real directory:
// the exact bytes on disk, the entry in memory and the boxes the user sees.
#include <filesystem>

#include "tests/maillist/mailing_list_fixture.h"

namespace tvx::testing {
namespace {

// Plays scripted visits to the mailing list and compares the directory, the entry and the screen
// with what should result. A test queues keys and `then` steps on the machine, and run() plays
// them in that order. Checks on a moment of the visit therefore sit inside the script, while
// checks on the final state follow run(). A script has to end with quit(), because a wait with no
// key left sets `scriptRanOut`. The directory and `data` outlive a run, so a second run() goes on
// from the first.
const std::vector<std::string> kTricky = {"  Smith, \"Jo\"  ", "\"1\", 2, 3", " ", "", "tail   "};
// Five distinct, non-empty lines put in the entry before a load, so that a line the load leaves
// alone differs from one it fills or empties.
const EntryLines kStale = {"old 1", "old 2", "old 3", "old 4", "old 5"};

using MailingListFiles = MailingListScenario;

TEST_F(MailingListFiles, HandWrittenLinesLoadAndSaveBackByteForByte) {
  const std::string original = entryFile(kTricky);
  dir.write("MIX.ML6", original);
  machine.type({'b', keys::kEnter});  // the one file
  // The form opens at once with the loaded lines; F10 without a change.
  expectShown("F10 - MENU");
  // Quotes and commas are plain text to the form: the nine characters of the second line show as
  // they are, with three blanks filling the twelve cells.
  machine.then([&] { EXPECT_EQ(text(7, 44, 12), "\"1\", 2, 3   "); });
  machine.type(keys::kF10);
  expectEntry({kTricky[0], kTricky[1], kTricky[2], kTricky[3], kTricky[4]});
  // The file is spoiled after the load, so the equal bytes at the end can come only from the save
  // and not from the file as first written.
  machine.then([&] { dir.write("MIX.ML6", "changed\r\n"); });
  // ESC in the name field gives back the loaded name, which is then saved.
  machine.type({'c', keys::kEscape});
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(dir.read("MIX.ML6"), original);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"MIX.ML6"}));
}

TEST_F(MailingListFiles, TypedEntrySavesAsFiveCrLfLines) {
  typeEntry({"Ann Lee", "2 High St, Flat 3", "\"The Yard\"", "Leeds", "LS1 4AB"});
  save("ann");
  quit();
  run();
  EXPECT_EQ(dir.read("ann.ML6"),
            entryFile({"Ann Lee", "2 High St, Flat 3", "\"The Yard\"", "Leeds", "LS1 4AB"}));
}

TEST_F(MailingListFiles, EmptyEntryIsTenBytesAndLoadsAsFiveEmptyLines) {
  save("EMPTY");
  // This has to be a script step: a plain assignment would run before the save and put the stale
  // lines into the file.
  machine.then([&] { data.entry = kStale; });
  machine.type({'b', keys::kEnter, keys::kF10});
  expectEntry({"", "", "", "", ""});
  quit();
  run();
  EXPECT_EQ(dir.read("EMPTY.ML6"), std::string("\r\n\r\n\r\n\r\n\r\n"));
}

TEST_F(MailingListFiles, SevenLinesLoadTheirFirstFive) {
  dir.write("LONG.ML6", entryFile({"1", "2", "3", "4", "5", "6", "7"}));
  data.entry = kStale;
  machine.type({'b', keys::kEnter});
  expectShown(kUnidentified, false);
  machine.type(keys::kF10);
  expectEntry({"1", "2", "3", "4", "5"});
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
}

TEST_F(MailingListFiles, ThreeLinesGiveTwoBoxesAndKeepLinesFourAndFive) {
  dir.write("SHORT.ML6", "x\ny\nz\n");  // Linux line ends
  data.entry = kStale;
  machine.type({'b', keys::kEnter});
  expectShown(kUnidentified);
  machine.type(keys::kSpace);
  expectShown(kUnidentified);
  machine.type(keys::kSpace);
  expectShown(kUnidentified, false);
  expectShown("F10 - MENU");
  machine.type(keys::kF10);
  expectEntry({"x", "y", "z", "old 4", "old 5"});
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
}

TEST_F(MailingListFiles, EmptyNameWritesNothing) {
  typeEntry({"Someone", "", "", "", ""});
  save("");
  machine.type({'c', keys::kEscape});  // ESC on the empty field: nothing either
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_TRUE(dir.names().empty());
}

TEST_F(MailingListFiles, InvalidNamesAreRefusedWithTheBoxAndTouchNothing) {
  dir.makeDirectory("sub");
  dir.makeDirectory("a");
  // The services now stand in "sub", so "../x" would land beside it, where dir.names() below would
  // show it.
  useDirectory(dir / "sub");
  const std::string parentFile = dir / "x.ML6";
  for (const std::string name : {"../x", "a/b", "..\\x"}) {
    save(name);
    // One box for the creation and one for each of the five line writes.
    for (int box = 0; box < 6; ++box) {
      expectShown(kUnidentified);
      machine.type(keys::kEnter);
    }
    expectShown(kUnidentified, false);
  }
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"sub", "a"}));
  EXPECT_TRUE(dir.names("sub").empty());
  EXPECT_TRUE(dir.names("a").empty());
}

// The script holds no answer to a question, so a confirmation would swallow the keys meant for
// leaving the menu.
TEST_F(MailingListFiles, SaveReplacesAnExistingFileWithoutAQuestion) {
  dir.write("SMITH.ML6", "old\r\n");
  typeEntry({"New", "", "", "", ""});
  save("SMITH");
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(dir.read("SMITH.ML6"), entryFile({"New", "", "", "", ""}));
}

TEST_F(MailingListFiles, DefaultNameComesFromLoadAndIsForgottenOnLeaving) {
  dir.write("brown.ml6", entryFile({"B", "", "", "", ""}));
  dir.write("SMITH.ML6", entryFile({"S", "", "", "", ""}));
  machine.type({'b', 's', keys::kF10});  // a letter picks SMITH at once
  machine.type('c');
  // The field offers the loaded name without its extension: five letters and three blanks.
  machine.then([&] { EXPECT_EQ(text(15, 34, 8), "SMITH   "); });
  machine.type(keys::kEscape);
  quit();
  run();
  ASSERT_FALSE(scriptRanOut);
  // The next visit.
  machine.type('c');
  // The same `data` goes into this second run, yet the field is blank: the default name lasts for
  // one visit.
  machine.then([&] { EXPECT_EQ(text(15, 34, 8), "        "); });
  machine.type(keys::kEscape);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
}

TEST_F(MailingListFiles, DeleteAnsweredNOrEscKeepsTheFileAndYDeletesIt) {
  dir.write("ADAMS.ML6", "a\r\n");
  dir.write("BAKER.ML6", "b\r\n");
  machine.type({'d', 'b'});
  expectShown("This file will be deleted from the Mail List");
  expectShown("Do you wish to continue? Y/N");
  machine.type('q');  // not an answer: the question stays
  expectShown("Do you wish to continue? Y/N");
  machine.type('n');
  machine.then([&] { EXPECT_TRUE(dir.exists("BAKER.ML6")); });
  machine.type({'d', 'b', keys::kEscape});
  machine.then([&] { EXPECT_TRUE(dir.exists("BAKER.ML6")); });
  machine.type({'d', keys::kEscape});  // the list itself left with ESC
  machine.type({'d', 'b', 'y'});
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(dir.names(), (std::set<std::string>{"ADAMS.ML6"}));
}

TEST_F(MailingListFiles, DeletingAFileThatVanishedGivesOneBox) {
  dir.write("GONE.ML6", "g\r\n");
  machine.type({'d', keys::kEnter});
  // Runs after the file is chosen and before the "y", so the deletion meets a name that is no
  // longer there.
  machine.then([&] { std::filesystem::remove(dir / "GONE.ML6"); });
  machine.type('y');
  expectShown(kUnidentified);
  machine.type(keys::kEnter);
  expectShown(kUnidentified, false);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
}

TEST_F(MailingListFiles, ListShowsOnlyArchiveEntryFilesSortedWithoutRegardToCase) {
  dir.write("clark.ml6", "");
  dir.write("ADAMS.ML6", "");
  dir.write("Baker.Ml6", "");
  dir.write("NOTES.TXT", "");
  dir.makeDirectory("FOLDER.ML6");  // a directory has no archive bit
  machine.type('b');
  machine.then([&] {
    EXPECT_EQ(text(8, 7, 9), "ADAMS.ML6");
    EXPECT_EQ(text(9, 7, 9), "Baker.Ml6");
    EXPECT_EQ(text(10, 7, 9), "clark.ml6");
    // The blank fourth row shows that NOTES.TXT and FOLDER.ML6 were both left out.
    EXPECT_EQ(text(11, 7, 10), "          ");
  });
  machine.type(keys::kEscape);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
}

TEST_F(MailingListFiles, NoEntryFilesShowTheNoFilesBoxAndChangeNothing) {
  dir.write("NOTES.TXT", "");
  data.entry = kStale;
  // These four operations need an entry file to work on. Without one they stop at the box, and "z"
  // does no more than close it.
  for (int operation : {'b', 'd', 'e', 'f'}) {
    machine.type(operation);
    expectShown("No files were found");
    expectShown("Press any key to continue...");
    machine.type('z');
    expectShown("No files were found", false);
  }
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(data.entry, kStale);
  EXPECT_TRUE(sent().empty());
}

TEST_F(MailingListFiles, VanishedDirectoryGivesPathNotFoundThenNoFiles) {
  dir.makeDirectory("gone");
  useDirectory(dir / "gone");
  // The removal waits for the script, so the services and the reader were already set up on a
  // directory that existed.
  machine.then([&] { std::filesystem::remove(dir / "gone"); });
  machine.type('b');
  expectShown(kPathNotFound);
  machine.type(keys::kEnter);
  expectShown("No files were found");
  machine.type(keys::kEnter);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
}

}  // namespace
}  // namespace tvx::testing
