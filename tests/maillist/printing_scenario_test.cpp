// Printing the mailing list end to end: which labels, in which order, with
// which bytes, and what stops a run.
#include <filesystem>

#include "tests/maillist/mailing_list_fixture.h"

namespace tvx::testing {
namespace {

using MailingListPrinting = MailingListScenario;

struct Person {
  std::string file;
  std::vector<std::string> lines;
};

// Sorted without regard to case: ADAMS, baker, Clark, DAVIS.
const std::vector<Person> kPeople = {
    {"DAVIS.ML6", {"Dee Davis", "4 Dale Rd", "", "Derby", "DE1"}},
    {"baker.ml6", {"Bo Baker", "2 Bank St", "Flat 2", "Bath", "BA1"}},
    {"ADAMS.ML6", {"Al Adams", "1 Ash Way", "", "Ayr", "KA7"}},
    {"Clark.ML6", {"Cy Clark", "3 Cove", "", "Crewe", "CW1"}},
};
const Person& person(const std::string& file) {
  for (const Person& p : kPeople)
    if (p.file == file) return p;
  throw std::logic_error("no such person");
}

struct WithPeople : MailingListPrinting {
  void SetUp() override {
    MailingListPrinting::SetUp();
    for (const Person& p : kPeople) dir.write(p.file, entryFile(p.lines));
  }
  std::string labels(std::initializer_list<const char*> files) {
    std::string out;
    for (const char* file : files) out += labelBytes(person(file).lines);
    return out;
  }
  // ENTER at the positioning notice, with `labels` quiet looks for a key
  // between the labels that follow.
  void startPrinting(int labels) {
    machine.then([this, labels] { machine.quietPolls(labels); });
    machine.type(keys::kEnter);
  }
};

TEST_F(WithPeople, MailListPrintsEveryEntryInListOrder) {
  typeEntry({"unsaved", "", "", "", ""});
  machine.type('f');
  expectShown("Position labels for printing");
  expectShown("When printer is ready press ENTER");
  expectShown("To cancel printing press ESC");
  startPrinting(4);
  // The current entry is the last entry printed; the form shows it.
  machine.type('a');
  machine.then([&] { EXPECT_EQ(text(6, 44, 8), "Dee Davi"); });
  machine.type(keys::kF10);
  expectEntry({"Dee Davis", "4 Dale Rd", "", "Derby", "DE1"});
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), labels({"ADAMS.ML6", "baker.ml6", "Clark.ML6", "DAVIS.ML6"}));
}

TEST_F(WithPeople, MarkedEntriesPrintInListOrderWhateverTheOrderOfMarking) {
  machine.type('e');
  expectShown("to enter marked selections for printing.");
  machine.then([&] {
    EXPECT_EQ(text(19, 37, 2), "\x19\x18");
    EXPECT_EQ(attributeAt(machine.screen(), 19, 37), 0x74);
    EXPECT_EQ(text(22, 36, 3), "ESC");
  });
  // DAVIS first, then baker: a letter moves the bar, "+" marks.
  machine.typeText("d+b+");
  machine.type(keys::kEnter);
  startPrinting(2);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), labels({"baker.ml6", "DAVIS.ML6"}));
}

TEST_F(WithPeople, NothingMarkedShowsTheNoticeAndPrintsNothing) {
  data.entry = {"kept", "", "", "", ""};
  machine.type({'e', keys::kEnter});
  expectShown("Position labels for printing");
  machine.type(keys::kEnter);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_TRUE(sent().empty());
  EXPECT_EQ(data.entry[0], "kept");
}

TEST_F(WithPeople, EscInTheMarkingListOrAtTheNoticePrintsNothing) {
  machine.type({'e', '+', keys::kEscape});
  machine.type({'e', '+', keys::kEnter, keys::kEscape});
  expectShown("Position labels for printing", false);
  machine.type({'f', keys::kEscape});
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_TRUE(sent().empty());
}

TEST_F(WithPeople, EscDuringPrintingStopsBeforeTheNextLabel) {
  machine.type('f');
  startPrinting(2);      // two labels go out
  machine.type(keys::kEscape);  // seen before the third
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), labels({"ADAMS.ML6", "baker.ml6"}));
  EXPECT_EQ(data.entry[0], "Bo Baker");
}

TEST_F(WithPeople, OtherKeysDuringPrintingAreDropped) {
  machine.type('f');
  startPrinting(1);
  machine.then([&] { machine.quietPolls(2); });  // for the last two labels
  // Taken before the second label and dropped: at the menu it would start
  // "E. Print Mark List".
  machine.type('e');
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), labels({"ADAMS.ML6", "baker.ml6", "Clark.ML6", "DAVIS.ML6"}));
}

TEST_F(WithPeople, PrinterOffShowsThePromptWhichCanBeLeftOrAnswered) {
  machine.printer().switchOff();
  machine.type('f');
  expectShown("Please turn your printer on");
  machine.type(keys::kEscape);
  expectShown("Position labels for printing", false);
  machine.type('f');
  machine.type('z');  // still off: the prompt comes back
  expectShown("Please turn your printer on");
  machine.then([&] { machine.printer().switchOn(); });
  machine.type(keys::kEnter);
  expectShown("Position labels for printing");
  // Off again before the labels: ESC at the second check prints nothing.
  machine.then([&] { machine.printer().switchOff(); });
  machine.type(keys::kEnter);
  expectShown("Please turn your printer on");
  machine.type(keys::kEscape);
  expectShown("Position labels for printing", false);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_TRUE(sent().empty());
}

TEST_F(WithPeople, AnEntryThatCannotBeReadStillGivesALabelFromTheCurrentEntry) {
  machine.type('f');
  machine.then([&] { std::filesystem::remove(dir / "baker.ml6"); });
  startPrinting(2);
  // One box for the opening, five for the reads.
  for (int box = 0; box < 6; ++box) {
    expectShown(kUnidentified);
    if (box == 5) machine.then([&] { machine.quietPolls(2); });  // for the last two labels
    machine.type(keys::kSpace);
  }
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), labels({"ADAMS.ML6", "ADAMS.ML6", "Clark.ML6", "DAVIS.ML6"}));
}

TEST_F(WithPeople, PrinterFailureIsReportedAndPrintingGoesOn) {
  machine.type('f');
  machine.then([&] { machine.printer().failWrites(true); });
  startPrinting(1);
  expectShown("Printer failed - the job was not finished.");
  machine.then([&] { machine.printer().failWrites(false); });
  machine.then([&] { machine.quietPolls(3); });
  machine.type(keys::kEnter);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), labels({"baker.ml6", "Clark.ML6", "DAVIS.ML6"}));
}

TEST_F(WithPeople, EscAnsweringAPrinterFailureStopsTheRun) {
  machine.type('f');
  machine.then([&] { machine.printer().failWrites(true); });
  startPrinting(1);
  expectShown("Printer failed - the job was not finished.");
  machine.type(keys::kEscape);
  machine.then([&] { machine.printer().failWrites(false); });
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_TRUE(sent().empty());
}

TEST_F(WithPeople, QuitRestoresTheScreenAndTheEntrySurvivesTheVisit) {
  const auto before = machine.screen().cells();
  typeEntry({"Kept Person", "", "", "", ""});
  quit();
  run();
  ASSERT_FALSE(scriptRanOut);
  EXPECT_EQ(machine.screen().cells(), before);
  machine.type('a');
  machine.then([&] { EXPECT_EQ(text(6, 44, 11), "Kept Person"); });
  machine.type(keys::kF10);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(machine.screen().cells(), before);
}

TEST_F(WithPeople, PanelMenuAndHintTexts) {
  machine.then([&] {
    // "Mailing List #1 " starts on the blank after the colon.
    EXPECT_EQ(text(5, 39, 29), "[ LIST OPEN:Mailing List #1 ]");
    EXPECT_EQ(text(5, 6, 18), "[ MAIL LIST MENU ]");
    EXPECT_EQ(text(13, 47, 23), " == One inch Labels == ");
    EXPECT_EQ(text(21, 17, 44), "Enter or Edit Name and Address information  ");
  });
  machine.type(keys::kDown);  // the bar skips the separator
  machine.then([&] { EXPECT_EQ(text(21, 17, 37), "Load a Mailing List file for editing."); });
  machine.type({keys::kUp, keys::kEscape});  // ESC acts on the row under the bar
  expectShown("F10 - MENU");
  machine.type(keys::kF10);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
}

}  // namespace
}  // namespace tvx::testing
