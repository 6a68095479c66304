// The return-address feature end to end: keys in, exact printer bytes and
// screen cells out.
#include <gtest/gtest.h>

#include "borders/border_catalogue.h"
#include "tests/retlabels/scenario_fixture.h"

namespace tvx::testing {
namespace {

// Odd (15), even (12) and empty lines.
const std::vector<std::string> kLines = {"Margaret Walker", "14 Elm Grove", ""};
// The centring is half of the free space in 24 columns, with halves going to the even number: (24
// - 15) / 2 = 4.5 gives 4, (24 - 12) / 2 gives 6. An empty line still gets its 12 spaces.
const std::vector<Line> kCentred = {{"Margaret Walker", 4}, {"14 Elm Grove", 6}, {"", 12}};

using ReturnAddressLabels = ReturnAddressScenario;

TEST_F(ReturnAddressLabels, OneLabelNinePin) {
  answerFamily('a');
  typeLines(kLines);
  printLabels("1");
  quit();
  run();
  // Two across means that each line is printed twice, the second copy starting 28 columns after
  // the first: 4 spaces, the 15 letters of "Margaret Walker", 13 spaces, the 15 letters again.
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kNinePin, kDefaultBorderNumber, 2)));
}

TEST_F(ReturnAddressLabels, OneLabelTwentyFourPinWithATwentyFourPinBorder) {
  answerFamily('b');
  typeLines(kLines);
  chooseBorder("Rope", BorderList::kTwentyFourPin);
  printLabels("1");
  quit();
  run();
  // This kTwentyFourPin is the pair of feeds, 3 and 9, that follows from answering 'b';
  // BorderList::kTwentyFourPin above is the menu list the border is picked from. The two are
  // independent of each other.
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kTwentyFourPin, 9, 2)));
}

TEST_F(ReturnAddressLabels, EveryOddLengthCentresToEven) {
  answerFamily('A');
  typeLines({"abc", "abcdefghijklmnopq", "abcdefghijklmnopqrstuvw"});
  printLabels("1");
  quit();
  run();
  // The free halves are 10.5, 3.5 and 0.5, which must become 10, 4 and 0. Cutting off the fraction
  // would give 3 for the second line, and rounding halves up would give 11 and 1 for the others.
  EXPECT_EQ(sent(), job(labelBytes({{"abc", 10}, {"abcdefghijklmnopq", 4}, {"abcdefghijklmnopqrstuvw", 0}},
                                   kNinePin, kDefaultBorderNumber, 2)));
}

TEST_F(ReturnAddressLabels, CopiesRepeatTheLabel) {
  answerFamily('a');
  typeLines(kLines);
  printLabels("3");
  quit();
  run();
  const std::string label = labelBytes(kCentred, kNinePin, kDefaultBorderNumber, 2);
  // The spacing commands open and close the job once, around all three labels, not around each
  // label.
  EXPECT_EQ(sent(), job(label + label + label));
}

TEST_F(ReturnAddressLabels, NoCopiesSendOnlyTheSpacings) {
  answerFamily('a');
  typeLines(kLines);
  printLabels("0");
  quit();
  run();
  // The same as job(""): a count of 0 is a valid answer, so the line spacing is set and set back
  // with no label between.
  EXPECT_EQ(sent(), bytes({27, 48, 27, 50}));
}

TEST_F(ReturnAddressLabels, AbandonedPrintsSendNothing) {
  answerFamily('a');
  typeLines(kLines);
  machine.type({'d', keys::kEnter});                       // empty copies answer
  machine.type({'d', '2', keys::kEnter, keys::kEscape});   // ESC when ready
  machine.type({'e', keys::kEscape});                      // ESC at the top-centre question
  machine.type({'e', 'n', keys::kEscape});                 // ESC when ready
  quit();
  run();
  // Not even the spacing commands go out, unlike a print with 0 copies: each of these scripts
  // leaves before the job is opened.
  EXPECT_EQ(sent(), "");
}

TEST_F(ReturnAddressLabels, EnvelopeAtTheLeftMargin) {
  answerFamily('a');
  typeLines(kLines);
  printEnvelope('n');
  quit();
  run();
  // With 1 across, labelBytes leaves out the second copy of each line and the spaces before it.
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kNinePin, kDefaultBorderNumber, 1)));
}

TEST_F(ReturnAddressLabels, EnvelopeAtTheTopCentre) {
  answerFamily('a');
  typeLines(kLines);
  printEnvelope('y');
  quit();
  run();
  const std::string expected = job(labelBytes(kCentred, kNinePin, kDefaultBorderNumber, 1, 34, 58));
  // The searches below spell their bytes out by hand, so they also catch a mistake in the helper
  // that built the expected job. In the strip, 27 76 starts graphics and 175 0 is the column
  // count, low byte first: 175 + 0 * 256.
  EXPECT_EQ(sent(), expected);
  // 34 spaces before each strip, 58 and the centring before each line.
  EXPECT_NE(sent().find(std::string(34, ' ') + bytes({27, 76, 175, 0})), std::string::npos);
  EXPECT_NE(sent().find(bytes({27, 48}) + std::string(58 + 4, ' ') + "Margaret Walker\r\n"),
            std::string::npos);
  EXPECT_NE(sent().find("\n" + std::string(58 + 6, ' ') + "14 Elm Grove\r\n"), std::string::npos);
}

TEST_F(ReturnAddressLabels, LabelsAfterATopCentreEnvelopeStartAtTheLeftMargin) {
  answerFamily('a');
  typeLines(kLines);
  printEnvelope('y');
  printLabels("1");
  quit();
  run();
  // The second job has no 34 or 58 columns in front, so the envelope's position must not stay
  // behind in state that the labels use. Border 4 is the default, as none was chosen.
  EXPECT_EQ(sent(),
            job(labelBytes(kCentred, kNinePin, 4, 1, 34, 58)) + job(labelBytes(kCentred, kNinePin, 4, 2)));
}

TEST_F(ReturnAddressLabels, CustomBeforeTheEditorPrintsBlankStrips) {
  answerFamily('a');
  typeLines(kLines);
  chooseBorder("Custom");
  machine.then([&] {
    EXPECT_EQ(text(11, 39, 7), "BORDER:");
    EXPECT_EQ(text(12, 39, 12), "   Custom   ");  // centred in window 7
  });
  printLabels("1");
  quit();
  run();
  // Leaving out the last argument of labelBytes stands for 25 columns of zero, which is what unset
  // custom columns must print as.
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kNinePin, kCustomBorderNumber, 2)));
}

TEST_F(ReturnAddressLabels, CustomPrintsTheEditorsColumns) {
  std::array<int, 25> columns{};
  // The values run from 0 to 240 in tens: all different, so a swapped or skipped column shows up,
  // and all within one byte. The border state takes them as text, the expected strip as numbers.
  for (int c = 0; c < 25; ++c) {
    columns[c] = c * 10;
    borders.CustomBorderColumns[c] = std::to_string(columns[c]);
  }
  answerFamily('a');
  typeLines(kLines);
  chooseBorder("Custom");
  printLabels("1");
  quit();
  run();
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kNinePin, kCustomBorderNumber, 2, 0, 0, columns)));
}

TEST_F(ReturnAddressLabels, EscInAListKeepsTheEarlierBorder) {
  answerFamily('a');
  typeLines(kLines);
  chooseBorder("Sine Wave", BorderList::kTwentyFourPin);
  // Down moves the bar off its entry before ESC, so the test would fail if moving the bar alone
  // already changed the border.
  machine.type({'b', keys::kDown, keys::kEscape});
  machine.then([&] { EXPECT_EQ(text(12, 39, 12), " Sine Wave  "); });
  printLabels("1");
  quit();
  run();
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kNinePin, 7, 2)));
}

// Leaving the printer question with ESC would mean ESC A 0 and labels a
// quarter inch short; the question comes back when printing is asked for.
TEST_F(ReturnAddressLabels, EscAtThePrinterQuestionAsksAgainBeforePrinting) {
  answerFamily(keys::kEscape);
  typeLines(kLines);
  machine.type({'d', keys::kEscape});  // asked again, ESC again: nothing printed
  machine.type({'d', 'b'});            // asked again, answered
  // Typed out by hand because printLabels would begin with another 'd', and the menu has already
  // been given one.
  machine.typeText("1");
  machine.type({keys::kEnter, keys::kEnter});
  printLabels("1");                    // no question now
  quit();
  run();
  const std::string label = labelBytes(kCentred, kTwentyFourPin, kDefaultBorderNumber, 2);
  // Two jobs, each with its own spacing commands, because the labels were asked for twice; the
  // visit that ended in ESC adds nothing.
  EXPECT_EQ(sent(), job(label) + job(label));
}

TEST_F(ReturnAddressLabels, ShowsThePrinterQuestion) {
  machine.then([&] {
    EXPECT_EQ(text(8, 33, 15), "-- IMPORTANT --");
    EXPECT_EQ(text(9, 15, 51), "Please indicate which printer you are using. If you");
    EXPECT_EQ(text(12, 30, 17), "A - 9-pin Printer");
    EXPECT_EQ(text(14, 30, 18), "B - 24-pin Printer");
    EXPECT_EQ(text(16, 23, 34), "Select highlighted letter - A or B");
  });
  // The callback above runs while the question waits for this key, the one below once the menu
  // waits for its own.
  answerFamily('a');
  machine.then([&] {
    EXPECT_EQ(text(6, 43, 24), "[ Return Address label ]");
    EXPECT_EQ(text(12, 39, 10), "Box-in-Box");
    EXPECT_EQ(text(6, 13, 8), "[ MENU ]");
    EXPECT_EQ(text(7, 6, 18), "A. Make/Edit Label");
    EXPECT_EQ(text(20, 18, 36), "Enter or Edit name and address data.");
  });
  quit();
  run();
}

TEST_F(ReturnAddressLabels, LinesSurviveASecondVisitAndTheBorderStartsAgain) {
  answerFamily('a');
  typeLines(kLines);
  chooseBorder("Single Line");
  quit();
  run();
  EXPECT_EQ(data.ReturnAddressLines[0], "Margaret Walker");

  // The second visit uses the same data and borders objects but types no lines, so the name and
  // address in the printed label can only come from the first visit.
  machine.then([&] { EXPECT_EQ(text(16, 23, 34), "Select highlighted letter - A or B"); });
  answerFamily('b');
  machine.then([&] { EXPECT_EQ(text(12, 39, 10), "Box-in-Box"); });
  printLabels("1");
  quit();
  run();
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kTwentyFourPin, kDefaultBorderNumber, 2)));
}

TEST_F(ReturnAddressLabels, QuitGivesTheScreenBack) {
  machine.screen().clear(0x1E);
  // One cell that differs from the rest makes the background uneven, so a feature that merely
  // cleared the screen on leaving would not pass.
  machine.screen().setCell(10, 10, {'Q', 0x4F});
  const auto before = machine.screen().cells();
  answerFamily('a');
  typeLines(kLines);
  chooseBorder("Chevron");
  printLabels("1");
  printEnvelope('y');
  quit();
  run();
  EXPECT_EQ(machine.screen().cells(), before);
  // FREEWIND must be true for each number from 1 to 25, so a window left open by any step of the
  // script is named in the failure.
  for (int w = 1; w <= 25; ++w) EXPECT_TRUE(kit.FREEWIND(w)) << "window " << w;
  EXPECT_FALSE(kit.messageLineOpen());
}

TEST_F(ReturnAddressLabels, PrinterOffPromptsAndEscPrintsNothing) {
  machine.printer().switchOff();
  answerFamily('a');
  typeLines(kLines);
  machine.type('d');
  machine.then([&] { EXPECT_EQ(text(16, 27, 27), "Please turn your printer on"); });
  machine.type(keys::kEscape);
  // Runs after ESC has closed the prompt. The copies answer was not reached in the first attempt,
  // so printLabels starts again from the menu.
  machine.then([&] { machine.printer().switchOn(); });
  printLabels("1");
  quit();
  run();
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kNinePin, kDefaultBorderNumber, 2)));
}

TEST_F(ReturnAddressLabels, PrinterSwitchedOffBeforeEnterIsCaughtBySecondTest) {
  answerFamily('a');
  typeLines(kLines);
  machine.type('d');
  machine.typeText("1");
  machine.type(keys::kEnter);
  // The printer was ready when 'd' was pressed and goes off only after the copies answer, so the
  // first test passes and the one after the last Enter has to catch it.
  machine.then([&] { machine.printer().switchOff(); });
  machine.type(keys::kEnter);  // when ready: the printer is off
  machine.then([&] {
    EXPECT_EQ(text(16, 27, 27), "Please turn your printer on");
    EXPECT_EQ(sent(), "");
    machine.printer().switchOn();
  });
  // Answers the prompt. The job then goes out with the copies already given; they are not asked
  // for again.
  machine.type(keys::kEnter);
  quit();
  run();
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kNinePin, kDefaultBorderNumber, 2)));
}

// The printer goes away during the job: the rest is dropped, the user is
// told, and the feature carries on with nothing left on the screen.
TEST_F(ReturnAddressLabels, PrinterFailureIsReportedAndLeavesNoWindow) {
  const auto before = machine.screen().cells();
  answerFamily('a');
  typeLines(kLines);
  machine.type('d');
  machine.typeText("50");
  machine.type(keys::kEnter);
  // Failing starts after the copies answer and before the Enter that begins the job, so none of
  // its bytes arrive. That is why the final comparison holds only the later label.
  machine.then([&] { machine.printer().failWrites(true); });
  machine.type(keys::kEnter);
  machine.then([&] {
    bool shown = false;
    for (int row = 1; row <= 25; ++row)
      shown = shown ||
              text(row, 1, 80).find("Printer failed - the job was not finished.") != std::string::npos;
    EXPECT_TRUE(shown);
  });
  machine.type(keys::kEnter);  // closes the report
  machine.then([&] {
    machine.printer().failWrites(false);
    EXPECT_EQ(text(7, 6, 18), "A. Make/Edit Label");  // back in the menu
  });
  printLabels("1");
  quit();
  run();
  // A clean second job also shows that the failure was used up by its report and does not stop the
  // next print.
  EXPECT_EQ(sent(), job(labelBytes(kCentred, kNinePin, kDefaultBorderNumber, 2)));
  EXPECT_EQ(machine.screen().cells(), before);
  for (int w = 1; w <= 25; ++w) EXPECT_TRUE(kit.FREEWIND(w)) << "window " << w;
}

}  // namespace
}  // namespace tvx::testing
