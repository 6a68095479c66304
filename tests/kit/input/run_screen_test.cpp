// Running input screens over real fields: formatting and showing, VIEW,
// navigation by definition order and by screen position, display-only
// fields, the fields that end the run, auto-advance, Esc and refusals.
#include <gtest/gtest.h>

#include "tests/kit/input/input_fixture.h"

namespace tvx {
namespace {

using testing::InputFixture;
namespace k = keys;

constexpr uint8_t kOwn = 0x70;

struct RunResult {
  int field = 0;
  int flagged = 0;
  // Starts at -1, which is none of the exit codes that the tables expect, so a run that sets no
  // code shows up in the comparisons.
  int code = -1;
};

struct RunBench : InputFixture {
  // Passed by reference to RUNSCREEN, which reads the starting texts from it and writes the edited
  // and formatted ones back. Entry 0 belongs to field 1.
  std::vector<std::string> values;

  // Field and flagged field go both ways: going in they name the start and the one field to
  // prepare (0 for no such limit), coming out they tell where the run stopped and which field
  // caused it.
  RunResult run(int screen, int field, const std::string& mode = "", int flagged = 0) {
    RunResult result{field, flagged, -1};
    input.RUNSCREEN(screen, result.field, mode, result.flagged, result.code, values);
    return result;
  }
};

// Tests with a single run use the bench they inherit; the looping tests declare their own bench
// inside the loop instead.
struct RunScreen : ::testing::Test, RunBench {};

// One definition row.
std::vector<int> row(int code, int r, int c, int width, int colour = kOwn) {
  // Six values make one field, in the order DEFSCREEN reads them, so a change here shifts every
  // later field of the definition.
  return {code, r, c, width, colour, 99};
}

// Joins the field rows into the one flat list that DEFSCREEN takes and closes it with the end
// value.
std::vector<int> rows(std::initializer_list<std::vector<int>> fields) {
  std::vector<int> all;
  for (const auto& f : fields) all.insert(all.end(), f.begin(), f.end());
  all.push_back(InputKit::kFieldEnd);
  return all;
}

// Each field shows another preparation step: blanks trimmed, NULs removed, "5" made "5.00" and
// right-aligned, "7" filled to "007", letters changed in case including the accented \x84. The
// returned value can differ from what is shown: "ABCDE" in width 3 stays whole but shows "ABC",
// and the number 12345 in width 3 shows stars.
TEST_F(RunScreen, ViewFormatsAndShowsEveryFieldAndReadsNoKey) {
  ASSERT_EQ(define(1, rows({row(7, 3, 10, 8), row(7, 4, 10, 8), row(2, 5, 10, 8), row(10, 6, 10, 3),
                            row(17, 7, 10, 5), row(27, 8, 10, 5), row(7, 9, 10, 3), row(0, 10, 10, 3),
                            row(108, 11, 10, 8, 0x1F), row(12, 12, 10, 6)})),
            80);
  values = {"  abc  ", std::string(4, '\0'), "5", "7", "abc\x84", "ABC", "ABCDE", "12345", "01-02-93", "-5"};
  const RunResult result = run(1, 4, "VIEW", 0);
  EXPECT_EQ(result.field, 4);
  EXPECT_EQ(result.flagged, 0);
  EXPECT_EQ(machine.keyboardWaits(), 0);
  EXPECT_EQ(values, (std::vector<std::string>{"abc", "", "5.00", "007", "ABC\x8E", "abc", "ABCDE", "12345",
                                              "01-02-93", "-05.00"}));
  const char* shown[] = {"abc     ", "        ", "    5.00", "007",      "ABC\x8E ",
                         "abc  ",    "ABC",      "***",      "01-02-93", "-05.00"};
  const int widths[] = {8, 8, 8, 3, 5, 5, 3, 3, 8, 6};
  for (int i = 0; i < 10; ++i) {
    EXPECT_EQ(text(3 + i, 10, widths[i]), shown[i]) << "field " << i + 1;
    EXPECT_TRUE(testing::attributesAre(machine.screen(), 3 + i, 10, widths[i], i == 8 ? 0x1F : kOwn))
        << i + 1;
    // The cell just right of each field must keep the background attribute, which proves that
    // painting stops at the field's width.
    EXPECT_EQ(attribute(3 + i, 10 + widths[i]), 0x07) << "field " << i + 1;
  }
}

// With 2 passed in as the flagged field, field 1 is neither trimmed nor painted: its value keeps
// the blanks and its cells keep attribute 0x07.
TEST_F(RunScreen, FlaggedInPreparesOnlyThatField) {
  ASSERT_EQ(define(1, rows({row(7, 3, 10, 8), row(2, 4, 10, 8)})), 80);
  values = {"  abc  ", "5"};
  run(1, 1, "VIEW", 2);
  EXPECT_EQ(values, (std::vector<std::string>{"  abc  ", "5.00"}));
  EXPECT_EQ(text(3, 10, 8), "        ");
  EXPECT_EQ(attribute(3, 10), 0x07);
  EXPECT_EQ(text(4, 10, 8), "    5.00");
}

TEST_F(RunScreen, F10EndsAScreenWhoseExitStringIsZero) {
  ASSERT_EQ(define(1, rows({row(7, 3, 10, 8), row(2, 4, 10, 8), row(7, 5, 10, 8)}), {}, "0"), 80);
  values = {"old", "", "last"};
  // The first character typed on entering a field replaces the whole old text, so "old" becomes
  // "New". Enter then moves to field 2, where F10 ends the run without moving on.
  machine.type({'N', 'e', 'w', k::kEnter, '1', '2'});
  // The callback runs after '2' has been handled and before F10 is read, so it sees the number
  // still as typed. Formatting to "12.00" waits until the field is left.
  machine.then([&] { EXPECT_EQ(text(4, 10, 8), "12      "); });  // edited from the left
  machine.type(k::kF10);
  const RunResult result = run(1, 1);
  EXPECT_EQ(result.code, 10);
  EXPECT_EQ(result.field, 2);
  EXPECT_EQ(result.flagged, 0);
  EXPECT_EQ(values, (std::vector<std::string>{"New", "12.00", "last"}));
  EXPECT_EQ(text(4, 10, 8), "   12.00");  // redrawn right-aligned after its edit
  EXPECT_FALSE(input.screenMode());
}

// Two fields but one value: the list grows to the number of fields, the new entry being empty.
TEST_F(RunScreen, ValuesAreAddedWhenTheCallerHasFewer) {
  ASSERT_EQ(define(1, rows({row(7, 3, 10, 8), row(7, 4, 10, 8)})), 80);
  values = {"a"};
  machine.type(k::kF10);
  run(1, 1);
  EXPECT_EQ(values, (std::vector<std::string>{"a", ""}));
}

// Five fields, not in screen order: 1 at (5,10), 2 at (3,10), 3 at (7,40),
// 4 at (7,10) and 5 at (25,1).
struct NavigationCase {
  const char* what;
  const char* mode;
  int start;
  std::vector<int> keys;
  int end;
};

// By screen position the order is 2, 1, 4, 3, 5. Tab from field 1 therefore goes to 4 and from 4
// to 3, while Down twice from 1 goes by number to 3. Mode U makes Tab and Shift-Tab follow the
// numbers too, including the wrap from 5 to 1. The two bad starts end on 2 because the run begins
// on 1 and Enter moves once.
const NavigationCase kNavigation[] = {
    {"Enter on the last field goes to field 1", "", 5, {k::kEnter}, 1},
    {"Down from the last field goes to field 1", "", 5, {k::kDown}, 1},
    {"Down goes by definition order", "", 1, {k::kDown, k::kDown}, 3},
    {"Up from field 1 goes to the last", "", 1, {k::kUp}, 5},
    {"Ctrl-Home", "", 3, {k::kCtrlHome}, 1},
    {"Ctrl-End", "", 1, {k::kCtrlEnd}, 5},
    {"Tab goes to the next place on the screen", "", 1, {k::kTab}, 4},
    {"Tab along a row", "", 4, {k::kTab}, 3},
    {"Tab reaches row 25", "", 3, {k::kTab}, 5},
    {"Tab on the last place does not wrap", "", 5, {k::kTab}, 5},
    {"Shift-Tab goes to the previous place", "", 1, {k::kShiftTab}, 2},
    {"Shift-Tab on the first place does not wrap", "", 2, {k::kShiftTab}, 2},
    {"Right at the end of the text is Tab", "", 1, {k::kRight}, 4},
    {"Left at the first character is Shift-Tab", "", 4, {k::kLeft}, 1},
    {"mode U: Tab by definition order", "U", 2, {k::kTab}, 3},
    {"mode U: Tab wraps like Down", "U", 5, {k::kTab}, 1},
    {"mode U: Shift-Tab like Up", "U", 2, {k::kShiftTab}, 1},
    {"mode U: Left at the start like Up", "U", 1, {k::kLeft}, 5},
    {"a start outside the fields is field 1", "", 0, {k::kEnter}, 2},
    {"a start past the fields is field 1", "", 9, {k::kEnter}, 2},
};

TEST_F(RunScreen, Navigation) {
  for (const NavigationCase& c : kNavigation) {
    RunBench bench;
    ASSERT_EQ(bench.define(1, rows({row(7, 5, 10, 4), row(7, 3, 10, 4), row(7, 7, 40, 4), row(7, 7, 10, 4),
                                    row(7, 25, 1, 4)})),
              80);
    for (int key : c.keys) bench.machine.type(key);
    // F10 ends the run without moving, so the returned field is the one the case's keys led to.
    bench.machine.type(k::kF10);
    const RunResult result = bench.run(1, c.start, c.mode);
    EXPECT_EQ(result.field, c.end) << c.what;
    EXPECT_EQ(result.code, 10) << c.what;
    // Also proves that none of the keys ended the run early, which would leave part of the script
    // unread.
    EXPECT_TRUE(bench.machine.scriptDone()) << c.what;
  }
}

TEST_F(RunScreen, TheCursorStandsInTheFieldBeingEditedAndComesBackAfter) {
  ASSERT_EQ(define(1, rows({row(7, 5, 10, 4), row(7, 7, 20, 4)})), 80);
  // A cursor with its own place and shape and hidden state, so that the last check can tell a full
  // restore from one that brings back only the position.
  machine.screen().cursor() = Cursor{1, 1, 6, 7, true};
  machine.type(k::kEnter);
  machine.then([&] {
    EXPECT_EQ(cursor().row, 7);
    EXPECT_EQ(cursor().column, 20);
    EXPECT_FALSE(cursor().hidden);
  });
  machine.type(k::kF10);
  run(1, 1);
  EXPECT_EQ(cursor(), (Cursor{1, 1, 6, 7, true}));
}

struct SkipCase {
  const char* what;
  std::vector<int> codes;  // the three fields' codes
  int start;
  std::vector<int> keys;
  int end;
};

// Adding 100 to a code makes the field display-only. The search for an enterable field keeps the
// direction of the move: Up from 3 passes 2 and reaches 1. A jump to an end turns inwards, so
// Ctrl-End onto display-only field 3 settles on 2.
const SkipCase kSkips[] = {
    {"Enter passes over a display-only field", {7, 107, 7}, 1, {k::kEnter}, 3},
    {"Up passes over it backwards", {7, 107, 7}, 3, {k::kUp}, 1},
    {"a display-only start goes forward", {7, 107, 7}, 2, {}, 3},
    {"Ctrl-End onto a display-only last field goes back", {7, 7, 107}, 1, {k::kCtrlEnd}, 2},
    {"Ctrl-Home onto a display-only first field goes on", {107, 7, 7}, 3, {k::kCtrlHome}, 2},
    {"Tab passes over display-only places", {7, 107, 7}, 1, {k::kTab}, 3},
};

TEST_F(RunScreen, DisplayOnlyFieldsAreNeverEntered) {
  for (const SkipCase& c : kSkips) {
    RunBench bench;
    ASSERT_EQ(bench.define(1, rows({row(c.codes[0], 3, 10, 4), row(c.codes[1], 4, 10, 4),
                                    row(c.codes[2], 5, 10, 4)})),
              80)
        << c.what;
    for (int key : c.keys) bench.machine.type(key);
    // For the case with no keys F10 is the first key read, so the result shows where the start
    // itself was moved to.
    bench.machine.type(k::kF10);
    EXPECT_EQ(bench.run(1, c.start).field, c.end) << c.what;
  }
}

struct EndingCase {
  const char* what;
  int code;  // of field 2; fields 1 and 3 are plain text
  std::string value;
  std::vector<int> keys;
  int exitCode;
  int field;
  int flagged;
};

// The ten thousands of the code choose the behaviour: 1 ends the run on leaving, 2 only if the
// text changed, 3 makes a selection field. When leaving ends the run, the returned field is the
// one moved to and the flagged field the one left: Enter on field 2 gives 3 and 2. Changed means
// different from the starting text, not touched, so typing X and deleting it again counts as
// unchanged. F10 and Space stay on the field.
const EndingCase kEndings[] = {
    {"leave-exit ends on Enter", 10007, "", {k::kEnter}, 13, 3, 2},
    {"leave-exit ends on Tab", 10007, "", {k::kTab}, 15, 3, 2},
    {"leave-exit ends on Up", 10007, "", {k::kUp}, 16, 1, 2},
    {"F10 on a leave-exit field flags it", 10007, "", {k::kF10}, 10, 2, 2},
    {"F10 on a plain field flags nothing", 7, "", {k::kF10}, 10, 2, 0},
    {"unchanged leave-if-changed goes on", 20007, "AB", {k::kEnter, k::kF10}, 10, 3, 0},
    {"changed leave-if-changed ends", 20007, "AB", {k::kEnd, 'X', k::kEnter}, 13, 3, 2},
    {"changed back is unchanged", 20007, "AB", {k::kEnd, 'X', k::kBackspace, k::kEnter, k::kF10}, 10, 3, 0},
    {"F10 on an unchanged leave-if-changed field", 20007, "AB", {k::kF10}, 10, 2, 0},
    {"F10 on a changed leave-if-changed field", 20007, "AB", {'Q', k::kF10}, 10, 2, 2},
    {"Space chooses a selection field", 30007, "Pick", {'X', k::kEscape, k::kBackspace, k::kSpace}, 32, 2, 2},
    {"leaving a selection field ends", 30007, "Pick", {k::kDown}, 19, 3, 2},
    {"a two-decimal leave-exit number", 10002, "1", {k::kEnter}, 13, 3, 2},
    {"display-only drops leave-exit", 10107, "", {k::kF10}, 10, 3, 0},
};

TEST_F(RunScreen, FieldsThatEndTheRun) {
  for (const EndingCase& c : kEndings) {
    RunBench bench;
    ASSERT_EQ(bench.define(1, rows({row(7, 3, 10, 6), row(c.code, 4, 10, 6), row(7, 5, 10, 6)})), 80)
        << c.what;
    bench.values = {"one", c.value, "three"};
    // No F10 is added here, since many of these keys end the run themselves; cases that go on
    // carry their own F10.
    for (int key : c.keys) bench.machine.type(key);
    const RunResult result = bench.run(1, 2);
    EXPECT_EQ(result.code, c.exitCode) << c.what;
    EXPECT_EQ(result.field, c.field) << c.what;
    EXPECT_EQ(result.flagged, c.flagged) << c.what;
    EXPECT_TRUE(bench.machine.scriptDone()) << c.what;
  }
}

// Typing and the deleting keys have no effect on a selection field, and Space ends the run, so no
// F10 is needed.
TEST_F(RunScreen, ASelectionFieldKeepsItsValue) {
  ASSERT_EQ(define(1, rows({row(30007, 3, 10, 6)})), 80);
  values = {"Pick"};
  machine.type({'X', k::kDelete, 5, k::kBackspace, k::kSpace});  // 5: Ctrl-E
  run(1, 1);
  EXPECT_EQ(values[0], "Pick");
  EXPECT_EQ(text(3, 10, 6), "Pick  ");
}

// The added 1000 makes a full field move on by itself. With width 3 the "c" fills field 1, and the
// "d" already lands in field 2 without an Enter.
TEST_F(RunScreen, AutoAdvanceActsAsEnter) {
  ASSERT_EQ(define(1, rows({row(1007, 3, 10, 3), row(7, 4, 10, 3)})), 80);
  machine.typeText("abcd");
  machine.type(k::kF10);
  const RunResult result = run(1, 1);
  EXPECT_EQ(values, (std::vector<std::string>{"abc", "d"}));
  EXPECT_EQ(result.code, 10);
  EXPECT_EQ(result.flagged, 0);
}

// 11007 is 10000 plus 1000 plus 7: filling the field leaves it, and leaving it ends the run. The
// exit code tells this apart from an Enter, which would give 13.
TEST_F(RunScreen, AutoAdvanceOnALeaveExitFieldEndsWithTwenty) {
  ASSERT_EQ(define(1, rows({row(11007, 3, 10, 3), row(7, 4, 10, 3)})), 80);
  machine.typeText("abc");
  const RunResult result = run(1, 1);
  EXPECT_EQ(result.code, exit_code::kAutoAdvance);
  EXPECT_EQ(result.flagged, 1);
  EXPECT_EQ(result.field, 2);
  EXPECT_EQ(values[0], "abc");
}

// Retyping "abc" over "abc" fills the field and so advances, but the text equals the starting
// text, so leaving does not end the run. F10 is then read in field 2.
TEST_F(RunScreen, AutoAdvanceLeavingAnUnchangedFieldGoesOn) {
  ASSERT_EQ(define(1, rows({row(21007, 3, 10, 3), row(7, 4, 10, 3)})), 80);
  values = {"abc", ""};
  machine.typeText("abc");
  machine.type(k::kF10);
  const RunResult result = run(1, 1);
  EXPECT_EQ(result.code, 10);
  EXPECT_EQ(result.field, 2);
}

// Esc restores the text the field had on entry, and the run stays in the field. End is needed
// before the D so that it is added after "ABC".
TEST_F(RunScreen, EscPutsBackTheStartingTextAndEditingGoesOn) {
  ASSERT_EQ(define(1, rows({row(7, 3, 10, 6), row(7, 4, 10, 6)})), 80);
  values = {"ABC", ""};
  machine.type({'X', 'Y', k::kEscape});
  machine.then([&] { EXPECT_EQ(text(3, 10, 6), "ABC   "); });
  machine.type({k::kEnd, 'D', k::kF10});
  const RunResult result = run(1, 1);
  EXPECT_EQ(result.code, 10);
  EXPECT_EQ(values[0], "ABCD");
}

// The E in the exit string turns Esc into an ending key. The text is then kept as typed, "X", and
// not put back to "ABC".
TEST_F(RunScreen, EscWithEEndsTheRunKeepingTheText) {
  ASSERT_EQ(define(1, rows({row(7, 3, 10, 6), row(7, 4, 10, 6)}), {}, "0E"), 80);
  values = {"ABC", ""};
  machine.type({'X', k::kEscape});
  const RunResult result = run(1, 1);
  EXPECT_EQ(result.code, exit_code::kEscape);
  EXPECT_EQ(result.field, 1);
  EXPECT_EQ(values[0], "X");
}

TEST_F(RunScreen, RefusalsKeepTheRunOnTheField) {
  // The fixture passes 0 as the second value; this test starts the kit again with 2 before it
  // counts beeps.
  kit.INITWIND(0, 2, 8, 0, 0);
  ASSERT_EQ(define(1, rows({row(2, 3, 10, 8), row(8, 4, 10, 8), row(7, 5, 10, 4)})), 80);
  // "123456" fits while typing, but with two decimals it becomes "123456.00", nine characters for
  // a width of 8. Enter is therefore refused, and the typed text stays for correction.
  machine.typeText("123456");
  machine.type(k::kEnter);
  machine.then([&] {
    EXPECT_EQ(machine.beeps(), 1);
    EXPECT_EQ(cursor().row, 3);
    EXPECT_EQ(text(3, 10, 8), "123456  ");
  });
  machine.type({k::kEnd, k::kBackspace, k::kBackspace, k::kBackspace, k::kEnter});
  // There is no month 13, so Tab is refused and the cursor stays in row 4. The same keys with 12
  // in front are accepted.
  machine.typeText("13-01-93");
  machine.type(k::kTab);
  machine.then([&] {
    EXPECT_EQ(machine.beeps(), 2);
    EXPECT_EQ(cursor().row, 4);
  });
  machine.type({'1', '2', '-', '0', '1', '-', '9', '3', k::kTab, k::kF10});
  const RunResult result = run(1, 1);
  EXPECT_EQ(values, (std::vector<std::string>{"123.00", "12-01-93", ""}));
  EXPECT_EQ(text(3, 10, 8), "  123.00");
  EXPECT_EQ(result.field, 3);
}

TEST_F(RunScreen, TheActiveColourMarksTheFieldBeingEdited) {
  // The high bit of the active colour is dropped: 0x4F + 128 is 207, and 207 modulo 128 is 0x4F
  // again, the attribute checked below.
  ASSERT_EQ(define(1, rows({row(7, 3, 10, 6), row(2, 4, 10, 6)}), {}, "0", 0x4F + 128), 80);
  values = {"abc", "1"};
  machine.then([&] {
    EXPECT_TRUE(testing::attributesAre(machine.screen(), 3, 10, 6, 0x4F));
    EXPECT_TRUE(testing::attributesAre(machine.screen(), 4, 10, 6, kOwn));
  });
  machine.type(k::kEnter);
  machine.then([&] {
    EXPECT_TRUE(testing::attributesAre(machine.screen(), 3, 10, 6, kOwn));
    EXPECT_TRUE(testing::attributesAre(machine.screen(), 4, 10, 6, 0x4F));
  });
  machine.type(k::kF10);
  run(1, 1);
  // Ending the run also takes the active colour off the last edited field and redraws its number
  // right-aligned.
  EXPECT_TRUE(testing::attributesAre(machine.screen(), 4, 10, 6, kOwn));
  EXPECT_EQ(text(4, 10, 6), "  1.00");
}

// Letters are raised before they are compared with the restriction: a, b and c pass as A, B and C,
// while d and x are refused. The empty restriction of field 2 lets xyz through.
TEST_F(RunScreen, RestrictionsLimitTheTextFields) {
  ASSERT_EQ(define(1, rows({row(17, 3, 10, 6), row(7, 4, 10, 6)}), {"ABC", ""}), 80);
  machine.typeText("abcdx");
  machine.type(k::kEnter);
  machine.typeText("xyz");
  machine.type(k::kF10);
  run(1, 1);
  EXPECT_EQ(values, (std::vector<std::string>{"ABC", "xyz"}));
}

TEST_F(RunScreen, AnEmptyExitStringIgnoresTheFarKeysButStillMoves) {
  for (const char* exitString : {"", "R0"}) {
    RunBench bench;
    ASSERT_EQ(bench.define(1, rows({row(7, 3, 10, 6), row(10007, 4, 10, 6)}), {}, exitString), 80);
    // The first six keys must leave the run on field 1: had Down reached leave-exit field 2, a
    // later move off it would have ended the run. X then goes into field 1 and Enter, which still
    // works, moves to field 2, where the second Enter ends the run and wraps the field to 1.
    bench.machine.type({k::kDown, k::kCtrlEnd, k::kShiftTab, k::kPageDown, k::kF10, k::kUp, 'X', k::kEnter});
    bench.machine.type({'Y', k::kEnter});
    const RunResult result = bench.run(1, 1);
    EXPECT_EQ(bench.values, (std::vector<std::string>{"X", "Y"})) << exitString;
    EXPECT_EQ(result.code, 13) << exitString;
    EXPECT_EQ(result.flagged, 2) << exitString;
    EXPECT_EQ(result.field, 1) << exitString;
  }
}

TEST_F(RunScreen, ARunCutShortLeavesScreenModeOff) {
  ASSERT_EQ(define(1, rows({row(7, 3, 10, 6)})), 80);
  machine.type('X');
  EXPECT_THROW(run(1, 1), testing::ScriptExhausted);
  EXPECT_FALSE(input.screenMode());
}

// Covers a number not yet defined, a number out of range and a definition refused for code 9. In
// each case the run returns before reading a key and leaves the values as they were.
TEST_F(RunScreen, AnUndefinedOrRejectedScreenDoesNotRun) {
  values = {"a"};
  EXPECT_EQ(run(4, 1).code, exit_code::kNotRun);
  EXPECT_EQ(run(0, 1).code, exit_code::kNotRun);
  ASSERT_EQ(define(4, rows({row(9, 3, 10, 6)})), screen_error::kFieldCode);
  EXPECT_EQ(run(4, 1).code, exit_code::kNotRun);
  EXPECT_EQ(machine.keyboardWaits(), 0);
  EXPECT_EQ(values, std::vector<std::string>{"a"});
}

// Pasted text typed into a running screen: each line into a field, each line
// end on to the next field, never ending the run or leaving the screen.
struct PasteCase {
  const char* what;
  std::vector<int> codes;  // the three fields' codes, rows 3 to 5, width 6
  std::vector<std::string> start;
  int field;  // where the run starts
  std::string paste;
  std::vector<int> keys;  // typed after the paste, before F10
  std::vector<std::string> values;
  // The field in which F10 is read, hence the place where the paste and the later keys left the
  // run.
  int lastField;
};

// clang-format off
const PasteCase kPastes[] = {
    {"each line fills a field", {7, 7, 7}, {"old", "", ""}, 1, "ab\ncd\nef", {}, {"ab", "cd", "ef"}, 3},
    {"a line longer than its field is cut at the width", {7, 7, 7}, {"", "", ""}, 1, "abcdefgh\nxy", {},
     {"abcdef", "xy", ""}, 2},
    {"a leave-exit field does not end the run", {7, 10007, 7}, {"", "", ""}, 1, "a\nb\nc", {}, {"a", "b", "c"}, 3},
    {"a leave-if-changed field does not end the run", {20007, 7, 7}, {"x", "", ""}, 1, "a\nb", {}, {"a", "b", ""}, 2},
    {"a selection field takes no text", {7, 30007, 7}, {"", "Pick", ""}, 1, "a\nb\nc", {}, {"a", "Pick", "c"}, 3},
    {"a display-only field is passed over", {7, 107, 7}, {"", "shown", ""}, 1, "a\nb", {}, {"a", "shown", "b"}, 3},
    {"an auto-advance field is cut, not advanced", {1007, 7, 7}, {"", "", ""}, 1, "abcdefgh\nxy", {},
     {"abcdef", "xy", ""}, 2},
    {"after the last field the rest is dropped", {7, 7, 7}, {"keep", "", ""}, 2, "x\ny\nz\nw", {},
     {"keep", "x", "y"}, 3},
    {"keys go on where the paste ended", {7, 7, 7}, {"", "", ""}, 1, "ab\ncd", {'X'}, {"ab", "cdX", ""}, 2},
    {"a line end typed last moves on", {7, 7, 7}, {"", "", ""}, 1, "ab\n", {'Y'}, {"ab", "Y", ""}, 2},
};
// clang-format on

TEST_F(RunScreen, PastedTextFillsTheFieldsAndStaysInTheScreen) {
  // Codes that end or advance the run for typed keys must not do so for pasted text. Typed into
  // the width-6 auto-advance field, "abcdefgh" would carry "gh" into field 2; pasted, it is cut to
  // "abcdef" and only the line end moves on.
  for (const PasteCase& c : kPastes) {
    RunBench bench;
    ASSERT_EQ(bench.define(1, rows({row(c.codes[0], 3, 10, 6), row(c.codes[1], 4, 10, 6),
                                    row(c.codes[2], 5, 10, 6)})),
              80)
        << c.what;
    bench.values = c.start;
    // Queued ahead of the keys, so those continue in the field that the paste reached.
    bench.machine.paste(c.paste);
    for (int key : c.keys) bench.machine.type(key);
    bench.machine.type(k::kF10);
    const RunResult result = bench.run(1, c.field);
    // Code 10 with nothing flagged shows that the closing F10 ended the run, and not a line end
    // leaving one of the special fields.
    EXPECT_EQ(result.code, 10) << c.what;
    EXPECT_EQ(result.flagged, 0) << c.what;
    EXPECT_EQ(result.field, c.lastField) << c.what;
    EXPECT_EQ(bench.values, c.values) << c.what;
    EXPECT_TRUE(bench.machine.scriptDone()) << c.what;
  }
}

}  // namespace
}  // namespace tvx
