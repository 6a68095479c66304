// Where the lines of a label or envelope start and the bytes that take the
// printer there: backspaces to the left margin, spaces, line ends.
#include <gtest/gtest.h>

#include "labels/label_printing.h"
#include "labels/print_requests.h"
#include "printer/print_dialogue.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

using testing::bytes;

struct StartColumnCase {
  Placement placement;
  int length;
  int column;
};

class StartColumnTest : public ::testing::TestWithParam<StartColumnCase> {};

TEST_P(StartColumnTest, FollowsThePlacement) {
  const StartColumnCase& c = GetParam();
  EXPECT_EQ(startColumn(c.placement, std::string(static_cast<size_t>(c.length), 'x')), c.column);
}

// Length 21 gives 59 / 2 + 1 = 30.5 and length 23 gives 29.5, and both become 30. A text longer
// than the 80 columns, as with 83, ends up left of column 1.
INSTANTIATE_TEST_SUITE_P(Placements, StartColumnTest,
                         ::testing::Values(StartColumnCase{Placement::kLabels, 0, 1},
                                           StartColumnCase{Placement::kLabels, 30, 1},
                                           StartColumnCase{Placement::kLowerRight, 0, 46},
                                           StartColumnCase{Placement::kLowerRight, 30, 46},
                                           // Top centre: (80 - length) / 2 + 1, halves to the even column.
                                           StartColumnCase{Placement::kTopCentre, 30, 26},
                                           StartColumnCase{Placement::kTopCentre, 21, 30},  // 30.5
                                           StartColumnCase{Placement::kTopCentre, 23, 30},  // 29.5
                                           StartColumnCase{Placement::kTopCentre, 11, 36},  // 35.5
                                           StartColumnCase{Placement::kTopCentre, 1, 40},  // 40.5
                                           StartColumnCase{Placement::kTopCentre, 0, 41},
                                           StartColumnCase{Placement::kTopCentre, 80, 1},
                                           StartColumnCase{Placement::kTopCentre, 83, 0}));  // -0.5

// Members are built in this order and destroyed in reverse, which they rely on: the kit is built
// on the machine and the channel on the kit. INITWIND runs before each test body.
struct Printing : ::testing::Test {
  testing::TestMachine machine;
  WindowKit kit{machine};
  PrinterChannel printer{kit};
  void SetUp() override { kit.INITWIND(0, 0, 8, 0, 0); }
  const std::string& sent() { return machine.printer().bytes(); }
};

// Columns count from 1, so three letters leave the printer at 4. Targets 4 and 2 send nothing; 7
// needs 7 - 4 = 3 spaces.
TEST_F(Printing, MoveToColumnSendsSpacesOnlyWhenShortOfIt) {
  printer.send("abc");  // column 4
  moveToColumn(printer, 4);
  moveToColumn(printer, 2);
  EXPECT_EQ(sent(), "abc");
  moveToColumn(printer, 7);
  EXPECT_EQ(sent(), "abc   ");
  EXPECT_EQ(printer.columnCount(), 7);
}

// ESC is not counted but the "E" after it is, so one backspace returns to the margin. The second
// copy follows a line end and needs none. A sixth, empty line completes the label.
TEST_F(Printing, OneInchLabelsGoBackToTheMarginOnceThenSixLinesEach) {
  printer.send(bytes({27, 69}));  // "E" counts as a column
  const std::vector<std::string> lines = {"A", "B", "", "D", "E"};
  printOneInchData(printer, lines, Placement::kLabels, 2);
  const std::string label = "A\r\nB\r\n\r\nD\r\nE\r\n\r\n";
  EXPECT_EQ(sent(), bytes({27, 69, 8}) + label + label);
}

TEST_F(Printing, NoCopiesSendNothingNotEvenBackspaces) {
  printer.send(bytes({27, 69}));
  printOneInchData(printer, {"A", "B", "C", "D", "E"}, Placement::kLabels, 0);
  printHalfInchData(printer, {"1", "2", "3", "4", "5", "6", "7", "8"}, 0);
  EXPECT_EQ(sent(), bytes({27, 69}));
}

// No backspaces are needed because the first line end already returns to the margin. An empty line
// still gets its 45 spaces.
TEST_F(Printing, LowerRightEnvelopeStartsThirteenLinesDownAtColumn46) {
  printer.send(bytes({27, 69}));
  printOneInchData(printer, {"Ann Smithee", "", "x", "y", "z"}, Placement::kLowerRight, 1);
  std::string expected = bytes({27, 69});
  for (int i = 0; i < 13; ++i) expected += "\r\n";  // the first ends the font bytes' line
  const std::string indent(45, ' ');
  for (const char* line : {"Ann Smithee", "", "x", "y", "z"}) expected += indent + line + "\r\n";
  expected += "\r\n";
  EXPECT_EQ(sent(), expected);
}

TEST_F(Printing, TopCentreEnvelopeCentresEachLineFromTheMargin) {
  printer.PRNRESET();  // 11 printable bytes
  printOneInchData(printer, {"Ann Smithee", "", "12345678901234567890123", "a", "b"}, Placement::kTopCentre,
                   1);
  // The 19 reset bytes are taken from the output itself, so the test judges only what follows
  // them. Eleven letters give (80 - 11) / 2 + 1 = 35.5, rounded to column 36, hence 35 spaces.
  std::string expected = machine.printer().bytes().substr(0, 19) + std::string(11, '\b');
  expected += std::string(35, ' ') + "Ann Smithee\r\n";
  expected += std::string(40, ' ') + "\r\n";
  expected += std::string(29, ' ') + "12345678901234567890123\r\n";
  expected += std::string(39, ' ') + "a\r\n";
  expected += std::string(39, ' ') + "b\r\n";
  expected += "\r\n";
  EXPECT_EQ(sent(), expected);
}

// Eight lines and an empty one. Unlike the one-inch label, the first line is sent without going
// back, right behind the font bytes.
TEST_F(Printing, HalfInchLabelsAreNinePrinterLinesWithoutBackspaces) {
  printer.send(bytes({27, 69}));
  const std::vector<std::string> lines = {"1", "2", "3", "4", "5", "6", "7", "8"};
  printHalfInchData(printer, lines, 2);
  const std::string label = "1\r\n2\r\n3\r\n4\r\n5\r\n6\r\n7\r\n8\r\n\r\n";
  EXPECT_EQ(sent(), bytes({27, 69}) + label + label);
}

TEST(CopiesFromAnswer, TakesTheTwoDigitValueAndNothingElse) {
  struct Case {
    const char* answer;
    int copies;
  };
  // Answers that are not plain digits give 0, so a stray sign or point prints nothing, and a value
  // of three digits is held at 99.
  for (const Case& c : {Case{"02", 2}, Case{"07", 7}, Case{"00", 0}, Case{"99", 99}, Case{"", 0},
                        Case{"-5", 0}, Case{".", 0}, Case{"1.", 0}, Case{"123", 99}}) {
    EXPECT_EQ(copiesFromAnswer(c.answer), c.copies) << '"' << c.answer << '"';
  }
}

}  // namespace
}  // namespace tvx
