// The printer channel: readiness, the reset sequence, the column count, the
// printer-on prompt and the wait on a printer that holds the bytes up.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "platform/key_codes.h"
#include "printer/printer_channel.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

using testing::screenText;
using testing::TestMachine;

// Checks the bytes and the column count a PrinterChannel produces, mostly against the test
// machine's printer and once against a port that holds bytes back. The fixture's members are built
// in declaration order, because the kit needs the machine and the channel needs the kit; SetUp
// then calls INITWIND before the test body runs. Keys and callbacks are queued on the machine
// first and used up by the call under test, so a script has to be complete before that call.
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

// 0xD0, 0xB0 and 0x98 contain both bits of 0x90 plus one more, so a check by mask would let them
// through; 0x10 and 0x80 have only one of the two bits.
INSTANTIATE_TEST_SUITE_P(StatusBytes, ReadinessTest,
                         ::testing::Values(StatusCase{0x90, true}, StatusCase{0xD0, false},
                                           StatusCase{0x10, false}, StatusCase{0xB0, false},
                                           StatusCase{0x98, false}, StatusCase{0x00, false},
                                           StatusCase{0x80, false}));

// Eleven of the 19 bytes are printable (P F 5 p 0 W 0 w 0 - 0) and the count starts at 1, hence
// 12. The reset does not put the count back, so a second one adds 11 more and gives 23.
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
      {"abc", 4},      {std::string(1, '\x1b') + "E", 5},  // the printable parameter counts
      {"\b\b", 3},     {"\b\b\b\b", 1},  // never below 1
      {"\x0f\x12", 1},  // other control bytes leave it
      {"xy\r", 1},     {std::string("\xff", 1), 2},
  };
  // One channel runs through all the steps, so each expected column builds on the one before:
  // "abc" takes 1 to 4, ESC E to 5, two backspaces to 3. Reordering the steps changes the numbers.
  for (const Step& step : steps) {
    printer.send(step.bytes);
    EXPECT_EQ(printer.columnCount(), step.column) << "after " << step.bytes.size() << " bytes";
  }
}

TEST_F(Channel, CarriageReturnAlwaysTakesALineFeed) {
  printer.send("A\rB");
  printer.lineEnd();
  printer.sendRaw("\r\x1bL");
  // send adds the line feed after "A\r" and lineEnd writes the pair itself, while sendRaw passes
  // its carriage return on without one.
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
  // The callback below sits in the script between this key and Enter, so it sees the box as drawn
  // the second time, and switches the printer on just before Enter is read.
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
  // The cell saved before the prompt must be back, which shows that the box restored what it
  // covered.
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
  // Asking for the failure also clears it, so one failed write cannot be reported again for a
  // later job.
  EXPECT_FALSE(printer.takeWriteFailure());
  EXPECT_TRUE(machine.printer().bytes().empty());
}

// A printer that takes `capacity` bytes per look and holds the rest; it can
// be made to take nothing at all.
class SlowPort : public PrinterPort {
 public:
  explicit SlowPort(size_t perLook) : perLook_(perLook) {}
  uint8_t status() override { return printer_status::kReady; }
  void write(std::string_view bytes) override {
    if (!dropping_) held_.append(bytes);
  }
  bool holding() const override { return !held_.empty(); }
  // Moves at most perLook_ bytes and returns true only if some moved. With 0 per look it stays
  // false and the bytes stay held, so only a cancel can end the wait. The time limit is ignored,
  // which keeps the test from sleeping.
  bool pump(std::chrono::milliseconds) override {
    size_t n = std::min(perLook_, held_.size());
    taken_.append(held_, 0, n);
    held_.erase(0, n);
    return n > 0;
  }
  // Empties what is held and discards later writes too, until jobBoundary is called.
  void cancelJob() override {
    held_.clear();
    dropping_ = true;
    cancelled_ = true;
  }
  void jobBoundary() override { dropping_ = false; }
  bool takeWriteFailure() override { return false; }
  void close(std::chrono::milliseconds) override {}
  uint64_t bytesSent() const override { return taken_.size(); }
  std::string description() const override { return "slow"; }

  std::string taken_;
  bool cancelled_ = false;

 private:
  size_t perLook_;
  std::string held_;
  bool dropping_ = false;
};

class SlowPrinterMachine : public TestMachine {
 public:
  explicit SlowPrinterMachine(size_t perLook) : port(perLook) {}
  // Puts the slow port in place of the machine's printer for a channel built on this machine.
  PrinterPort& printerPort() override { return port; }
  SlowPort port;
};

// While the printer holds bytes the keyboard is watched: ESC (after any
// other keys typed meanwhile) cancels the job; without it every byte goes
// out, however slowly, and nothing is dropped.
TEST(HeldPrinter, EscapeCancelsAndWaitingDropsNothing) {
  struct Case {
    const char* what;
    size_t perLook;
    std::vector<int> keys;
    bool cancelled;
  };
  const Case cases[] = {
      {"ESC while nothing is taken", 0, {keys::kEscape}, true},
      {"other keys first, then ESC", 0, {'a', keys::kEnter, keys::kEscape}, true},
      {"a slow printer and no keys", 7, {}, false},
  };
  const std::string job = std::string(200, 'x') + "\r";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SlowPrinterMachine machine(c.perLook);
    WindowKit kit(machine);
    kit.INITWIND(0, 0, 8, 0, 0);
    PrinterChannel printer(kit);
    for (int key : c.keys) machine.type(key);
    printer.send(job);
    EXPECT_EQ(machine.port.cancelled_, c.cancelled);
    // Holds in both outcomes: a cancel empties the port, and without one send returns only after
    // the port has been pumped dry.
    EXPECT_FALSE(machine.port.holding());
    if (!c.cancelled) {
      EXPECT_EQ(machine.port.taken_, job + "\n");
    }
    printer.send("after\r");  // the rest of a cancelled job is dropped with it
    EXPECT_EQ(machine.port.taken_.find("after") != std::string::npos, !c.cancelled);
  }
}

}  // namespace
}  // namespace tvx
