// The printer channel: readiness, the reset sequence, the column count and
// the printer-on prompt.
#include <gtest/gtest.h>

#include "platform/key_codes.h"
#include "printer/printer_channel.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

using testing::ScriptExhausted;
using testing::TestMachine;
using testing::screenText;

struct Channel : ::testing::Test {
  TestMachine machine;
  WindowKit kit{machine};
  PrinterChannel printer{kit};
  void SetUp() override { kit.INITWIND(0, 0, 8, 0, 0); }
};

struct StatusCase {
  uint8_t status;
  bool ready;
};

class ReadinessTest : public Channel, public ::testing::WithParamInterface<StatusCase> {};

TEST_P(ReadinessTest, OnlyExactly90hIsReady) {
  machine.printer().setStatus(GetParam().status);
  EXPECT_EQ(printer.PRNSTAT(0), GetParam().ready);
  printer.PRNRESET();
  EXPECT_EQ(machine.printer().bytes().size(), GetParam().ready ? 19u : 0u);
}

INSTANTIATE_TEST_SUITE_P(StatusBytes, ReadinessTest,
                         ::testing::Values(StatusCase{0x90, true}, StatusCase{0xD0, false},
                                           StatusCase{0x10, false}, StatusCase{0xB0, false},
                                           StatusCase{0x98, false}, StatusCase{0x00, false},
                                           StatusCase{0x80, false}));

TEST_F(Channel, ResetIsNineteenBytesAndElevenColumns) {
  printer.PRNRESET();
  EXPECT_EQ(machine.printer().bytes(),
            testing::bytes({27, 80, 18, 27, 70, 27, 53, 27, 112, 48, 27, 87, 48, 27, 119, 48, 27, 45, 48}));
  EXPECT_EQ(printer.columnCount(), 12);
  printer.PRNRESET();
  EXPECT_EQ(printer.columnCount(), 23);
}

TEST_F(Channel, ColumnCountFollowsEveryByte) {
  struct Step {
    std::string bytes;
    int column;
  };
  const std::vector<Step> steps = {
      {"abc", 4},
      {std::string(1, '\x1b') + "E", 5},  // the printable parameter counts
      {"\b\b", 3},
      {"\b\b\b\b", 1},  // never below 1
      {"\x0f\x12", 1},  // other control bytes leave it
      {"xy\r", 1},
      {std::string("\xff", 1), 2},
  };
  for (const Step& step : steps) {
    printer.send(step.bytes);
    EXPECT_EQ(printer.columnCount(), step.column) << "after " << step.bytes.size() << " bytes";
  }
}

TEST_F(Channel, CarriageReturnAlwaysTakesALineFeed) {
  printer.send("A\rB");
  printer.lineEnd();
  printer.sendRaw("\r\x1bL");
  EXPECT_EQ(machine.printer().bytes(), "A\r\nB\r\n\r\x1bL");
  // The raw channel leaves the count alone.
  EXPECT_EQ(printer.columnCount(), 1);
}

TEST_F(Channel, PromptIsNotShownWhenReady) {
  EXPECT_TRUE(printer.promptUntilReady());
  EXPECT_EQ(machine.keyboardWaits(), 0);
}

TEST_F(Channel, PromptRedrawsUntilReadyThenGoesOn) {
  machine.printer().switchOff();
  const Cell before = machine.screen().cell(16, 27);
  machine.type('a');  // still off: the box comes again
  machine.then([&] {
    EXPECT_EQ(screenText(machine.screen(), 16, 27, 27), "Please turn your printer on");
    EXPECT_EQ(screenText(machine.screen(), 18, 30, 22), "Press ENTER when ready");
    EXPECT_EQ(screenText(machine.screen(), 20, 27, 27), "Press ESC to return to menu");
    EXPECT_EQ(machine.screen().cell(16, 27).attribute, 4 * 16 + 15);
    EXPECT_EQ(machine.screen().cell(14, 22).character, 201);
    machine.printer().switchOn();
  });
  machine.type(keys::kEnter);
  EXPECT_TRUE(printer.promptUntilReady());
  EXPECT_EQ(machine.screen().cell(16, 27), before);
  EXPECT_TRUE(kit.FREEWIND(15));
}

TEST_F(Channel, EscInThePromptCancels) {
  machine.printer().switchOff();
  machine.type(keys::kEscape);
  EXPECT_FALSE(printer.promptUntilReady());
  EXPECT_TRUE(kit.FREEWIND(15));
  EXPECT_TRUE(machine.printer().bytes().empty());
}

TEST_F(Channel, FailedWriteIsReportedOnce) {
  machine.printer().failWrites(true);
  printer.send("lost\r");
  EXPECT_TRUE(printer.takeWriteFailure());
  EXPECT_FALSE(printer.takeWriteFailure());
  EXPECT_TRUE(machine.printer().bytes().empty());
}

}  // namespace
}  // namespace tvx
