// Whole print requests of the regular-labels feature on the test machine,
// asserting every byte that reaches the printer.
#include <gtest/gtest.h>

#include "labels/font_table.h"
#include "tests/labels/scenario_fixture.h"

namespace tvx::testing {
namespace {

// Five lines, as many as a one-inch label has fields.
const std::vector<std::string> kAddress = {"Ann Smithee", "12 Elm Street", "Springfield", "IL 62701", "USA"};

using PrintingScenario = RegularLabelsScenario;

// The helpers only queue keys; runFromMainMenu() plays them. The 23 backspaces are 11 printable
// bytes for each of the two resets and 1 for Bold.
TEST_F(PrintingScenario, TwoOneInchLabelsInBoldFromAFreshStart) {
  typeLines(kAddress);
  chooseFonts("b+");
  printLabels("02");
  quit();
  runFromMainMenu();

  // The main menu's reset and the panel's, Bold, then back over the 22
  // printable reset bytes and the "E" of Bold.
  EXPECT_EQ(sent(), printerReset() + printerReset() + bytes({27, 69}) + std::string(23, '\b') +
                        labelBytes(kAddress) + labelBytes(kAddress));
  EXPECT_EQ(data.OneInchLines, kAddress);
}

// The direct switchOff() takes effect before the run, while switchOn() is queued with then() and
// happens after the fonts are chosen. That keeps the menus' resets out of both the bytes and the
// column count.
TEST_F(PrintingScenario, ResetFontSendsItsTwentyTwoBytesAndThirteenBackspaces) {
  machine.printer().switchOff();  // the menus' resets send nothing: the count stays at 1
  typeLines(kAddress);
  chooseFonts("r+");
  machine.then([&] { machine.printer().switchOn(); });
  printLabels("01");
  quit();
  runFromMainMenu();

  EXPECT_EQ(fontTable()[0].bytes.size(), 22u);
  EXPECT_EQ(sent(), fontTable()[0].bytes + std::string(13, '\b') + labelBytes(kAddress));
}

struct FontCase {
  // Also becomes part of the test's name, for which the framework accepts letters, digits and
  // underscores.
  const char* name;
  const char* marking;  // keys in the font list before Enter
  std::string fontBytes;
  int backspaces;  // the printable bytes among them
};

class FontOrderTest : public RegularLabelsScenario, public ::testing::WithParamInterface<FontCase> {};

// Two labels but one set of fonts and backspaces: the first label ends in a line end, so the
// second starts at the margin anyway.
TEST_P(FontOrderTest, FontsGoOutInItemOrderBeforeTheFirstLabel) {
  const FontCase& c = GetParam();
  data.OneInchLines = kAddress;
  machine.printer().switchOff();
  chooseFonts(c.marking);
  machine.then([&] { machine.printer().switchOn(); });
  printLabels("02");
  quit();
  runFromMainMenu();
  EXPECT_EQ(sent(), c.fontBytes + std::string(static_cast<size_t>(c.backspaces), '\b') +
                        labelBytes(kAddress) + labelBytes(kAddress));
}

// Bold has one printable byte, "E", and Underline two, "-" and "1", so either order of marking
// gives the same bytes and 3 backspaces. Reset and LQ give 13 + 2 = 15.
INSTANTIATE_TEST_SUITE_P(
    Markings, FontOrderTest,
    ::testing::Values(FontCase{"UnderlineThenBold", "u+b+", bytes({27, 69, 27, 45, 49}), 3},
                      FontCase{"BoldThenUnderline", "b+u+", bytes({27, 69, 27, 45, 49}), 3},
                      FontCase{"BoldAndDoubleWide", "d+b+", bytes({27, 69, 27, 87, 49}), 3},
                      FontCase{"MarkedThenUnmarked", "b+b-", "", 0}, FontCase{"NothingMarked", "", "", 0},
                      FontCase{"CondensedHasNoPrintableByte", "c+", bytes({15}), 0},
                      FontCase{"ResetLeavesLetterQuality", "l+r+",
                               fontTable()[0].bytes + bytes({27, 120, 49}), 15}),
    [](const ::testing::TestParamInfo<FontCase>& info) { return std::string(info.param.name); });

// The fonts are chosen once and stay marked after the first job.
TEST_F(PrintingScenario, FontsAreSentAgainAtEveryJobOfTheVisit) {
  data.OneInchLines = kAddress;
  machine.printer().switchOff();
  chooseFonts("b+d+");
  machine.then([&] { machine.printer().switchOn(); });
  printLabels("01");
  printLabels("01");
  quit();
  runFromMainMenu();
  const std::string job = bytes({27, 69, 27, 87, 49});
  // The second job starts after a line end but its own font bytes count again.
  EXPECT_EQ(sent(), job + std::string(3, '\b') + labelBytes(kAddress) + job + std::string(3, '\b') +
                        labelBytes(kAddress));
}

// The font bytes go out even when no label follows; the step back to the margin belongs to the
// label and is left out with it.
TEST_F(PrintingScenario, CopiesZeroSendsOnlyTheFontBytes) {
  data.OneInchLines = kAddress;
  machine.printer().switchOff();
  chooseFonts("b+");
  machine.then([&] { machine.printer().switchOn(); });
  printLabels("00");
  quit();
  runFromMainMenu();
  EXPECT_EQ(sent(), bytes({27, 69}));
}

TEST_F(PrintingScenario, OneDigitAnswerShowsTwoDigitsAndPrintsThatMany) {
  data.OneInchLines = kAddress;
  machine.printer().switchOff();
  std::string shown;
  machine.then([&] { machine.printer().switchOn(); });
  machine.type('e');
  machine.typeText("7");
  machine.type(keys::kEnter);
  // Reads the field between the two Enter keys, after the first has taken the answer and before
  // the second starts the printing.
  machine.then([&] { shown = text(18, 48, 2); });
  machine.type(keys::kEnter);
  quit();
  runFromMainMenu();
  EXPECT_EQ(shown, "07");
  std::string expected;
  for (int i = 0; i < 7; ++i) expected += labelBytes(kAddress);
  EXPECT_EQ(sent(), expected);
}

// The answer 'n' selects the lower right position, 'y' the top centre. The 13 line ends already
// bring the printer to the margin, so the two resets need no backspaces.
TEST_F(PrintingScenario, EnvelopeLowerRightStartsThirteenLinesDownAfter45Spaces) {
  data.OneInchLines = {"Ann Smithee", "12 Elm Street", "", "Springfield", "USA"};
  printEnvelope('n');
  quit();
  runFromMainMenu();

  std::string expected = printerReset() + printerReset() + lineEnds(13);
  for (const std::string& line : data.OneInchLines) expected += std::string(45, ' ') + line + "\r\n";
  expected += "\r\n";
  EXPECT_EQ(sent(), expected);
}

// Each line is centred on its own, the empty one too: (80 - 0) / 2 + 1 = 41, so 40 spaces. The 22
// backspaces cover the 11 printable bytes of each reset.
TEST_F(PrintingScenario, EnvelopeTopCentreCentresEveryLineFromTheMargin) {
  data.OneInchLines = {"Ann Smithee", "", "123456789012345678901", "12345678901234567890123",
                       "123456789012345678901234567890"};
  printEnvelope('y');
  quit();
  runFromMainMenu();

  EXPECT_EQ(sent(), printerReset() + printerReset() + std::string(22, '\b') + std::string(35, ' ') +
                        "Ann Smithee\r\n" +  // column 35.5 -> 36
                        std::string(40, ' ') + "\r\n" +             // an empty line: column 41
                        std::string(29, ' ') + "123456789012345678901\r\n" +    // 30.5 -> 30
                        std::string(29, ' ') + "12345678901234567890123\r\n" +  // 29.5 -> 30
                        std::string(25, ' ') + "123456789012345678901234567890\r\n" + "\r\n");
}

TEST_F(PrintingScenario, HalfInchLabelIsNinePrinterLinesPerCopy) {
  const std::vector<std::string> lines = {
      "Dr. Ann Smithee", "Smithee & Partners", "Suite 400", "12 Elm Street",
      "Springfield",     "IL 62701",           "USA",       "Attn: Accounts"};
  machine.type('c');
  typeLines(lines);
  printLabels("02");
  quit();
  runFromMainMenu();

  // Three resets (main menu, start panel, "C" panel); no backspaces: the first
  // line follows them on the same printer line.
  EXPECT_EQ(sent(), printerReset() + printerReset() + printerReset() + labelBytes(lines) + labelBytes(lines));
  EXPECT_EQ(data.HalfInchLines, lines);
  // What was typed on the half-inch panel must not reach the one-inch lines, which keep their five
  // empty fields.
  EXPECT_EQ(data.OneInchLines, std::vector<std::string>(5));
}

TEST_F(PrintingScenario, EnvelopeAfterHalfInchLabelOnlyShowsTheRefusal) {
  data.OneInchLines = kAddress;
  std::vector<std::string> shown;
  machine.type({'c', 'f'});
  // The message has to be read while it stands on the screen, before the queued Enter closes it.
  machine.then([&] {
    for (int row = 15; row <= 19; ++row) shown.push_back(text(row, 13, 50));
  });
  machine.type(keys::kEnter);
  quit();
  runFromMainMenu();

  EXPECT_EQ(sent(), printerReset() + printerReset() + printerReset());
  // Stops here if the queued step did not run, since the lines below index into the list.
  ASSERT_EQ(shown.size(), 5u);
  EXPECT_EQ(shown[0].substr(0, 46), "The one and one-half inch label does not print");
  EXPECT_EQ(shown[1].substr(0, 45), "on envelopes.  Select one inch labels for any");
  EXPECT_EQ(shown[2].substr(0, 26), "type of envelope printing.");
  EXPECT_EQ(shown[4].substr(9, 36), "Press any key to return to the Menu.");
}

TEST_F(PrintingScenario, LinesAreKeptAcrossVisitsAndFontsAreNot) {
  typeLines(kAddress);
  chooseFonts("b+");
  quit();
  runFromMainMenu();
  // Empties the recorded bytes but not the column count, which is why the second visit goes back 4
  // x 11 = 44 columns.
  machine.printer().clearBytes();

  printLabels("01");
  quit();
  runFromMainMenu();
  // No Bold this time; the backspaces answer all four resets of the two
  // visits, since no line end came between them.
  EXPECT_EQ(sent(), printerReset() + printerReset() + std::string(44, '\b') + labelBytes(kAddress));
  EXPECT_EQ(data.OneInchLines, kAddress);
}

// Changing the size sends a reset. The printer is off while 'c' is handled and on while a label
// prints, so only label bytes arrive.
TEST_F(PrintingScenario, EachSizeKeepsItsOwnLines) {
  const std::vector<std::string> half = {"h1", "h2", "h3", "h4", "h5", "h6", "h7", "h8"};
  machine.printer().switchOff();
  typeLines(kAddress);
  machine.type('c');
  typeLines(half);
  machine.type('b');
  machine.then([&] { machine.printer().switchOn(); });
  printLabels("01");
  machine.then([&] { machine.printer().switchOff(); });
  machine.type('c');
  machine.then([&] { machine.printer().switchOn(); });
  printLabels("01");
  quit();
  runFromMainMenu();
  EXPECT_EQ(sent(), labelBytes(kAddress) + labelBytes(half));
}

TEST_F(PrintingScenario, PrinterOnPromptUntilThePrinterIsSwitchedOn) {
  data.OneInchLines = kAddress;
  machine.printer().switchOff();
  std::string prompt;
  machine.type('e');
  machine.then([&] { prompt = text(16, 27, 27); });
  // A key pressed while the printer is off only repeats the prompt; the copies question comes
  // after the queued switch and Enter.
  machine.type('q');  // still off: the prompt comes again
  machine.then([&] { machine.printer().switchOn(); });
  machine.type(keys::kEnter);
  machine.typeText("01");
  machine.type({keys::kEnter, keys::kEnter});
  quit();
  runFromMainMenu();
  EXPECT_EQ(prompt, "Please turn your printer on");
  EXPECT_EQ(sent(), labelBytes(kAddress));
}

TEST_F(PrintingScenario, PrinterThatGoesAwayMidJobIsTold) {
  data.OneInchLines = kAddress;
  std::string box;
  machine.type('e');
  machine.typeText("03");
  machine.type(keys::kEnter);
  // The failure begins after the copies are answered and before the job is confirmed, so the job
  // itself meets it.
  machine.then([&] { machine.printer().failWrites(true); });
  machine.type(keys::kEnter);
  machine.then([&] { box = text(13, 13, 42); });
  // Closes the box before writing works again; the expected bytes show that the job is not
  // resumed.
  machine.type(keys::kSpace);
  machine.then([&] { machine.printer().failWrites(false); });
  quit();
  runFromMainMenu();
  EXPECT_EQ(box, "Printer failed - the job was not finished.");
  // Only the resets before the job reached the printer.
  EXPECT_EQ(sent(), printerReset() + printerReset());
}

struct CancelCase {
  const char* name;
  // Gets the fixture as an argument because the table of cases is built outside the test body.
  std::function<void(RegularLabelsScenario&)> script;
};

class CancelTest : public RegularLabelsScenario, public ::testing::WithParamInterface<CancelCase> {};

// Bold is marked so that a request that went on to print would show up in the bytes. The printer
// is switched on at the end for the cases that switched it off.
TEST_P(CancelTest, AbandonedRequestSendsNothing) {
  data.OneInchLines = kAddress;
  chooseFonts("b+");
  GetParam().script(*this);
  machine.then([&] { machine.printer().switchOn(); });
  quit();
  runFromMainMenu();
  EXPECT_EQ(sent(), printerReset() + printerReset());
}

INSTANTIATE_TEST_SUITE_P(
    WaysBack, CancelTest,
    ::testing::Values(
        CancelCase{"EscAtCopies", [](RegularLabelsScenario& s) { s.machine.type({'e', keys::kEscape}); }},
        CancelCase{"EnterOnEmptyCopies",
                   [](RegularLabelsScenario& s) { s.machine.type({'e', keys::kEnter}); }},
        CancelCase{"EscAtReadyPrompt",
                   [](RegularLabelsScenario& s) { s.machine.type({'e', '2', keys::kEnter, keys::kEscape}); }},
        CancelCase{"EscAtPrinterOnPromptBeforeTheDialogue",
                   [](RegularLabelsScenario& s) {
                     // This step runs after the script has returned. It may hold s by reference
                     // because the fixture outlives the run.
                     s.machine.then([&s] { s.machine.printer().switchOff(); });
                     s.machine.type({'e', keys::kEscape});
                   }},
        CancelCase{"EscAtPrinterOnPromptAfterTheReadyPrompt",
                   [](RegularLabelsScenario& s) {
                     s.machine.type({'e', '2', keys::kEnter});
                     // Here the printer goes off between the ready prompt and its Enter, so the
                     // prompt comes from a second check just before printing.
                     s.machine.then([&s] { s.machine.printer().switchOff(); });
                     s.machine.type({keys::kEnter, keys::kEscape});
                   }},
        CancelCase{"EscAtEnvelopeQuestion",
                   [](RegularLabelsScenario& s) { s.machine.type({'f', keys::kEscape}); }},
        CancelCase{"EscAtEnvelopeReadyPrompt",
                   [](RegularLabelsScenario& s) { s.machine.type({'f', 'y', keys::kEscape}); }}),
    [](const ::testing::TestParamInfo<CancelCase>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace tvx::testing

namespace tvx::testing {
namespace {

// Two lines are filled up to five and none up to eight; the added fields print as empty lines.
TEST_F(RegularLabelsScenario, LineListsOfTheWrongLengthAreKeptToOneLinePerField) {
  data.OneInchLines = {"only", "two"};
  data.HalfInchLines.clear();
  machine.printer().switchOff();
  machine.then([&] { machine.printer().switchOn(); });
  printLabels("01");
  quit();
  runFromMainMenu();
  EXPECT_EQ(sent(), labelBytes({"only", "two", "", "", ""}));
  EXPECT_EQ(data.HalfInchLines.size(), 8u);
}

}  // namespace
}  // namespace tvx::testing
