// The feature's screens on the test machine: its windows come and go in
// stack order, the font list, the messages, and the main screen left as it
// was found.
#include <gtest/gtest.h>

#include <functional>

#include "tests/labels/scenario_fixture.h"

namespace tvx::testing {
namespace {

using ScreensScenario = RegularLabelsScenario;

// A background that no blank window could restore by accident.
void paintPattern(TextScreen& screen) {
  // Neighbouring cells differ: one column on moves the letter by 1 and one row down by 7, so text
  // put back a row or column off is caught as well as text left blank. Row 1, column 1 gives (7 +
  // 1) % 26 = 8, the letter I, with attribute 0x10 + 2 = 0x12.
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int column = 1; column <= TextScreen::kColumns; ++column)
      screen.setCell(row, column,
                     Cell{static_cast<uint8_t>('A' + (row * 7 + column) % 26),
                          static_cast<uint8_t>(0x10 + (row + column) % 0x60)});
}

// One parameter of WayBackTest. The script only queues keys and callbacks, and none of them runs
// until the test starts the feature. It has to end at the label menu with the one inch panel
// showing, since that is the screen it is compared with.
struct WayBack {
  const char* name;
  std::function<void(RegularLabelsScenario&)> script;
  // The request leaves the label lines on the panel, as editing does: they
  // are put there before the first look at the screen.
  bool showsLines = false;
};

// WithParamInterface adds GetParam without a second test base; the fixture already brings one.
class WayBackTest : public RegularLabelsScenario, public ::testing::WithParamInterface<WayBack> {};

// From the label menu out into one request and back: the screen is the
// menu's screen again, cell for cell (Home takes the bar back to item 1).
TEST_P(WayBackTest, EveryWindowOfTheRequestIsRemoved) {
  // The pattern and the lines are set at once, while the keys and callbacks below wait in the
  // queue until runFromMainMenu works through them in order.
  paintPattern(machine.screen());
  data.OneInchLines = {"Ann Smithee", "12 Elm Street", "Springfield", "IL 62701", "USA"};
  Screen before{};
  Screen after{};
  if (GetParam().showsLines) machine.type({'a', keys::kF10});
  // Queued, so it sees the label menu already drawn. Taken directly, it would hold the bare
  // pattern.
  machine.then([&] { before = cells(); });
  GetParam().script(*this);
  // Two of the scripts switch the printer off and leave it so; this puts it back before the menu
  // is used again.
  machine.then([&] { machine.printer().switchOn(); });
  machine.type(keys::kHome);
  machine.then([&] { after = cells(); });
  // Queued after the second look, because leaving the feature takes the menu off the screen.
  quit();
  runFromMainMenu();
  EXPECT_TRUE(before == after);
  // Names only the first difference. Cells are held row by row, 80 to a row: index 85 is row 85 /
  // 80 + 1 = 2, column 85 % 80 + 1 = 6.
  for (int i = 0; i < TextScreen::kRows * TextScreen::kColumns && before != after; ++i) {
    if (!(before[i] == after[i])) {
      ADD_FAILURE() << "first differing cell: row " << i / 80 + 1 << ", column " << i % 80 + 1;
      break;
    }
  }
}

// The initializer_list parameter lets the lambdas below pass braced keys, with characters and key
// codes mixed as int.
void type(RegularLabelsScenario& s, std::initializer_list<int> keys) { s.machine.type(keys); }

// HalfInchEditThenOneInch edits too but leaves showsLines false: its text goes to the half inch
// lines, and B brings the one inch panel back. The names become part of the test names, so they
// must be unique and use only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Requests, WayBackTest,
    ::testing::Values(
        WayBack{"EditAndF10", [](auto& s) { type(s, {'a', keys::kEnter, keys::kF10}); }, true},
        WayBack{"EditEscThenF10", [](auto& s) { type(s, {'a', 'z', keys::kEscape, keys::kF10}); }, true},
        WayBack{"FontsEsc", [](auto& s) { type(s, {'d', keys::kEscape}); }},
        WayBack{"FontsNothingMarked", [](auto& s) { type(s, {'d', keys::kEnter}); }},
        WayBack{"PrintEscAtCopies", [](auto& s) { type(s, {'e', keys::kEscape}); }},
        WayBack{"PrintEscAtReady", [](auto& s) { type(s, {'e', '1', keys::kEnter, keys::kEscape}); }},
        WayBack{"PrintDone", [](auto& s) { type(s, {'e', '1', keys::kEnter, keys::kEnter}); }},
        WayBack{"PrinterOffEsc",
                [](auto& s) {
                  // Queued so that the printer goes off when the run gets here, not while the
                  // script is being put together. The captured fixture outlives the run.
                  s.machine.then([&s] { s.machine.printer().switchOff(); });
                  type(s, {'e', 'q', keys::kEscape});
                }},
        WayBack{"PrinterOffAfterReadyEsc",
                [](auto& s) {
                  // The printer is still on for the copies answer and goes off before Enter at the
                  // ready prompt, one step later than in PrinterOffEsc.
                  type(s, {'e', '1', keys::kEnter});
                  s.machine.then([&s] { s.machine.printer().switchOff(); });
                  type(s, {keys::kEnter, keys::kEscape});
                }},
        WayBack{"PrinterFailsMidJob",
                [](auto& s) {
                  type(s, {'e', '1', keys::kEnter});
                  // Writes start failing only at the ready prompt, so it is the job started by
                  // Enter that meets the failure. They are restored below, before the test goes
                  // on.
                  s.machine.then([&s] { s.machine.printer().failWrites(true); });
                  type(s, {keys::kEnter, keys::kSpace});
                  s.machine.then([&s] { s.machine.printer().failWrites(false); });
                }},
        WayBack{"PrintThenEdit",
                [](auto& s) { type(s, {'e', '1', keys::kEnter, keys::kEnter, 'a', keys::kF10}); }, true},
        WayBack{"EnvelopeEscAtQuestion", [](auto& s) { type(s, {'f', keys::kEscape}); }},
        WayBack{"EnvelopeEscAtReady", [](auto& s) { type(s, {'f', 'n', keys::kEscape}); }},
        WayBack{"EnvelopeDone", [](auto& s) { type(s, {'f', 'y', keys::kEnter}); }},
        WayBack{"HalfInchRefusalThenOneInch", [](auto& s) { type(s, {'c', 'f', ' ', 'b'}); }},
        WayBack{"HalfInchEditThenOneInch", [](auto& s) { type(s, {'c', 'a', 'q', keys::kF10, 'b'}); }}),
    [](const ::testing::TestParamInfo<WayBack>& info) { return std::string(info.param.name); });

TEST_F(ScreensScenario, QuitLeavesTheMainScreenExactlyAsItWas) {
  paintPattern(machine.screen());
  // Read directly, not through then: the feature has not started, so this is the main screen.
  const Screen before = cells();
  typeLines({"Ann Smithee", "12 Elm Street"});
  machine.type({'d', 'b', '+', 'u', '+', keys::kEnter});      // the font list appears
  machine.type({'e', '2', keys::kEnter, keys::kEnter});       // print
  machine.type({'c', 'a', 'q', keys::kF10, 'f', ' '});        // half inch, refusal
  machine.type({'d', ' ', keys::kEnter, ' '});                // too many selections
  // B returns to the one inch panel first, because F is refused while the half inch panel shows.
  machine.type({'b', 'f', 'n', keys::kEnter});                // envelope
  machine.type({'d', keys::kEscape});
  quit();
  runFromMainMenu();
  EXPECT_TRUE(before == cells());
  EXPECT_TRUE(kit.FREEWIND(21));
  // Equal cells do not prove that the window numbers were given back, so the kit is asked as well.
  for (int window = 1; window <= 25; ++window) EXPECT_TRUE(kit.FREEWIND(window)) << window;
  EXPECT_FALSE(kit.messageLineOpen());
}

TEST_F(ScreensScenario, PanelsAndMenuShowTheirTexts) {
  std::vector<std::string> seen;
  // The texts are copied during the run because the panels are gone once the feature has quit.
  // Arguments are row, column and width, and trailing spaces count in the comparison.
  machine.then([&] {
    seen.push_back(text(5, 43, 18));  // heading
    seen.push_back(text(5, 8, 14));   // menu heading
    seen.push_back(text(10, 31, 12));
    seen.push_back(text(20, 32, 41));  // description of item 1
  });
  machine.type('c');
  // This heading is 31 characters wide against 18, and starts at column 37 instead of 43, which
  // keeps both centred near column 52.
  machine.then([&] { seen.push_back(text(5, 37, 31)); });
  quit();
  runFromMainMenu();
  // Stops the test if a callback was not reached; the indexing below would otherwise run past the
  // end.
  ASSERT_EQ(seen.size(), 5u);
  EXPECT_EQ(seen[0], "[ One inch Label ]");
  EXPECT_EQ(seen[1], "[ LABEL MENU ]");
  EXPECT_EQ(seen[2], "Default Font");
  EXPECT_EQ(seen[3], "Enter/Edit name and address information. ");
  EXPECT_EQ(seen[4], "[ One and one-half inch Label ]");
}

// Reads the screen as it is at the moment of the call, so it belongs inside a queued callback.
// Unused rows come back as 12 spaces.
std::vector<std::string> fontListLines(const RegularLabelsScenario& s) {
  std::vector<std::string> lines;
  for (int row = 10; row <= 15; ++row) lines.push_back(s.text(row, 31, 12));
  return lines;
}

TEST_F(ScreensScenario, FontListNamesTheChoiceAndStaysAfterAnEmptyChoice) {
  std::vector<std::string> afterChoice, afterEsc, afterNothing, afterRebuild;
  // Underline is marked before Bold, yet Bold is expected first: the panel follows the order of
  // the font list, not of the marks.
  machine.type({'d', 'u', '+', 'b', '+', keys::kEnter});
  machine.then([&] { afterChoice = fontListLines(*this); });
  machine.type({'d', keys::kEscape});
  machine.then([&] { afterEsc = fontListLines(*this); });
  machine.type({'d', keys::kEnter});
  machine.then([&] { afterNothing = fontListLines(*this); });
  // Marking Bold alone replaces the earlier pair instead of adding to it, so Underline has to
  // disappear.
  machine.type({'d', 'b', '+', keys::kEnter, 'c'});
  machine.then([&] { afterRebuild = fontListLines(*this); });
  quit();
  runFromMainMenu();

  const std::string blank(12, ' ');
  const std::vector<std::string> boldUnderline = {"Bold        ", "Underline   ", blank, blank, blank, blank};
  EXPECT_EQ(afterChoice, boldUnderline);
  EXPECT_EQ(afterEsc, boldUnderline);
  EXPECT_EQ(afterNothing, boldUnderline);
  // "C" rebuilds the panel; the list goes on naming the fonts still in force.
  EXPECT_EQ(afterRebuild, (std::vector<std::string>{"Bold        ", blank, blank, blank, blank, blank}));
}

TEST_F(ScreensScenario, SevenMarksShowTooManySelectionsAndKeepTheFirstSix) {
  data.OneInchLines = {"a", "b", "c", "d", "e"};
  // Off before the run starts, so the main menu's reset is not sent and sent() holds the print job
  // alone.
  machine.printer().switchOff();
  std::string warning, hint;
  std::vector<std::string> list;
  // Each "+" marks an item and moves the bar on, so seven in a row mark the first seven fonts.
  machine.type({'d', '+', '+', '+', '+', '+', '+', '+', keys::kEnter});
  machine.then([&] {
    warning = text(12, 30, 19);
    hint = text(13, 27, 25);
  });
  machine.type(' ');
  machine.then([&] {
    list = fontListLines(*this);
    machine.printer().switchOn();
  });
  printLabels("01");
  quit();
  runFromMainMenu();

  EXPECT_EQ(warning, "Too many selections");
  EXPECT_EQ(hint, "Press any key to continue");
  EXPECT_EQ(list, (std::vector<std::string>{"RESET       ", "10 char/inch", "12 char/inch", "15 char/inch",
                                            "Condensed   ", "LQ          "}));
  // Exactly the six listed fonts are sent: "Bold", the seventh mark, is dropped.
  const std::string fonts = bytes({27,  80, 18, 27, 70, 27,  53,  27, 107, 48, 27,
                                   112, 48, 27, 87, 48, 27,  119, 48, 27,  45, 48,  // RESET
                                   27,  80, 27, 77, 27, 103, 15,  27, 120, 49});
  EXPECT_EQ(sent(), fonts + std::string(18, '\b') + labelBytes(data.OneInchLines));
}

TEST_F(ScreensScenario, EditingStoresTrimmedLinesAndEscPutsALineBack) {
  std::string hint;
  machine.type('a');
  machine.then([&] { hint = text(8, 9, 10); });
  machine.typeText(" Ann Smithee ");
  machine.type({keys::kEnter, keys::kF10});
  machine.type('a');
  // Typed over the stored first line and then given up with Esc, so the F10 that follows stores
  // "Ann Smithee" again.
  machine.typeText("Zed");
  machine.type({keys::kEscape, keys::kF10});
  quit();
  runFromMainMenu();
  EXPECT_EQ(hint, "F10 - MENU");
  EXPECT_EQ(data.OneInchLines, (std::vector<std::string>{"Ann Smithee", "", "", "", ""}));
}

TEST_F(ScreensScenario, ImmediateF10LeavesFiveEmptyLines) {
  machine.type({'a', keys::kF10});
  quit();
  runFromMainMenu();
  // F10 stores one empty string for each field, not an empty vector.
  EXPECT_EQ(data.OneInchLines, std::vector<std::string>(5));
  EXPECT_EQ(data.HalfInchLines, std::vector<std::string>(8));
}

TEST_F(ScreensScenario, MenuWaitsForTheUserAndEscActsOnTheBar) {
  // Esc at the label menu acts on the item under the bar: item 1 edits.
  machine.type({keys::kEscape, keys::kF10});
  quit();
  EXPECT_NO_THROW(runFromMainMenu());
  // Every queued key was taken. Had Esc left the menu, F10 and the quit keys would still be
  // waiting.
  EXPECT_TRUE(machine.scriptDone());
}

}  // namespace
}  // namespace tvx::testing
