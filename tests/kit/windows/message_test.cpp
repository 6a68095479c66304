// The message line and the message box.
#include "platform/key_codes.h"
#include "tests/kit/windows/kit_fixture.h"

namespace tvx::testing {
namespace {

using MessageLineTest = KitTest;

// Checks the message strip and the message box by comparing screen cells before, during and after
// each call. The strip tests open, write and close the line, then compare with a snapshot taken
// beforehand. The box tests mostly go through ask(), which blocks in MSGWIND until the scripted
// machine delivers an answer, so keys, mouse events and machine.then checks must be queued first.
// Checks on a visible box sit in machine.then, because the box is gone once the call returns.
TEST_F(MessageLineTest, PrtmsgCutsAndPadsToTheLineWidth) {
  kit.OPENMSG(21, 7, 10, 27 + 128);
  EXPECT_TRUE(kit.messageLineOpen());
  kit.PRTMSG("A description longer than the line");
  EXPECT_EQ(screenText(screen(), 21, 7, 10), "A descript");
  EXPECT_TRUE(attributesAre(screen(), 21, 7, 10, 27));
  const Cell beyond = at(21, 17);
  kit.PRTMSG("Short");
  EXPECT_EQ(screenText(screen(), 21, 7, 10), "Short     ");
  EXPECT_EQ(at(21, 17), beyond);
}

TEST_F(MessageLineTest, CloseMsgPutsBackTheStripAndClosesTheLine) {
  const auto before = snapshot();
  kit.OPENMSG(21, 7, 66, 27);
  // Two bytes, character and attribute, for each of the 66 cells plus one more make 133. Closing
  // shrinks the buffer to a single byte.
  EXPECT_EQ(kit.WINDMEM(WindowKit::kMessageLineWindow).size(), 66u * 2 + 1);
  kit.PRTMSG("Exit TORVENIX and return to DOS.");
  kit.CLOSEMSG(1);
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(kit.messageLineOpen());
  EXPECT_EQ(kit.WINDMEM(WindowKit::kMessageLineWindow).size(), 1u);
  kit.PRTMSG("nothing");
  kit.CLOSEMSG(1);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(MessageLineTest, SecondOpenChangesOnlyTheColour) {
  const auto before = snapshot();
  kit.OPENMSG(21, 7, 20, 27);
  kit.PRTMSG("first");
  // The line is already open, so the new row, column and width are ignored and only attribute 30
  // is taken over.
  kit.OPENMSG(5, 5, 40, 30);
  kit.PRTMSG("second");
  EXPECT_EQ(screenText(screen(), 21, 7, 6), "second");
  EXPECT_TRUE(attributesAre(screen(), 21, 7, 20, 30));
  // The snapshot runs row by row from 0, so row 5, column 5 is cell 4 * 80 + 4 = 324.
  EXPECT_EQ(at(5, 5), before[4 * 80 + 4]);
  kit.CLOSEMSG(1);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(MessageLineTest, CloseWithFlagZeroKeepsTheLineOpen) {
  const auto before = snapshot();
  kit.OPENMSG(10, 1, 30, 27);
  kit.PRTMSG("text");
  // Flag 0 puts the cells back but must keep the saved strip, since the line can be written and
  // closed again.
  kit.CLOSEMSG(0);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(kit.messageLineOpen());
  kit.PRTMSG("again");
  EXPECT_EQ(screenText(screen(), 10, 1, 5), "again");
  kit.CLOSEMSG(1);
  EXPECT_EQ(snapshot(), before);
}

TEST_F(MessageLineTest, ReopeningSavesAfreshAtTheNewPlace) {
  const auto before = snapshot();
  kit.OPENMSG(21, 7, 20, 27);
  kit.CLOSEMSG(1);
  kit.OPENMSG(3, 3, 10, 30);
  kit.PRTMSG("here");
  EXPECT_EQ(screenText(screen(), 3, 3, 4), "here");
  kit.CLOSEMSG(1);
  EXPECT_EQ(snapshot(), before);
}

class MessageBoxTest : public KitTest {
 protected:
  std::string ask(const std::string& message, const std::string& allowed, int style = 11, int colour = 79) {
    // A start value that no case expects, so that an empty answer can be told from one never
    // written.
    std::string answer = "unset";
    kit.MSGWIND(message, allowed, answer, row, column, colour, style);
    return answer;
  }
  // 100 asks for centring. MSGWIND writes the real position back into both, so a test that asks
  // again must set them anew.
  int row = 100;
  int column = 100;
};

struct AnswerCase {
  const char* what;
  std::string allowed;
  std::vector<int> keys;  // typed in order; the last one ends the box
  bool rightButton;
  std::string answer;
  // Counts the '#' too: 1 means the box stopped at the expected key, 0 that the right button stood
  // in its place.
  size_t keysLeft;
};

class MessageBoxAnswerTest : public MessageBoxTest, public ::testing::WithParamInterface<AnswerCase> {};

TEST_P(MessageBoxAnswerTest, WaitsForAnAllowedKey) {
  const AnswerCase& c = GetParam();
  for (int key : c.keys) machine.type(key);
  if (c.rightButton) machine.pressRight();
  else machine.type('#');  // never read when the box ended where it should
  EXPECT_EQ(ask("Delete entry?", c.allowed), c.answer) << c.what;
  EXPECT_EQ(machine.keysLeft(), c.keysLeft) << c.what;
}

// Letters match in either case and come back in upper case. Escape ends the box even when not
// listed. An empty list takes any key and answers "", except that Escape still answers "\x1b".
INSTANTIATE_TEST_SUITE_P(
    Answers, MessageBoxAnswerTest,
    ::testing::Values(AnswerCase{"lower-case y", "YN", {'q', keys::kF1, 'y'}, false, "Y", 1},
                      AnswerCase{"allowed keys in lower case", "yn", {'N'}, false, "N", 1},
                      AnswerCase{"escape", "YN", {'q', keys::kEscape}, false, "\x1b", 1},
                      AnswerCase{"right button", "YN", {'q'}, true, "\x1b", 0},
                      AnswerCase{"any key", "", {'x'}, false, "", 1},
                      AnswerCase{"any extended key", "", {keys::kF5}, false, "", 1},
                      AnswerCase{"escape with any key", "", {keys::kEscape}, false, "\x1b", 1},
                      AnswerCase{"enter allowed", "\r", {'y', keys::kEnter}, false, "\r", 1}));

TEST_F(MessageBoxTest, LeftButtonAnswersEnter) {
  machine.pressLeft();
  EXPECT_EQ(ask("Press ENTER", "\r"), "\r");
}

TEST_F(MessageBoxTest, MotionIsIgnoredAndTheMouseModeComesBack) {
  machine.moveMouse(0, -40);
  machine.moveMouse(80, 0);
  machine.pressLeft();
  EXPECT_EQ(ask("Sure?", "YN\r"), "\r");
  EXPECT_EQ(kit.mouseMode(), 1);
}

TEST_F(MessageBoxTest, LeftButtonIsNotAnAnswerUnlessEnterIsAllowed) {
  machine.pressLeft();
  // The press arrives as ENTER, which "YN" lacks, so the box waits on until the script runs dry.
  EXPECT_THROW(ask("Sure?", "YN"), ScriptExhausted);
}

TEST_F(MessageBoxTest, FramedBoxShowsTheMessageAndIsRemoved) {
  const auto before = snapshot();
  machine.then([&] {
    // "Delete entry?" is 13 long: the box is 17 x 3, centred at row 12.
    EXPECT_EQ(at(12, 32).character, 218);
    EXPECT_EQ(at(14, 48).character, 217);
    EXPECT_EQ(at(13, 33).character, ' ');
    EXPECT_EQ(screenText(screen(), 13, 34, 13), "Delete entry?");
    EXPECT_TRUE(attributesAre(screen(), 13, 34, 13, 79));
    EXPECT_EQ(at(13, 47).character, ' ');
    EXPECT_EQ(attributeAt(screen(), 15, 49), 8);  // shadow
  });
  machine.type('y');
  EXPECT_EQ(ask("Delete entry?", "YN", 11, 79 + 128), "Y");
  // The centred place is written back: (25 - 3) / 2 + 1 = 12 and (80 - 17) / 2 + 1 = 32, rounded
  // down.
  EXPECT_EQ(row, 12);
  EXPECT_EQ(column, 32);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(kit.FREEWIND(WindowKit::kMessageBoxWindow));
}

// Without a frame the text starts at the given cell, so even the last row will do. Colour 143 (128
// + 15) reaches the cells whole, whereas the framed box shows 79 + 128 as 79.
TEST_F(MessageBoxTest, FramelessBoxWritesTheMessageInTheGivenColour) {
  row = 25;
  column = 2;
  machine.then([&] {
    EXPECT_EQ(screenText(screen(), 25, 2, 9), "Printing.");
    EXPECT_TRUE(attributesAre(screen(), 25, 2, 9, 143));
  });
  machine.type('n');
  EXPECT_EQ(ask("Printing.", "N", 0, 143), "N");
}

TEST_F(MessageBoxTest, Colour255IsBlackOnBlack) {
  row = 5;
  column = 5;
  machine.then([&] { EXPECT_TRUE(attributesAre(screen(), 5, 5, 3, 0)); });
  machine.type('y');
  ask("abc", "Y", 0, 255);
}

TEST_F(MessageBoxTest, ThePreviousWindowIsCurrentAgain) {
  make(3, "", 4, 10, 30, 10, 30, 111);
  machine.type('y');
  ask("Sure?", "Y");
  const auto& current = kit.currentWindow();
  EXPECT_EQ(current.number, 3);
  EXPECT_EQ(current.top, 6);
  EXPECT_EQ(current.height, 8);
  EXPECT_EQ(current.colour, 30);
}

TEST_F(MessageBoxTest, WithNoWindowCurrentNoneIsCurrentAfterwards) {
  machine.type('y');
  ask("Sure?", "Y");
  EXPECT_EQ(kit.currentWindow().number, -1);
}

// While the box waits, the screen's focus (where a screen reader reads) is
// on the first character of its text, framed or not.
TEST_F(MessageBoxTest, TheFocusIsOnTheTextWhileTheBoxWaits) {
  const struct {
    int style;
    int row, column;  // where the box is placed
    Focus focus;
  } cases[] = {{11, 10, 20, {11, 22}}, {0, 5, 7, {5, 7}}, {1, 100, 100, {13, 34}}};
  for (const auto& c : cases) {
    machine.then([&] { EXPECT_EQ(screen().focus(), c.focus) << "style " << c.style; });
    machine.type('y');
    // Set in each round, as the previous call wrote its own position back.
    row = c.row;
    column = c.column;
    ask("Delete entry?", "Y", c.style);
  }
  EXPECT_TRUE(machine.scriptDone());
}

// Needs its own machine, as the fixture's kit uses signal mode 0, which is silent. The rejected
// 'q' adds no beep.
TEST_F(MessageBoxTest, SignalsOnceWhenShown) {
  TestMachine loud;
  WindowKit kit2(loud);
  kit2.INITWIND(0, 2, 8, 0, 0);
  loud.type({'q', 'y'});
  std::string answer;
  int r = 100, c = 100;
  kit2.MSGWIND("Sure?", "Y", answer, r, c, 79, 11);
  EXPECT_EQ(loud.beeps(), 1);
}

}  // namespace
}  // namespace tvx::testing
