// A command as the printer: one run per print job, the same byte stream as a
// file would get, and failures that are reported, not fatal.
#include <gtest/gtest.h>

#include <algorithm>

#include "platform/printer_port.h"
#include "temp_directory.h"

namespace tvx {
namespace {

using testing::TempDirectory;

class CommandPrinter : public ::testing::Test {
 protected:
  std::unique_ptr<PrinterPort> open(const std::string& target) {
    std::string error;
    auto port = openPrinterPort(target, error);
    EXPECT_NE(port, nullptr) << error;
    return port;
  }
  // Each run appends its input to "out" and one line to "runs".
  std::string recordingCommand() const {
    return "|cat >> '" + (dir_ / "out") + "' && echo run >> '" + (dir_ / "runs") + "'";
  }
  int runs() const {
    std::string text = dir_.read("runs");
    return static_cast<int>(std::count(text.begin(), text.end(), '\n'));
  }

  TempDirectory dir_;
};

TEST_F(CommandPrinter, OneRunPerJobThatMovesThePaper) {
  auto port = open(recordingCommand());
  EXPECT_EQ(port->status(), printer_status::kReady);

  port->write("\x1bP\x12");  // modes only: waits for the next job
  port->jobBoundary();
  EXPECT_EQ(runs(), 0);

  port->write("Ann\r\n");
  port->write("Street\r\n");
  port->jobBoundary();
  EXPECT_EQ(runs(), 1);
  EXPECT_EQ(dir_.read("out"), "\x1bP\x12" "Ann\r\nStreet\r\n");

  port->jobBoundary();  // nothing held: no run
  EXPECT_EQ(runs(), 1);

  port->write("\x0c");  // a form feed is a job too
  port->jobBoundary();
  EXPECT_EQ(runs(), 2);

  port->write("\x1b@");  // what is left goes at exit
  port->close();
  EXPECT_EQ(runs(), 3);
  EXPECT_EQ(dir_.read("out"), "\x1bP\x12" "Ann\r\nStreet\r\n\x0c\x1b@");
  EXPECT_EQ(port->bytesSent(), 19u);
  EXPECT_FALSE(port->takeWriteFailure());
  EXPECT_EQ(port->description(), recordingCommand());
}

TEST_F(CommandPrinter, HeldBytesAreHandedOverWhenThePortIsDropped) {
  open(recordingCommand())->write("unfinished");
  EXPECT_EQ(dir_.read("out"), "unfinished");
}

TEST_F(CommandPrinter, FailingCommandIsReportedOnceAndTheNextJobRunsAgain) {
  std::string marker = dir_ / "tries";
  auto port = open("|cat > /dev/null; echo x >> '" + marker + "'; exit 3");
  port->write("job\r\n");
  port->jobBoundary();
  EXPECT_TRUE(port->takeWriteFailure());
  EXPECT_FALSE(port->takeWriteFailure());
  port->write("again\r\n");
  port->jobBoundary();
  EXPECT_TRUE(port->takeWriteFailure());
  EXPECT_EQ(dir_.read("tries"), "x\nx\n");
}

TEST_F(CommandPrinter, CommandThatStopsReadingDoesNotEndTheProgram) {
  auto port = open("|exit 0");
  port->write(std::string(1 << 20, 'x') + "\r\n");  // more than a pipe holds
  port->jobBoundary();
  EXPECT_TRUE(port->takeWriteFailure());
}

TEST_F(CommandPrinter, CommandStartsWithTheOrdinaryBrokenPipeSignal) {
  // The program ignores SIGPIPE; a pipeline inside the command must not.
  auto port = open("|cat > /dev/null; grep SigIgn /proc/self/status > '" + (dir_ / "ignored") + "'");
  port->write("\r\n");
  port->jobBoundary();
  std::string line = dir_.read("ignored");
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(mask & (1ull << (13 - 1)), 0u) << line;  // SIGPIPE is 13
}

}  // namespace
}  // namespace tvx
