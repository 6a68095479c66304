// The field editor, driven key by key on real screen cells: the fresh rule,
// insert and overwrite, the number rules, the case rules, exit keys and
// selection fields. The text is read back from the cells it was typed into.
#include <gtest/gtest.h>

#include "tests/kit/input/input_fixture.h"

namespace tvx {
namespace {

using testing::InputFixture;
namespace k = keys;

// The field covers columns 10 to 17; a cursor after a full text stands at column 18.
constexpr int kRow = 5, kColumn = 10, kWidth = 8;
constexpr uint8_t kColour = 0x1E;
constexpr int kCtrlE = 5;

// One editor with its own screen and key script. The constructor sets only place, width, colour
// and kind; a test changes other settings through input.editor() before it starts the edit.
struct EditorBench : InputFixture {
  EditorBench() {
    InputKit::EditorField& field = input.editor();
    field.row = kRow;
    field.column = kColumn;
    field.width = kWidth;
    field.colour = kColour;
    field.kind = InputKit::Kind::kText;
  }
  // Edits `start` with the keys typed and returns the text read back.
  std::string edit(const std::string& start, std::initializer_list<int> keys,
                   const std::string& allowed = "") {
    // The keys must be queued before EDITFIELD, which returns only when one of them ends the
    // field.
    machine.type(keys);
    // Nine characters, more than the eight cells hold, so a buffer that is never written fails the
    // length check below.
    std::string buffer = "untouched";
    input.EDITFIELD(start, buffer, allowed);
    EXPECT_EQ(static_cast<int>(buffer.size()), input.editLength());
    return buffer;
  }
  // Returns all eight cells with their trailing blanks, and only at the default place; a test that
  // moves the field reads with text() instead.
  std::string cells() const { return text(kRow, kColumn, kWidth); }
};

struct TypingCase {
  const char* what;
  const char* start;
  std::vector<int> keys;
  const char* expected;
};

struct FieldEditor : ::testing::Test, EditorBench {};

// While a field is fresh, the first letter typed replaces the whole text. End, Right, Ins and Del
// end that state; Home, and Left at the start, do not. Two rows reach "AELLO" by different ways:
// Ins writes A over the H, while Del removes the H and A is then inserted before "ELLO".
const TypingCase kFreshRule[] = {
    {"a first Space empties and types nothing", "HELLO", {k::kSpace}, ""},
    {"a first letter replaces", "HELLO", {'A'}, "A"},
    {"after End it inserts", "HELLO", {k::kEnd, 'A'}, "HELLOA"},
    {"after Right it inserts", "HELLO", {k::kRight, 'A'}, "HAELLO"},
    {"after Ins it overwrites", "HELLO", {k::kInsert, 'A'}, "AELLO"},
    {"Home keeps the field fresh", "HELLO", {k::kHome, 'A'}, "A"},
    {"Left at the start keeps it fresh", "HELLO", {k::kLeft, 'A'}, "A"},
    {"Del edits at the cursor", "HELLO", {k::kDelete, 'A'}, "AELLO"},
    {"a later Space is typed", "HELLO", {k::kEnd, k::kSpace}, "HELLO "},
    {"Space after emptying is typed", "HELLO", {k::kSpace, k::kSpace, 'A'}, " A"},
    {"Backspace deletes before the cursor", "HELLO", {k::kRight, k::kRight, k::kBackspace}, "HLLO"},
    {"Backspace at the start does nothing", "HELLO", {k::kBackspace}, "HELLO"},
    {"Ctrl-E empties", "HELLO", {kCtrlE, 'X'}, "X"},
    {"Ctrl-E on an empty field does nothing", "", {kCtrlE, 'X'}, "X"},
    {"an empty field takes the first letter", "", {'A', 'B'}, "AB"},
    {"Del character 127 is ignored", "AB", {k::kEnd, 127}, "AB"},
    {"control codes are ignored", "AB", {k::kEnd, 1, 7, 12}, "AB"},
    {"typing in the middle inserts", "ACD", {k::kRight, 'B'}, "ABCD"},
    {"Home then typing inserts once not fresh", "BC", {k::kEnd, k::kHome, 'A'}, "ABC"},
};

TEST_F(FieldEditor, FreshRuleAndEditingKeys) {
  for (const TypingCase& c : kFreshRule) {
    // A new bench for each row, so that no cells, cursor mode or unread keys carry over from the
    // row before.
    EditorBench fresh;
    std::vector<int> keys = c.keys;
    for (int key : keys) fresh.machine.type(key);
    fresh.machine.type(k::kEnter);
    std::string buffer;
    fresh.input.EDITFIELD(c.start, buffer, "");
    EXPECT_EQ(buffer, c.expected) << c.what;
    EXPECT_EQ(fresh.input.editExitCode(), exit_code::kEnter) << c.what;
    // What the caller gets is what stands in the cells, blanks after it.
    std::string shown = c.expected;
    // cells() includes the blanks, so "A" has to be compared as A and seven spaces. This also
    // catches old letters left behind in the field.
    shown.resize(kWidth, ' ');
    EXPECT_EQ(fresh.cells(), shown) << c.what;
  }
}

TEST_F(FieldEditor, StartPaintsTheFieldAndPlacesAnInsertCursor) {
  // A foreign cell in the last column of the field: it turns blank and takes the field's colour
  // only if painting covers the full width, not just the two letters of "AB".
  machine.screen().setCell(kRow, kColumn + 7, Cell{'Z', 0x70});
  // A then() step runs inside EDITFIELD, when the script reaches it between two keys, so it sees
  // the screen as it stands at that moment of the edit.
  machine.then([&] {
    EXPECT_EQ(cells(), "AB      ");
    for (int i = 0; i < kWidth; ++i) EXPECT_EQ(attribute(kRow, kColumn + i), kColour) << i;
    // The first cell after the field must keep its own attribute.
    EXPECT_EQ(attribute(kRow, kColumn + kWidth), 0x07);
    EXPECT_EQ(cursor().row, kRow);
    EXPECT_EQ(cursor().column, kColumn);
    EXPECT_EQ(cursor().startLine, 6);
    EXPECT_EQ(cursor().endLine, 7);
    EXPECT_FALSE(cursor().hidden);
  });
  machine.type(k::kEnd);
  machine.then([&] { EXPECT_EQ(cursor().column, kColumn + 2); });
  machine.type(k::kEnter);
  std::string buffer;
  input.EDITFIELD("AB", buffer, "");
}

// Ten characters do not fit eight cells. The stars become the text itself: they are returned and
// counted in the length.
TEST_F(FieldEditor, ATextLongerThanTheFieldStartsAsStars) {
  EXPECT_EQ(edit("ABCDEFGHIJ", {k::kEnter}), "********");
  EXPECT_EQ(input.editLength(), kWidth);
}

TEST_F(FieldEditor, InsertAtAFullFieldDoesNothing) {
  // End has already ended the fresh state, so the Y after Home is an insertion into a full field
  // and is refused; in a fresh field it would have replaced everything.
  EXPECT_EQ(edit("ABCDEFGH", {k::kEnd, 'X', k::kHome, 'Y', k::kEnter}), "ABCDEFGH");
  // Not even in the middle: nothing falls off the end.
  EditorBench again;
  EXPECT_EQ(again.edit("ABCDEFGH", {k::kRight, 'X', k::kEnter}), "ABCDEFGH");
}

// The cursor's start line tells the modes apart: 6 for insert, 1 for overwrite. The X after End
// finds no cell to overwrite, because the cursor stands behind the last one.
TEST_F(FieldEditor, OverwriteAtAFullFieldReplacesTheLastCell) {
  machine.type(k::kInsert);
  machine.then([&] {
    EXPECT_EQ(cursor().startLine, 1);
    EXPECT_EQ(cursor().endLine, 7);
  });
  machine.type({k::kEnd, 'X'});  // at the width: ignored
  machine.then([&] { EXPECT_EQ(cells(), "ABCDEFGH"); });
  // Left goes back onto the H, X replaces it, and the cursor moves on to column 18 again.
  machine.type({k::kLeft, 'X'});
  machine.then([&] { EXPECT_EQ(cursor().column, kColumn + kWidth); });
  machine.type(k::kEnter);
  std::string buffer;
  input.EDITFIELD("ABCDEFGH", buffer, "");
  EXPECT_EQ(buffer, "ABCDEFGX");
}

TEST_F(FieldEditor, OverwritePastTheEndLengthens) {
  // Overwriting at the end of the text appends while there is room: "AB" becomes "ABC", then x
  // replaces the A.
  EXPECT_EQ(edit("AB", {k::kInsert, k::kEnd, 'C', k::kHome, 'x', k::kEnter}), "xBC");
}

TEST_F(FieldEditor, InsSwitchesBackAndCtrlEReturnsToInsert) {
  machine.type({k::kInsert, k::kInsert});
  machine.then([&] { EXPECT_EQ(cursor().startLine, 6); });
  // The third Ins turns overwrite on again, so a start line of 6 afterwards can only be the work
  // of Ctrl-E.
  machine.type({k::kInsert, kCtrlE});
  machine.then([&] {
    EXPECT_EQ(cursor().startLine, 6);
    EXPECT_EQ(cursor().column, kColumn);
    EXPECT_EQ(cells(), "        ");
  });
  machine.type({'Q', k::kEnter});
  std::string buffer;
  input.EDITFIELD("ABC", buffer, "");
  EXPECT_EQ(buffer, "Q");
}

TEST_F(FieldEditor, DeleteAndBackspaceShiftTheCells) {
  // Right and Del take out the B, End and Backspace the H. The cells close up to the left and two
  // blanks fill the end.
  EXPECT_EQ(edit("ABCDEFGH", {k::kRight, k::kDelete, k::kEnd, k::kBackspace, k::kEnter}), "ACDEFG");
  EXPECT_EQ(cells(), "ACDEFG  ");
}

struct NumberCase {
  const char* what;
  int decimals;
  const char* start;
  std::vector<int> keys;
  const char* expected;
};

// A refused key is dropped and typing goes on, so "1.5.2" becomes "1.52". Minus is taken only at
// the first position, and a point only if decimals are allowed and the text has none yet. The
// point in a fresh "3.50" does not count, since the first key replaces that text.
const NumberCase kNumberRules[] = {
    {"minus only at the first position", 2, "", {'1', '-', '2'}, "12"},
    {"minus at the first position", 2, "", {'-', '1'}, "-1"},
    {"a second point is refused", 2, "", {'1', '.', '5', '.', '2'}, "1.52"},
    {"a point without decimals is refused", 0, "", {'1', '.', '2'}, "12"},
    {"a fresh field with a point takes a point", 2, "3.50", {'.', '5'}, ".5"},
    {"letters are refused", 2, "", {'a', '1', ' '}, "1"},
    {"a refused key keeps the field fresh", 2, "7", {'x', '8'}, "8"},
    {"minus after the start is refused in insert", 0, "5", {k::kEnd, '-'}, "5"},
    {"minus moved in front by Home", 0, "5", {k::kEnd, k::kHome, '-'}, "-5"},
};

TEST_F(FieldEditor, NumberRules) {
  for (const NumberCase& c : kNumberRules) {
    EditorBench fresh;
    fresh.input.editor().kind = InputKit::Kind::kNumber;
    fresh.input.editor().decimals = c.decimals;
    for (int key : c.keys) fresh.machine.type(key);
    fresh.machine.type(k::kEnter);
    std::string buffer;
    // The list allows both minus and point, so where one is refused, the number rules did it and
    // not the list.
    fresh.input.EDITFIELD(c.start, buffer, "1234567890-.");
    EXPECT_EQ(buffer, c.expected) << c.what;
  }
}

TEST_F(FieldEditor, CaseRules) {
  input.editor().caseRule = InputKit::CaseRule::kLower;
  // The case rule reaches beyond A to Z: 0x8E becomes 0x84, 0x9A becomes 0x81, 0x99 becomes 0x94
  // and 0xA5 becomes 0xA4.
  EXPECT_EQ(edit("", {'A', 0x8E, 0x9A, 0x99, 0xA5, 'z', k::kEnter}), "a\x84\x81\x94\xA4z");
  EditorBench upper;
  upper.input.editor().caseRule = InputKit::CaseRule::kUpper;
  // The literal is split because A and 1 are hex digits and would otherwise be read as part of the
  // escape before them.
  EXPECT_EQ(upper.edit("", {0xA4, 'a', 0x84, 0x81, 0x94, '1', k::kEnter}), "\xA5" "A\x8E\x9A\x99" "1");
}

// The list is matched with case, so b is refused although B is in it. An empty list means no limit
// for a text field, but a field of kind kNone then takes nothing.
TEST_F(FieldEditor, AllowedCharacters) {
  EXPECT_EQ(edit("", {'A', 'D', 'b', 'C', k::kEnter}, "ABC"), "AC");
  EditorBench noKind;
  noKind.input.editor().kind = InputKit::Kind::kNone;
  EXPECT_EQ(noKind.edit("", {'A', '1', k::kEnter}, ""), "");
  EditorBench noKindWithList;
  noKindWithList.input.editor().kind = InputKit::Kind::kNone;
  EXPECT_EQ(noKindWithList.edit("", {'A', '1', 'B', k::kEnter}, "AB"), "AB");
}

struct ExitCase {
  const char* what;
  bool screenMode;
  // In this mode Enter does nothing unless enterFlag is set, while Esc still ends the field.
  bool exitKeyMode;
  bool enterFlag;
  int mask;
  // A selection field: letters and editing keys do nothing, Space ends it with 32, and Right
  // leaves at once instead of moving. Esc ends it only with the E bit, whereas an ordinary field
  // ends on Esc either way, with 27 or 28.
  bool viewOnly;
  const char* start;
  // Keys that must be ignored or only move stand before the last one. In "AB" two Rights reach the
  // end of the text and the third leaves with 15.
  std::vector<int> keys;  // the last one ends the field
  int code;
  const char* text;
};

const int kF10Bit = 1 << 10;

// clang-format off
const ExitCase kExits[] = {
    {"Enter ends", false, false, false, 0, false, "", {'X', k::kEnter}, 13, "X"},
    {"Esc ends with 27", false, false, false, 0, false, "AB", {'X', k::kEscape}, 27, "X"},
    {"Esc with E ends with 28", false, false, false, InputKit::kMaskEscapeKeep, false, "AB", {'X', k::kEscape}, 28, "X"},
    {"without an exit set the far keys are ignored", false, false, false, 0, false,
     "", {k::kDown, k::kUp, k::kF10, k::kPageUp, k::kCtrlHome, k::kShiftTab, k::kTab, 'X', k::kEnter}, 13, "X"},
    {"with an exit set Down ends", true, false, false, kF10Bit, false, "", {k::kDown}, 19, ""},
    {"Up", true, false, false, kF10Bit, false, "", {k::kUp}, 16, ""},
    {"Ctrl-Home", true, false, false, kF10Bit, false, "", {k::kCtrlHome}, 17, ""},
    {"Ctrl-End", true, false, false, kF10Bit, false, "", {k::kCtrlEnd}, 18, ""},
    {"Shift-Tab", true, false, false, kF10Bit, false, "", {k::kShiftTab}, 14, ""},
    {"F10 with its bit", true, false, false, kF10Bit, false, "", {k::kF10}, 10, ""},
    {"F1 without its bit is ignored", true, false, false, kF10Bit, false, "", {k::kF1, k::kPageUp, k::kF10}, 10, ""},
    {"PgUp with its bit", true, false, false, InputKit::kMaskPageUp, false, "", {k::kPageUp}, 11, ""},
    {"PgDn with its bit", true, false, false, InputKit::kMaskPageDown, false, "", {k::kPageDown}, 12, ""},
    {"F3 with its bit", true, false, false, 1 << 3, false, "", {k::kF3}, 3, ""},
    {"Tab in screen mode", true, false, false, 0, false, "", {k::kTab}, 15, ""},
    {"Left at the start in screen mode", true, false, false, 0, false, "", {'X', k::kLeft, k::kLeft}, 14, "X"},
    {"Right at the end in screen mode", true, false, false, 0, false, "AB", {k::kEnd, k::kRight}, 15, "AB"},
    {"Right inside the text only moves", true, false, false, 0, false, "AB", {k::kRight, k::kRight, k::kRight}, 15, "AB"},
    {"exit-key mode: Enter does nothing, F10 ends", false, true, false, kF10Bit, false,
     "", {k::kEnter, 'X', k::kDown, k::kF10}, 10, "X"},
    {"exit-key mode with the Enter flag: Enter ends", false, true, true, kF10Bit, false, "", {'X', k::kEnter}, 13, "X"},
    {"exit-key mode still ends on Esc", false, true, false, kF10Bit, false, "AB", {k::kEscape}, 27, "AB"},
    {"selection: Esc without E, letters and editing keys do nothing", true, false, false, 0, true,
     "AB", {k::kEscape, 'X', k::kBackspace, k::kDelete, kCtrlE, k::kInsert, k::kSpace}, 32, "AB"},
    {"selection: Right ends with 15", true, false, false, 0, true, "AB", {k::kRight}, 15, "AB"},
    {"selection: Down ends even without an exit set", true, false, false, 0, true, "AB", {k::kDown}, 19, "AB"},
    {"selection: Esc with E ends", true, false, false, InputKit::kMaskEscapeKeep, true, "AB", {k::kEscape}, 28, "AB"},
};
// clang-format on

TEST_F(FieldEditor, ExitKeysAndCodes) {
  for (const ExitCase& c : kExits) {
    EditorBench fresh;
    InputKit::EditorField& field = fresh.input.editor();
    field.screenMode = c.screenMode;
    field.exitKeyMode = c.exitKeyMode;
    field.enterFlag = c.enterFlag;
    field.exitMask = c.mask;
    field.viewOnly = c.viewOnly;
    // No Enter is added here, since the last key of the row has to end the field by itself.
    for (int key : c.keys) fresh.machine.type(key);
    std::string buffer;
    fresh.input.EDITFIELD(c.start, buffer, "");
    EXPECT_EQ(fresh.input.editExitCode(), c.code) << c.what;
    EXPECT_EQ(buffer, c.text) << c.what;
    // Had an earlier key ended the field, the rest of the script would still be waiting.
    EXPECT_TRUE(fresh.machine.scriptDone()) << c.what;
    // EDITFIELD clears viewOnly on return, so it has to be set again before each selection field.
    EXPECT_FALSE(field.viewOnly) << c.what;
  }
}

TEST_F(FieldEditor, AutoAdvanceFiresWhenTypingFillsTheField) {
  InputKit::EditorField& field = input.editor();
  field.width = 3;
  field.screenMode = true;
  field.autoAdvance = InputKit::AutoAdvance::kArmed;
  // The script holds no exit key: the third letter fills the field and ends it. The code is the
  // same as for Enter, so only kFired shows the difference.
  EXPECT_EQ(edit("", {'a', 'b', 'c'}), "abc");
  EXPECT_EQ(input.editExitCode(), exit_code::kEnter);
  EXPECT_EQ(field.autoAdvance, InputKit::AutoAdvance::kFired);
}

TEST_F(FieldEditor, AutoAdvanceNeedsAScreen) {
  InputKit::EditorField& field = input.editor();
  field.width = 3;
  field.autoAdvance = InputKit::AutoAdvance::kArmed;
  // Without screenMode the full field waits on: d is refused, Enter ends the edit, and the advance
  // stays armed.
  EXPECT_EQ(edit("", {'a', 'b', 'c', 'd', k::kEnter}), "abc");
  EXPECT_EQ(field.autoAdvance, InputKit::AutoAdvance::kArmed);
}

TEST_F(FieldEditor, AFieldNeverReachesPastTheRow) {
  input.editor().column = 75;
  input.editor().width = 10;
  // From column 75 only six cells are left up to column 80, so the width of 10 is cut to 6 and g
  // and h are refused.
  EXPECT_EQ(edit("", {'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', k::kEnter}), "abcdef");
  EXPECT_EQ(text(kRow, 75, 6), "abcdef");
}

TEST_F(FieldEditor, CursorsAreSavedAndRestored) {
  machine.screen().cursor() = Cursor{3, 4, 1, 7, true};
  input.SAVECURSOR();
  // The cursor is overwritten between the two calls, so place, shape and hidden flag can come back
  // only from what SAVECURSOR kept.
  machine.screen().cursor() = Cursor{};
  input.RESTCURSOR();
  EXPECT_EQ(cursor(), (Cursor{3, 4, 1, 7, true}));
}

}  // namespace
}  // namespace tvx
