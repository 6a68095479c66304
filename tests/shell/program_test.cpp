// The main procedure on the test machine: title screen, main screen, main
// menu, the printer resets and exit.
#include <gtest/gtest.h>

#include <string>
#include <string_view>
#include <vector>

#include "platform/key_codes.h"
#include "shell/main_menu.h"
#include "shell/main_menu_texts.h"
#include "shell/main_screen.h"
#include "shell/program.h"
#include "shell/title_screen.h"
#include "tests/support/test_machine.h"
#include "torvenix/version.h"

namespace tvx {
namespace {

using testing::attributeAt;
using testing::screenText;
using testing::ScriptExhausted;
using testing::TestMachine;

// Runs the whole program, and separately its menu loop, on scripted keys and then looks at the
// screen and the printer bytes. A test queues just enough keys to reach the screen it wants; when
// they run out, ScriptExhausted leaves the waiting program and the last picture stays on the
// machine to be checked. Without keys that is the title, after one key the main menu, and 'x'
// there ends the program. The MenuRun tests enter the loop directly, with features that only
// record a letter, so dispatch is checked apart from the features themselves.
constexpr int kResetLength = 19;

// Runs the program until the script ends; returns true when it exited.
bool runUntilScriptEnds(TestMachine& machine) {
  // Only the end of the script is caught. Another exception passes through and fails the test
  // instead of looking like a program that is still waiting.
  try {
    runProgram(machine);
    return true;
  } catch (const ScriptExhausted&) {
    return false;
  }
}

// A text attribute holds the background in the high four bits and the foreground in the low four:
// colours(14, 1) is 1 * 16 + 14 = 30, yellow on blue.
uint8_t colours(int foreground, int background) { return static_cast<uint8_t>(background * 16 + foreground); }

// Blue on dark grey: the dark background shows as black, never blinking.
const uint8_t kShadowStrip = colours(1, 0);

TEST(TitleScreen, ShowsItsTextsUntilAKey) {
  TestMachine machine;
  ASSERT_FALSE(runUntilScriptEnds(machine));
  const TextScreen& screen = machine.screen();
  EXPECT_EQ(screen.cell(1, 1).character, 201);
  EXPECT_EQ(screen.cell(1, 1).attribute, 112);
  EXPECT_EQ(screen.cell(25, 80).character, 188);
  EXPECT_EQ(screenText(screen, 13, 19, 44), "(WITH CUSTOM BORDER EDITOR AND MAILING LIST)");
  const std::string version = std::string("V E R S I O N  ") + kVersion;
  // One more cell than the version is compared, so that anything printed directly after it would
  // be noticed.
  EXPECT_EQ(screenText(screen, 15, 30, static_cast<int>(version.size()) + 1), version + " ");
  EXPECT_EQ(attributeAt(screen, 15, 30), colours(14, 1));
  EXPECT_EQ(screenText(screen, 24, 50, 25), "Press any key to continue");
  EXPECT_EQ(attributeAt(screen, 24, 50), colours(4, 7));
  EXPECT_EQ(attributeAt(screen, 13, 19), colours(14, 1));
  // The light-shade frame of the panel.
  EXPECT_EQ(screen.cell(4, 3).character, 176);
  EXPECT_EQ(screen.cell(17, 76).character, 176);
  EXPECT_EQ(screen.cell(10, 4).character, 176);
  EXPECT_EQ(screen.cell(10, 75).character, 176);
  EXPECT_EQ(attributeAt(screen, 4, 3), colours(15, 1));
  // The panel's shadow on the right and below.
  EXPECT_EQ(attributeAt(screen, 18, 10), 8);
  EXPECT_EQ(attributeAt(screen, 10, 77), 8);
}

TEST(TitleScreen, BlockLettersStayWithinTheirColumns) {
  for (int row = 0; row < 7; ++row) {
    const std::string text = titleBlockRow(row);
    // The rows start at column 8, so the last letter is in column 8 + size - 1; a row of 65
    // characters ends exactly at 72.
    EXPECT_LE(8 + static_cast<int>(text.size()) - 1, 72) << "row " << row;
    // Read as unsigned because the block characters lie above 127: where char is signed, 219 would
    // arrive as a negative number and match none of the codes.
    for (unsigned char c : text)
      EXPECT_TRUE(c == ' ' || c == 219 || c == 220 || c == 223 || c == 222) << "row " << row;
  }
  TestMachine machine;
  runUntilScriptEnds(machine);
  EXPECT_EQ(machine.screen().cell(6, 8).character, 219);
  EXPECT_EQ(attributeAt(machine.screen(), 6, 8), colours(14, 1));
}

TEST(TitleScreen, MouseClickDoesNotEndItAndTheKeyIsNotSeenByTheMenu) {
  TestMachine machine;
  machine.pressLeft();
  machine.releaseLeft();
  // The script holds mouse events but no key, so the program must still be waiting at the title
  // when it runs out.
  ASSERT_FALSE(runUntilScriptEnds(machine));
  EXPECT_EQ(screenText(machine.screen(), 24, 50, 25), "Press any key to continue");

  // "x" ends the title; a menu that saw it would exit at once.
  TestMachine second;
  second.type('x');
  // False means that the program did not exit, so the 'x' was used up by the title and the menu
  // found the script empty.
  ASSERT_FALSE(runUntilScriptEnds(second));
  EXPECT_EQ(screenText(second.screen(), 3, 33, 13), "[ MAIN MENU ]");
}

struct WeekdayCase {
  int weekday;  // DOS: 0 Sunday
  const char* name;
};

class MainScreenWeekday : public ::testing::TestWithParam<WeekdayCase> {};

TEST_P(MainScreenWeekday, BoxFitsTheName) {
  const WeekdayCase& c = GetParam();
  TestMachine machine;
  // The date stays the same for all the cases and only the weekday changes, so the name has to
  // come from the weekday field and not be worked out from the date.
  machine.setDate({1991, 5, 7, c.weekday});
  machine.type(keys::kEnter);
  ASSERT_FALSE(runUntilScriptEnds(machine));
  const TextScreen& screen = machine.screen();
  // All the columns below follow from this length. For "Friday", 6: the name is in columns 4 to 9,
  // blanks in 3 and 10, the shadow in 11 and 12 of row 2 and 3 to 12 of row 3, and the background
  // starts again at 13.
  const int length = static_cast<int>(std::string(c.name).size());
  EXPECT_EQ(screenText(screen, 2, 4, length), c.name);
  EXPECT_EQ(attributeAt(screen, 2, 4), colours(11, 1));
  // Blanks from column 3 over the name's length plus 2.
  EXPECT_EQ(screen.cell(2, 3).character, ' ');
  EXPECT_EQ(screen.cell(2, length + 4).character, ' ');
  EXPECT_EQ(attributeAt(screen, 2, length + 4), colours(7, 1));
  // Shadow: row 3 from column 3 over length + 4, row 2 two cells.
  for (int column = 3; column <= length + 6; ++column) {
    EXPECT_EQ(screen.cell(3, column).character, 178) << column;
    EXPECT_EQ(attributeAt(screen, 3, column), kShadowStrip) << column;
  }
  EXPECT_EQ(attributeAt(screen, 2, length + 5), kShadowStrip);
  EXPECT_EQ(attributeAt(screen, 2, length + 6), kShadowStrip);
  EXPECT_EQ(screen.cell(3, length + 7).character, 176);
}

// The lengths are 9, 6, 6 and 8, so a box of fixed width could not pass; Sunday also covers
// weekday 0.
INSTANTIATE_TEST_SUITE_P(Days, MainScreenWeekday,
                         ::testing::Values(WeekdayCase{3, "Wednesday"}, WeekdayCase{5, "Friday"},
                                           WeekdayCase{0, "Sunday"}, WeekdayCase{6, "Saturday"}));

TEST(MainScreen, BackgroundTilesAndDate) {
  TestMachine machine;
  machine.setDate({2026, 12, 20, 0});
  machine.type(keys::kEnter);
  ASSERT_FALSE(runUntilScriptEnds(machine));
  const TextScreen& screen = machine.screen();
  EXPECT_EQ(screenText(screen, 2, 68, 10), "12-20-2026");
  EXPECT_EQ(attributeAt(screen, 2, 68), colours(11, 1));
  // The cell left of the date belongs to its box but not to its text, so it has the box colour and
  // not the bright one.
  EXPECT_EQ(attributeAt(screen, 2, 67), colours(7, 1));
  EXPECT_EQ(attributeAt(screen, 2, 65), kShadowStrip);
  EXPECT_EQ(attributeAt(screen, 3, 78), kShadowStrip);
  // Row 25 is painted like the others.
  for (int column = 1; column <= 80; ++column) {
    // Row 25 is checked for its character and row 1 for its colour, over the full width, so a
    // background that stops one cell short is found.
    EXPECT_EQ(screen.cell(25, column).character, 178);
    EXPECT_EQ(screen.cell(1, column).attribute, colours(8, 1));
  }
  EXPECT_EQ(screen.cell(12, 3).character, 176);
  EXPECT_EQ(attributeAt(screen, 12, 3), colours(15, 1));
  // The tiles the menu boxes leave uncovered.
  EXPECT_EQ(screenText(screen, 16, 7, 8), "TORVENIX");
  EXPECT_EQ(attributeAt(screen, 16, 7), colours(6, 1));
  EXPECT_EQ(screenText(screen, 10, 67, 8), "TORVENIX");
  EXPECT_EQ(screenText(screen, 4, 7, 8), "TORVENIX");
}

// The main menu's row `item` from its own table: the bar's screen row and
// the description the message line shows.
struct MenuRowShown {
  int screenRow;
  std::string description;
};
MenuRowShown mainMenuRow(std::string_view item) {
  TestMachine machine;
  WindowKit kit(machine);
  // A second machine and kit are made only to read the menu's table; nothing is drawn on the
  // machine under test. Taking rows and descriptions from the table lets items be added or moved
  // without changing the tests.
  const std::vector<FeatureMenuRow> rows = mainMenu(kit, {}).rows;
  // The row is the window's top line, plus 1 for the frame, plus the index: with the frame at row
  // 3, entry 0 is on row 4. This holds only while each table entry takes exactly one screen line.
  for (size_t i = 0; i < rows.size(); ++i)
    if (rows[i].item == item)
      return {main_menu_texts::kMenuLayout.menuWindow.row + 1 + static_cast<int>(i),
              std::string(rows[i].description)};
  // Marks the test as failed but does not stop it, so a result still has to be returned.
  ADD_FAILURE() << "no main-menu item \"" << item << "\"";
  return {0, ""};
}

TEST(MainMenu, ShowsTheMenuAndTheDescription) {
  TestMachine machine;
  machine.type(keys::kEnter);
  ASSERT_FALSE(runUntilScriptEnds(machine));
  const TextScreen& screen = machine.screen();
  EXPECT_EQ(screenText(screen, 3, 33, 13), "[ MAIN MENU ]");
  EXPECT_EQ(attributeAt(screen, 3, 33), colours(14, 4));
  EXPECT_EQ(screenText(screen, 21, 7, 61), "Prints Addressee data w/choice of fonts on label or envelope.");
  EXPECT_EQ(attributeAt(screen, 21, 7), 27);
  // The bar on item 1, the separators joined to the frame.
  EXPECT_EQ(screenText(screen, 4, 28, 17), "A. Regular Labels");
  // 195 and 180 are the line characters that branch to the right and to the left, where a
  // separator meets the two sides of the frame.
  EXPECT_EQ(screen.cell(5, 26).character, 195);
  EXPECT_EQ(screen.cell(5, 53).character, 180);
  EXPECT_EQ(screenText(screen, mainMenuRow("X. Exit Program").screenRow, 28, 15), "X. Exit Program");
}

struct MenuMove {
  const char* name;
  std::vector<int> keys;
  std::string_view item;  // the item the bar ends on
};

// googletest finds this by the parameter's namespace and prints the case name in failures, so it
// has to stay in the same namespace as MenuMove.
void PrintTo(const MenuMove& move, std::ostream* out) { *out << move.name; }

class MainMenuKeys : public ::testing::TestWithParam<MenuMove> {};

TEST_P(MainMenuKeys, MoveTheBar) {
  const MenuMove& move = GetParam();
  TestMachine machine;
  machine.type(keys::kEnter);
  for (int key : move.keys) machine.type(key);
  ASSERT_FALSE(runUntilScriptEnds(machine));
  const TextScreen& screen = machine.screen();
  // The bar and the message line are checked together, since both must follow the same item after
  // each move.
  const MenuRowShown row = mainMenuRow(move.item);
  // The bar is the window colour 79 swapped: red on light grey.
  EXPECT_EQ(attributeAt(screen, row.screenRow, 29), colours(4, 7));
  EXPECT_EQ(screenText(screen, 21, 7, static_cast<int>(row.description.size())), row.description);
}

// The single Down to B and the three to D also show that the bar steps over separators: one lies
// directly below item A, yet no key press is spent on it. The names use only letters and
// underscores because they become part of the test names.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuKeys,
    ::testing::Values(
        MenuMove{"down", {keys::kDown}, "B. Return Address Labels"},
        MenuMove{"up_wraps", {keys::kUp}, "X. Exit Program"},
        MenuMove{"end_then_down_wraps", {keys::kEnd, keys::kDown}, "A. Regular Labels"},
        MenuMove{"page_down", {keys::kPageDown}, "X. Exit Program"},
        MenuMove{"end_then_page_up", {keys::kEnd, keys::kPageUp}, "A. Regular Labels"},
        MenuMove{"end_then_home", {keys::kEnd, keys::kHome}, "A. Regular Labels"},
        MenuMove{"three_downs", {keys::kDown, keys::kDown, keys::kDown}, "D. Custom Border Editor"}),
    [](const ::testing::TestParamInfo<MenuMove>& info) { return std::string(info.param.name); });

TEST(MainMenu, ExitResetsThePrinterAndClearsTheScreen) {
  TestMachine machine;
  machine.type(keys::kEnter);
  machine.type('x');
  ASSERT_TRUE(runUntilScriptEnds(machine));
  // One reset goes out before the menu waits for its key and one after 'x', 2 * 19 = 38 bytes in
  // all.
  EXPECT_EQ(machine.printer().bytes().size(), 2u * kResetLength);
  EXPECT_EQ(machine.printer().bytes().substr(0, kResetLength),
            testing::bytes({27, 80, 18, 27, 70, 27, 53, 27, 112, 48, 27, 87, 48, 27, 119, 48, 27, 45, 48}));
  for (const Cell& cell : machine.screen().cells()) {
    EXPECT_EQ(cell.character, ' ');
    EXPECT_EQ(cell.attribute, colours(7, 1));
  }
}

// The menu loop alone, with features that only count their calls.
struct MenuRun {
  TestMachine machine;
  WindowKit kit{machine};
  PrinterChannel printer{kit};
  std::vector<std::string> calls;
  FeatureProcedures features;

  // The features capture this, so a MenuRun must not be copied or moved: the copy's features would
  // still record into the first object.
  MenuRun() {
    kit.INITWIND(0, 0, 8, 0, 0);
    features.regularLabels = [this] { calls.push_back("A"); };
    features.returnAddressLabels = [this] { calls.push_back("B"); };
    features.envelopes = [this] { calls.push_back("C"); };
    features.customBorderEditor = [this] {
      calls.push_back("D");
      // The editor paints over the kept area.
      for (int row = 3; row <= 23; ++row) kit.FASTPRT(std::string(52, '#'), row, 27, 15, 0);
    };
    features.mailingList = [this] { calls.push_back("E"); };
    features.directoryPrintout = [this] { calls.push_back("F"); };
  }
  bool run() {
    try {
      runMainMenu(kit, printer, features);
      return true;
    } catch (const ScriptExhausted&) {
      return false;
    }
  }
};

TEST(MainMenuLoop, HotLettersAndEscDispatchAndEachPassResets) {
  MenuRun run;
  // ESC acts on the item under the bar (item 1).
  for (int key : {int(keys::kEscape), int('b'), int('C'), int('d'), int('e'), int('F'), int('x')})
    run.machine.type(key);
  ASSERT_TRUE(run.run());
  EXPECT_EQ(run.calls, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
  // Seven keys make seven passes, six features and the exit, and each pass sends one reset: 7 * 19
  // = 133 bytes.
  EXPECT_EQ(run.machine.printer().bytes().size(), 7u * kResetLength);
}

TEST(MainMenuLoop, KeptAreaIsPutBackAfterTheBorderEditor) {
  MenuRun run;
  for (int row = 1; row <= 25; ++row) run.kit.FASTPRT(std::string(80, static_cast<char>(176)), row, 1, 15, 1);
  run.machine.type('d');
  // The script ends when the menu waits for its next key, so the editor has returned and the area
  // has been put back by the time the screen is read.
  ASSERT_FALSE(run.run());
  // The menu is drawn again over the same background: compare the area
  // outside the menu's own windows.
  const TextScreen& screen = run.machine.screen();
  // These cells lie inside the '#' block the editor painted, rows 3 to 23 and columns 27 to 78,
  // but outside the menu's windows. Without the restore they would still show '#'.
  for (int row = 3; row <= 18; ++row)
    for (int column = 56; column <= 78; ++column)
      EXPECT_EQ(screen.cell(row, column).character, 176) << row << "," << column;
  EXPECT_TRUE(run.kit.FREEWIND(6));
}

TEST(MainMenuLoop, UnknownLetterDoesNothing) {
  MenuRun run;
  run.machine.type('q');
  run.machine.type(keys::kEnter);
  ASSERT_FALSE(run.run());
  // The Enter after 'q' runs the first item, which shows that the letter neither moved the bar nor
  // ended the loop.
  EXPECT_EQ(run.calls, (std::vector<std::string>{"A"}));
}

TEST(MainMenu, PrinterOffSendsNothing) {
  TestMachine machine;
  machine.printer().switchOff();
  machine.type(keys::kEnter);
  machine.type('x');
  // Two keys are enough to get out, so a printer that is off must not bring up a prompt here; the
  // resets are skipped silently.
  ASSERT_TRUE(runUntilScriptEnds(machine));
  EXPECT_TRUE(machine.printer().bytes().empty());
}

TEST(MainMenu, PrinterSwitchedOnLaterGetsTheExitReset) {
  TestMachine machine;
  machine.printer().switchOff();
  machine.type(keys::kEnter);
  // Placed between the two keys, so the first reset finds the printer off and is lost, and only
  // the 19 bytes of the exit reset arrive.
  machine.then([&] { machine.printer().switchOn(); });
  machine.type('x');
  ASSERT_TRUE(runUntilScriptEnds(machine));
  EXPECT_EQ(machine.printer().bytes().size(), static_cast<size_t>(kResetLength));
}

}  // namespace
}  // namespace tvx
