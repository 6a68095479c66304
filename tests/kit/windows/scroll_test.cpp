// SCROLL and NEXTMARK: bar menus, long lists, hot letters, marking lists.
#include "platform/key_codes.h"
#include "tests/kit/windows/kit_fixture.h"

namespace tvx::testing {
namespace {

// Runs SCROLL from a script of keys and mouse events and checks both what it hands back and what
// it leaves on the screen. mainMenu() sets up a menu that fits its window, where "-" items become
// lines the bar skips; longList() sets up a window of ten rows, which longer lists must scroll
// through. run() queues its keys behind whatever the test has queued already, calls SCROLL and
// gathers the results. The window stays up afterwards, so final cells can be read directly, while
// states in between need machine.then. The last tests walk a mark string, the form in which a
// marking list returns its choices, with NEXTMARK.
const std::vector<std::string> kMainItems = {"A. Regular Labels",     "-", "B. Return Address Labels", "-",
                                             "C. Print Envelopes",    "-", "D. Custom Border Editor",  "-",
                                             "E. Print Mailing List", "-", "F. Directory Printout",    "-",
                                             "X. Exit Program"};
// Parallel to kMainItems: the empty entries stand for the separators and keep each text at the
// index of its item.
const std::vector<std::string> kMainDescriptions = {
    "Prints Addressee data w/choice of fonts on label or envelope.",
    "",
    "Prints Return Address data with borders on label or envelope.",
    "",
    "Prints Return Address data and Addressee data on envelope.",
    "",
    "Design your own custom borders for 9-pin or 24-pin printers.",
    "",
    "Prints entire Mailing List on one inch and larger labels.",
    "",
    "Prints directory listing in tiny print on disk sleeve or on paper.",
    "",
    "Exit TORVENIX and return to DOS."};

// The values SCROLL writes back. The selection counts from 1, separators included, and is 0 for an
// empty list. The exit key is 13 or 27. After Enter in a marking list the mode holds the marks.
struct Outcome {
  int selection;
  int exitKey;
  std::string mode;
};

class ScrollTest : public KitTest {
 protected:
  // The main menu as the program shows it: window 3, white on red, the
  // message line in the description box.
  void mainMenu() {
    kit.OPENMSG(21, 7, 66, 27);
    // 15 rows less the frame leave 13, on screen rows 4 to 16, exactly one for each item. The
    // separators are drawn as lines only because the whole list fits.
    make(3, "", 3, 26, 28, 15, 79, 11);
    items = kMainItems;
    descriptions = kMainDescriptions;
    hotColour = 78;
  }
  // A list of `count` items "Item 01".. in a window of 10 interior rows.
  void longList(int count, int hot = 14) {
    make(5, "", 2, 10, 30, 12, 30, 1);  // interior rows on screen rows 3..12
    items.clear();
    // The number is padded to two digits so that each label is 7 characters long, which the
    // comparisons with substr(1, 7) rely on.
    for (int i = 1; i <= count; ++i)
      items.push_back(std::string("Item ") + (i < 10 ? "0" : "") + std::to_string(i));
    descriptions.clear();
    hotColour = hot;
  }
  // Mode and selection are copies that SCROLL changes in place. Keys go to the end of the script,
  // so an empty list replays only what the test queued itself.
  Outcome run(std::vector<int> keys, std::string mode = "A", int selection = 1) {
    for (int key : keys) machine.type(key);
    // Not a key SCROLL returns, so an exit key that was never set shows up.
    int exitKey = -1;
    kit.SCROLL(items, descriptions, "", static_cast<int>(items.size()), mode, selection, exitKey, hotColour);
    return Outcome{selection, exitKey, mode};
  }
  // The text of interior row r of window 5 (screen row 2 + r), 28 cells.
  std::string listRow(int r) { return screenText(screen(), 2 + r, 11, 28); }

  std::vector<std::string> items;
  std::vector<std::string> descriptions;
  // 0 means no coloured first letters and lets long items shift sideways; with another value the
  // sideways keys do nothing.
  int hotColour = 0;
};

TEST_F(ScrollTest, MainMenuDrawsItemsBarHotLettersAndSeparatorLines) {
  mainMenu();
  run({keys::kEscape});
  // Item 1 under the bar on screen row 4: red on light grey, hot letter yellow.
  EXPECT_EQ(screenText(screen(), 4, 27, 26), " A. Regular Labels        ");
  // The bar swaps the two halves of the item colour and drops the top bit: 79 is 0x4F, swapped
  // 0xF4, then 0x74. The hot letter keeps its own foreground from 78 (0x4E) on the bar's
  // background, giving 0x7E.
  EXPECT_EQ(attributeAt(screen(), 4, 27), 0x74);
  EXPECT_EQ(attributeAt(screen(), 4, 28), 0x7E);
  EXPECT_TRUE(attributesAre(screen(), 4, 29, 24, 0x74));
  // Item 3 in item colours, hot letter yellow on red.
  EXPECT_EQ(screenText(screen(), 6, 28, 24), "B. Return Address Labels");
  EXPECT_EQ(attributeAt(screen(), 6, 27), 79);
  EXPECT_EQ(attributeAt(screen(), 6, 28), 0x4E);
  EXPECT_TRUE(attributesAre(screen(), 6, 29, 24, 79));
  // The six separators are lines joined to the frame.
  for (int row : {5, 7, 9, 11, 13, 15}) {
    // In the PC character set 195 and 180 are the left and right tees and 0xC4 is the horizontal
    // line. The tees replace the frame cells at column 26 and at 26 + 28 - 1 = 53.
    EXPECT_EQ(at(row, 26).character, 195) << row;
    EXPECT_EQ(screenText(screen(), row, 27, 26), std::string(26, '\xC4')) << row;
    EXPECT_EQ(at(row, 53).character, 180) << row;
  }
  EXPECT_EQ(screenText(screen(), 21, 7, 66),
            "Prints Addressee data w/choice of fonts on label or envelope.     ");
}

struct MenuCase {
  const char* what;
  std::vector<int> keys;
  int selection;
  int exitKey;
};

class MainMenuKeysTest : public ScrollTest, public ::testing::WithParamInterface<MenuCase> {};

// The finished script matters as much as the result: a key left over would mean that SCROLL
// returned too early.
TEST_P(MainMenuKeysTest, KeysMoveTheBarOverTheSeparators) {
  const MenuCase& c = GetParam();
  mainMenu();
  const Outcome outcome = run(c.keys);
  EXPECT_EQ(outcome.selection, c.selection) << c.what;
  EXPECT_EQ(outcome.exitKey, c.exitKey) << c.what;
  EXPECT_EQ(outcome.mode, "A") << c.what;
  EXPECT_TRUE(machine.scriptDone()) << c.what;
}

// Separators count as items, so "B." is item 3 and "X." is item 13. A hot letter returns at once
// with exit key 13, as if Enter had followed. The bar wraps at both ends when moved by the
// keyboard.
INSTANTIATE_TEST_SUITE_P(
    Keys, MainMenuKeysTest,
    ::testing::Values(
        MenuCase{"down skips the line", {keys::kDown, keys::kEnter}, 3, 13},
        MenuCase{"up wraps to the last", {keys::kUp, keys::kEnter}, 13, 13},
        MenuCase{"down wraps to the first", {keys::kEnd, keys::kDown, keys::kEnter}, 1, 13},
        MenuCase{"up skips the line", {keys::kEnd, keys::kUp, keys::kEnter}, 11, 13},
        MenuCase{"two down one up", {keys::kDown, keys::kDown, keys::kUp, keys::kEnter}, 3, 13},
        MenuCase{"page down to the last", {keys::kPageDown, keys::kEnter}, 13, 13},
        MenuCase{"page up to the first", {keys::kEnd, keys::kPageUp, keys::kEnter}, 1, 13},
        MenuCase{"home", {keys::kDown, keys::kHome, keys::kEnter}, 1, 13},
        MenuCase{"hot letter ends at once", {'b'}, 3, 13},
        MenuCase{"hot letter in upper case", {keys::kDown, 'X'}, 13, 13},
        MenuCase{"hot letter of the current item", {'a'}, 1, 13},
        MenuCase{"no item begins with q", {'q', keys::kEnter}, 1, 13},
        MenuCase{"minus is not a hot letter of a line", {'-', keys::kEscape}, 1, 27},
        MenuCase{"escape", {keys::kDown, keys::kEscape}, 3, 27},
        MenuCase{"function key does nothing", {keys::kF3, keys::kEnter}, 1, 13},
        MenuCase{"sideways does nothing with hot colour", {keys::kRight, keys::kEnter}, 1, 13}));

TEST_F(ScrollTest, TheBarLeavesTheOldRowAndTheDescriptionFollows) {
  mainMenu();
  run({keys::kDown, keys::kDown, keys::kEscape});
  // The row the bar left must be repainted in full, with the item colour and the hot letter in its
  // own colour, or a trace of the bar would stay behind.
  EXPECT_EQ(attributeAt(screen(), 4, 29), 79);
  EXPECT_EQ(attributeAt(screen(), 4, 28), 0x4E);
  EXPECT_EQ(attributeAt(screen(), 6, 29), 79);
  EXPECT_EQ(attributeAt(screen(), 8, 29), 0x74);  // "C. Print Envelopes"
  EXPECT_EQ(screenText(screen(), 21, 7, 58), "Prints Return Address data and Addressee data on envelope.");
}

// After every bar move the screen's focus (where a screen reader reads) is
// on the first character of the item under the bar, in a bar menu and in a
// marking list, whichever way the list moved.
TEST_F(ScrollTest, TheFocusFollowsTheBar) {
  // The seventh Down wraps from row 16 to row 4. In the marking list '+' also moves the bar on, so
  // Down starts from item 2; Page Down then puts item 20 on row 12 and Up goes to row 11.
  const struct {
    const char* what;
    bool main;  // the main menu, else a long marking list
    std::vector<int> keys;
    std::vector<Focus> focus;  // before each key
  } cases[] = {
      {"main menu down, past the separators and round",
       true,
       {keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown, keys::kDown,
        keys::kEscape},
       {{4, 28}, {6, 28}, {8, 28}, {10, 28}, {12, 28}, {14, 28}, {16, 28}, {4, 28}}},
      {"main menu up and a hot letter", true, {keys::kUp, 'c'}, {{4, 28}, {16, 28}}},
      {"marking list, marking and paging",
       false,
       {'+', keys::kDown, keys::kPageDown, keys::kUp, keys::kEnter},
       {{3, 12}, {4, 12}, {5, 12}, {12, 12}, {11, 12}}},
  };
  for (const auto& c : cases) {
    if (c.main) mainMenu();
    else longList(20);
    for (size_t i = 0; i < c.keys.size(); ++i) {
      // The index is captured by value because the check runs later, inside run(), when the loop
      // has already moved on. The case can be captured by reference, as it outlives that call.
      machine.then([&, i] { EXPECT_EQ(screen().focus(), c.focus[i]) << c.what << ", before key " << i; });
      machine.type(c.keys[i]);
    }
    run({}, c.main ? "A" : "M");
    EXPECT_TRUE(machine.scriptDone()) << c.what;
    // Each case opens its window afresh, so the one before is taken down first, and with it the
    // message line of the main menu.
    kit.REMWIND(c.main ? 3 : 5, 1);
    if (c.main) kit.CLOSEMSG(1);
  }
}

// A mouse event is seen by GETKEY only when no key is typed at the same
// wait; an empty motion after it keeps the Enter apart.
TEST_F(ScrollTest, MouseMotionDoesNotWrap) {
  mainMenu();
  machine.type(keys::kEnd);
  // 20 is past the vertical threshold of 18, so this arrives as Down. From the keyboard the same
  // key on item 13 would wrap to item 1.
  machine.moveMouse(0, 20);  // Down from the mouse on the last item
  machine.moveMouse(0, 0);
  const Outcome outcome = run({keys::kEnter});
  EXPECT_EQ(outcome.selection, 13);
  EXPECT_TRUE(machine.scriptDone());
}

TEST_F(ScrollTest, MouseUpOnTheFirstItemDoesNotWrap) {
  mainMenu();
  machine.moveMouse(0, -20);
  machine.moveMouse(0, 0);
  EXPECT_EQ(run({keys::kEnter}).selection, 1);
}

TEST_F(ScrollTest, MouseMotionMovesTheBarAndTheLeftButtonChooses) {
  mainMenu();
  // One motion gives one Down, which skips the separator and lands on item 3. The button then acts
  // as Enter.
  machine.moveMouse(0, 20);
  machine.moveMouse(0, 0);
  machine.pressLeft();
  const Outcome outcome = run({});
  EXPECT_EQ(outcome.selection, 3);
  EXPECT_EQ(outcome.exitKey, 13);
}

TEST_F(ScrollTest, StartingOnASeparatorMovesDown) {
  mainMenu();
  // Item 4 is the line between "B." and "C.", so the bar starts on item 5.
  EXPECT_EQ(run({keys::kEnter}, "A", 4).selection, 5);
}

struct StartCase {
  int selection;
  int firstShown;  // item on interior row 1
  int barRow;
  int returned;
};

class LongListStartTest : public ScrollTest, public ::testing::WithParamInterface<StartCase> {};

// A start item beyond row 10 is put on the last row: for 15 the page begins at 15 - 10 + 1 = 6.
// Starts outside 1 to 20, here 0 and 21, fall back to item 1.
TEST_P(LongListStartTest, FirstPageEndsAtTheStartItem) {
  const StartCase& c = GetParam();
  longList(20);
  const Outcome outcome = run({keys::kEscape}, "A", c.selection);
  EXPECT_EQ(outcome.selection, c.returned);
  EXPECT_EQ(listRow(1).substr(1, 7), items[c.firstShown - 1]);
  // Column 11 is for the mark and column 12 holds the hot letter, so column 13 is the first cell
  // of the label in the plain bar colour.
  EXPECT_EQ(attributeAt(screen(), 2 + c.barRow, 13), 0x61);  // bar: yellow on blue swapped, intensity dropped
}

INSTANTIATE_TEST_SUITE_P(Starts, LongListStartTest,
                         ::testing::Values(StartCase{5, 1, 5, 5}, StartCase{10, 1, 10, 10},
                                           StartCase{15, 6, 10, 15}, StartCase{20, 11, 10, 20},
                                           StartCase{0, 1, 1, 1}, StartCase{21, 1, 1, 1}));

TEST_F(ScrollTest, PageDownShowsTheLastPageAndTheListDoesNotWrap) {
  hotColour = 14;
  // A second machine with signal mode 2 is needed to count beeps, since the fixture's kit makes no
  // sound.
  TestMachine loud;
  WindowKit noisy(loud);
  noisy.INITWIND(0, 2, 8, 0, 0);
  int row = 2, column = 10;
  noisy.MAKEWIND(5, "", row, column, 30, 12, 30, 1);
  std::vector<std::string> list;
  // 100 + i without its first digit is i in two digits: 107 gives "07".
  for (int i = 1; i <= 20; ++i) list.push_back("Item " + std::to_string(100 + i).substr(1));
  loud.type({keys::kPageDown, keys::kDown, keys::kEscape});
  std::string mode = "A";
  int selection = 5, exitKey = 0;
  noisy.SCROLL(list, {}, "", 20, mode, selection, exitKey, hotColour);
  EXPECT_EQ(selection, 20);
  EXPECT_EQ(exitKey, 27);
  EXPECT_EQ(loud.beeps(), 1);  // the Down on item 20
  // The last page holds items 11 to 20, so row r shows index 10 + r - 1.
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(screenText(loud.screen(), 2 + r, 12, 7), list[10 + r - 1]) << r;
  EXPECT_EQ(attributeAt(loud.screen(), 12, 13), 0x61);
}

TEST_F(ScrollTest, UpOnTheFirstRowScrollsThePageBack) {
  longList(20);
  // Item 11 starts on row 10 with items 2 to 11 shown. Nine Ups bring the bar to item 2 on the
  // first row, and only the tenth has to scroll.
  std::vector<int> keys(10, keys::kUp);
  keys.push_back(keys::kEscape);
  EXPECT_EQ(run(keys, "A", 11).selection, 1);
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(listRow(r).substr(1, 7), items[r - 1]) << r;
  EXPECT_EQ(attributeAt(screen(), 3, 13), 0x61);
}

TEST_F(ScrollTest, DownOnTheLastRowScrollsOneItem) {
  longList(20);
  // Item 10 is on the last row, so Down moves the page by one, to items 2 to 11, and the bar stays
  // on row 10.
  EXPECT_EQ(run({keys::kDown, keys::kEscape}, "A", 10).selection, 11);
  EXPECT_EQ(listRow(1).substr(1, 7), "Item 02");
  EXPECT_EQ(listRow(10).substr(1, 7), "Item 11");
}

TEST_F(ScrollTest, PageUpShowsTheNewItemOnTheFirstRow) {
  longList(30);
  // Item 25 on row 10 (items 16..25); PgUp moves 19 items back to item 6.
  EXPECT_EQ(run({keys::kPageUp, keys::kEscape}, "A", 25).selection, 6);
  EXPECT_EQ(listRow(1).substr(1, 7), "Item 06");
  EXPECT_EQ(attributeAt(screen(), 3, 13), 0x61);
}

TEST_F(ScrollTest, SeparatorInAListThatDoesNotFitIsAnItem) {
  longList(12);
  // Twelve items do not fit in ten rows, so this "-" is drawn as text and the bar can stop on it.
  items[1] = "-";
  EXPECT_EQ(run({keys::kDown, keys::kEnter}).selection, 2);
  EXPECT_EQ(listRow(2).substr(0, 3), " - ");
}

TEST_F(ScrollTest, HotLetterSearchWrapsToTheTop) {
  longList(3);
  items = {"Apple", "Banana", "Avocado"};
  // The search begins at the current item and goes round. From "Banana" it finds "Avocado", from
  // "Avocado" it finds the same item again, and 'b' from item 3 comes round to item 2.
  EXPECT_EQ(run({'a'}, "A", 2).selection, 3);
  EXPECT_EQ(run({'a'}, "A", 3).selection, 3);
  EXPECT_EQ(run({'b'}, "A", 3).selection, 2);
}

TEST_F(ScrollTest, MarkingListHotLettersSearchFromTheNextItemAndDoNotReturn) {
  longList(3);
  items = {"Apple", "Banana", "Avocado"};
  // Here the search begins one item further on, otherwise a repeated letter would never leave
  // "Apple". The first 'a' goes to item 3 and the second round to item 1; Enter is still needed to
  // return.
  EXPECT_EQ(run({'a', keys::kEnter}, "M").selection, 3);
  EXPECT_EQ(run({'a', 'a', keys::kEnter}, "M").selection, 1);
}

TEST_F(ScrollTest, PlusMarksAndEnterReturnsTheMarkString) {
  longList(6);
  const Outcome outcome = run({keys::kDown, '+', keys::kDown, keys::kDown, '+', keys::kEnter}, "m");
  EXPECT_EQ(outcome.exitKey, 13);
  // One character for each item, 0x10 where marked and a blank elsewhere. Each '+' also moves the
  // bar down: item 2 is marked, two Downs lead from 3 to 5, and marking 5 leaves the bar on 6.
  EXPECT_EQ(outcome.mode, std::string(" \x10  \x10 "));
  EXPECT_EQ(outcome.selection, 6);
  EXPECT_EQ(at(4, 11).character, 16);
  EXPECT_EQ(at(7, 11).character, 16);
  EXPECT_EQ(at(5, 11).character, ' ');
}

TEST_F(ScrollTest, EnterWithoutMarksReturnsAnEmptyMode) {
  longList(6);
  // With nothing marked the result is an empty string, not six blanks, so a caller can test for it
  // directly.
  EXPECT_EQ(run({keys::kDown, keys::kEnter}, "M").mode, "");
}

TEST_F(ScrollTest, EscapeLeavesTheModeAsGiven) {
  longList(6);
  const Outcome outcome = run({'+', keys::kEscape}, "m");
  EXPECT_EQ(outcome.exitKey, 27);
  EXPECT_EQ(outcome.mode, "m");
  // The mark is given up, but the move it caused is still reported.
  EXPECT_EQ(outcome.selection, 2);
}

TEST_F(ScrollTest, MarkingTheLastItemKeepsTheBar) {
  longList(6);
  const Outcome outcome = run({keys::kEnd, keys::kInsert, keys::kEnter}, "M");
  EXPECT_EQ(outcome.mode, std::string("     \x10"));
  // There is no next item to move to, so the bar stays and its row, mark cell included, keeps the
  // bar colour.
  EXPECT_EQ(outcome.selection, 6);
  EXPECT_EQ(at(8, 11).character, 16);
  EXPECT_EQ(attributeAt(screen(), 8, 11), 0x61);
}

TEST_F(ScrollTest, MinusAndDelUnmark) {
  longList(6);
  const Outcome outcome =
      run({'+', '+', '+', keys::kHome, keys::kDown, '-', keys::kDelete, keys::kEnter}, "M");
  EXPECT_EQ(outcome.mode, std::string("\x10     "));
  EXPECT_EQ(outcome.selection, 4);
}

TEST_F(ScrollTest, SpaceMarksAllThenUnmarksAll) {
  longList(12);
  machine.type({keys::kSpace});
  machine.then([&] {
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(at(2 + r, 11).character, 16) << r;
    EXPECT_EQ(attributeAt(screen(), 3, 11), 0x61);  // the bar row keeps the bar colour
    EXPECT_EQ(attributeAt(screen(), 4, 11), 30);
  });
  machine.type({'-', keys::kEnter});
  // Space must also mark items 11 and 12, which are below the window; only the string shows them.
  // The '-' cleared item 1.
  EXPECT_EQ(run({}, "M").mode, std::string(1, ' ') + std::string(11, '\x10'));

  // Key code 16 does the same as Space. Everything is cleared only if every item is marked; with
  // even one mark missing, all are marked instead.
  machine.type({keys::kSpace, '-', 16});  // all but one marked: mark all
  machine.then([&] {
    for (int r = 1; r <= 10; ++r) EXPECT_EQ(at(2 + r, 11).character, 16) << r;
  });
  machine.type({16, keys::kEnter});  // all marked: unmark all
  EXPECT_EQ(run({}, "M").mode, "");
  for (int r = 1; r <= 10; ++r) EXPECT_EQ(at(2 + r, 11).character, ' ') << r;
}

TEST_F(ScrollTest, LongItemsShiftSidewaysWithoutHotColour) {
  make(5, "", 2, 10, 20, 6, 30, 1);  // 18 cells per row, 16 of item text
  items = {"ABCDEFGHIJKLMNOPQRSTUV", "abcdefghijklmnopqrstuv", "short"};
  hotColour = 0;
  // The shift applies to all rows at once, even to "short", which loses its first letter although
  // it fits.
  machine.type(keys::kRight);
  machine.then([&] {
    EXPECT_EQ(screenText(screen(), 3, 11, 18), " BCDEFGHIJKLMNOPQ ");
    EXPECT_EQ(screenText(screen(), 4, 11, 18), " bcdefghijklmnopq ");
    EXPECT_EQ(screenText(screen(), 5, 11, 18), " hort             ");
    EXPECT_TRUE(attributesAre(screen(), 4, 11, 18, 30));  // no hot letter colour
  });
  machine.type(keys::kHome);
  machine.then([&] { EXPECT_EQ(screenText(screen(), 3, 11, 18), " ABCDEFGHIJKLMNOP "); });
  machine.type(keys::kTab);  // +14, held at the largest offset 22 - 16 + 1 = 7
  machine.then([&] { EXPECT_EQ(screenText(screen(), 4, 11, 18), " ghijklmnopqrstuv "); });
  // Shift-Tab goes back 14 from offset 7 and is held at 1, so the row shows its beginning again.
  machine.type({keys::kShiftTab, keys::kEscape});
  EXPECT_EQ(run({}).exitKey, 27);
  EXPECT_EQ(screenText(screen(), 3, 11, 18), " ABCDEFGHIJKLMNOP ");
}

TEST_F(ScrollTest, ShiftingPastTheEndIsUnusable) {
  TestMachine loud;
  WindowKit noisy(loud);
  noisy.INITWIND(0, 1, 8, 0, 0);
  int row = 2, column = 10;
  noisy.MAKEWIND(5, "", row, column, 20, 6, 30, 1);
  std::vector<std::string> list = {"ABCDEFGHIJKLMNOPQR", "x"};  // largest offset 3
  // 18 letters in 16 cells allow offsets 1 to 18 - 16 + 1 = 3. Two Rights reach 3; the Left before
  // them and the Right after them only beep.
  loud.type({keys::kLeft, keys::kRight, keys::kRight, keys::kRight, keys::kEnter});
  std::string mode = "A";
  int selection = 1, exitKey = 0;
  noisy.SCROLL(list, {}, "", 2, mode, selection, exitKey, 0);
  EXPECT_EQ(loud.beeps(), 2);  // Left at offset 1, the third Right
  EXPECT_EQ(screenText(loud.screen(), 3, 11, 18), " CDEFGHIJKLMNOPQR ");
}

TEST_F(ScrollTest, MissingDescriptionsShowAnEmptyLine) {
  kit.OPENMSG(24, 1, 20, 27);
  longList(3);
  // Shorter than the list on purpose: on item 2 the line must be blanked, or it would go on
  // showing "first".
  descriptions = {"first"};
  run({keys::kDown, keys::kEscape});
  EXPECT_EQ(screenText(screen(), 24, 1, 20), std::string(20, ' '));
}

TEST_F(ScrollTest, EmptyListReturnsAtOnce) {
  longList(0);
  // No key is queued, so a SCROLL that waited here would end in ScriptExhausted. An empty list
  // counts as left with Escape.
  const Outcome outcome = run({});
  EXPECT_EQ(outcome.exitKey, 27);
  EXPECT_EQ(outcome.selection, 0);
}

TEST_F(ScrollTest, CountBeyondTheListIsCutToIt) {
  longList(3);
  machine.type({keys::kEnd, keys::kEnter});
  std::string mode = "A";
  int selection = 1, exitKey = 0;
  // The count says 50, but End must stop at item 3, the last one that exists.
  kit.SCROLL(items, {}, "", 50, mode, selection, exitKey, 14);
  EXPECT_EQ(selection, 3);
}

// NEXTMARK returns the next mark at or after the position and moves the position one past it. When
// none is left it returns 0 and sets the position back to 1, ready for another walk.
TEST(NextMarkTest, WalksTheMarksAndStopsAtZero) {
  const std::string marks = std::string(" \x10  \x10 ");
  int position = 1;
  EXPECT_EQ(WindowKit::NEXTMARK(marks, position), 2);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(WindowKit::NEXTMARK(marks, position), 5);
  EXPECT_EQ(position, 6);
  EXPECT_EQ(WindowKit::NEXTMARK(marks, position), 0);
  EXPECT_EQ(position, 1);
}

TEST(NextMarkTest, PositionZeroAndEmptyMarksGiveZero) {
  int position = 0;
  EXPECT_EQ(WindowKit::NEXTMARK("\x10", position), 0);
  // A position of 0 is left as it is, unlike the reset to 1 at the end of a walk.
  EXPECT_EQ(position, 0);
  position = 1;
  EXPECT_EQ(WindowKit::NEXTMARK("", position), 0);
  position = 9;
  EXPECT_EQ(WindowKit::NEXTMARK("\x10\x10", position), 0);
  // The cell at the position itself is searched too, so the mark at 2 is found.
  position = 2;
  EXPECT_EQ(WindowKit::NEXTMARK("\x10\x10", position), 2);
}

}  // namespace
}  // namespace tvx::testing
