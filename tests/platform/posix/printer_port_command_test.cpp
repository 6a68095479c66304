// A command as the printer: one run per print job, the same byte stream as a
// file would get, no wait on a command that is slow or never ends, and
// failures that are reported with the command's own words, not fatal.
#include <gtest/gtest.h>

#include <poll.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <vector>

#include "platform/posix/port_watches.h"
#include "platform/posix/posix_services.h"
#include "platform/printer_port.h"
#include "tests/support/temp_directory.h"

namespace tvx {
namespace {

using namespace std::chrono_literals;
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
  // Looks at the port until `done` holds (a run ends in its own time).
  template <typename Done>
  static bool eventually(PrinterPort& port, Done done) {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
      port.pump(10ms);
      if (done()) return true;
      std::this_thread::sleep_for(5ms);
    }
    return false;
  }

  // Waits as the program's key wait does while the user sits in a menu:
  // nothing but poll() on what the port names, and pump(0) when that moves.
  // False when `done` did not hold within 10 s.
  template <typename Done>
  static bool idleUntil(PrinterPort& port, Done done) {
    for (auto end = std::chrono::steady_clock::now() + 10s; std::chrono::steady_clock::now() < end;) {
      if (done()) return true;
      PortWaits waits = port.waits();
      if (waits.watches.empty() && waits.timeoutMs < 0) return done();  // nothing left to wait on
      std::vector<pollfd> watched;
      addPortWatches(watched, waits);
      ::poll(watched.data(), watched.size(), waits.timeoutMs < 0 ? 1000 : waits.timeoutMs);
      port.pump(0ms);
    }
    return false;
  }

  TempDirectory dir_;
};

TEST_F(CommandPrinter, OneRunPerJobThatMovesThePaper) {
  auto port = open(recordingCommand());
  EXPECT_EQ(port->status(), printer_status::kReady);

  port->write("\x1bP\x12");  // modes only: waits for the next job
  port->jobBoundary();
  port->close(0ms);  // nothing else: still no job
  EXPECT_EQ(runs(), 0);

  port = open(recordingCommand());
  port->write("\x1bP\x12");
  port->jobBoundary();
  port->write("Ann\r\n");
  port->write("Street\r\n");
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return runs() == 1; }));
  EXPECT_EQ(dir_.read("out"), "\x1bP\x12" "Ann\r\nStreet\r\n");

  port->jobBoundary();  // nothing held: no run
  port->write("\x0c");  // a form feed is a job too
  port->jobBoundary();
  port->write("\x1b@");  // mode bytes left at exit are no job
  port->close(5s);
  EXPECT_EQ(runs(), 2);
  EXPECT_EQ(dir_.read("out"), "\x1bP\x12" "Ann\r\nStreet\r\n\x0c");
  PortTotals totals = port->totals();
  EXPECT_EQ(totals.jobs, 2u);
  EXPECT_EQ(totals.bytes, 17u);
  EXPECT_EQ(totals.failedJobs, 0u);
  EXPECT_TRUE(totals.leftBehind.empty());
  EXPECT_FALSE(port->takeWriteFailure());
  EXPECT_EQ(port->description(), recordingCommand());
}

TEST_F(CommandPrinter, FailureIsToldLaterWithTheCommandsOwnWords) {
  struct Case {
    const char* command;
    const char* reason;
  };
  const Case cases[] = {
      {"cat >/dev/null; echo 'lp: no such queue' >&2; echo more >&2; exit 1", "lp: no such queue"},
      {"cat >/dev/null; printf '\\n  \\nsecond line\\n' >&2; exit 1", "second line"},
      {"cat >/dev/null; exit 3", "'cat >/dev/null; exit 3' ended with status 3"},
      {"cat >/dev/null; kill -9 $$", "'cat >/dev/null; kill -9 $$' was killed by signal 9"},
      // Far more error text than is kept: the command is never blocked on it.
      {"cat >/dev/null; yes 'out of labels' | head -c 1000000 >&2; exit 1", "out of labels"},
      {"no-such-spooler-here", "sh: 1: no-such-spooler-here: not found"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    auto port = open(std::string("|") + c.command);
    port->write("job\r\n");
    port->jobBoundary();
    ASSERT_TRUE(eventually(*port, [&] { return port->takeWriteFailure(); }));
    EXPECT_FALSE(port->lastFailure().cancelled);
    EXPECT_EQ(port->lastFailure().reason, c.reason);
    EXPECT_FALSE(port->takeWriteFailure());
    port->close(0ms);
    EXPECT_EQ(port->totals().jobs, 1u);
    EXPECT_EQ(port->totals().failedJobs, 1u);
    EXPECT_EQ(port->totals().lastReason, c.reason);
  }
}

TEST_F(CommandPrinter, EachFailingRunIsReportedAndTheNextJobRunsAgain) {
  std::string marker = dir_ / "tries";
  auto port = open("|cat > /dev/null; echo x >> '" + marker + "'; exit 3");
  for (int job = 1; job <= 2; ++job) {
    port->write("job\r\n");
    port->jobBoundary();
    ASSERT_TRUE(eventually(*port, [&] { return port->takeWriteFailure(); })) << job;
  }
  EXPECT_EQ(dir_.read("tries"), "x\nx\n");
  EXPECT_EQ(port->totals().failedJobs, 2u);
}

TEST_F(CommandPrinter, CommandThatNeverEndsIsLeftRunningAtExit) {
  auto port = open("|cat > '" + (dir_ / "out") + "'; sleep 3 > /dev/null");
  port->write("label\r\n");
  port->jobBoundary();  // returns at once: the run goes on by itself
  EXPECT_FALSE(port->holding());
  ASSERT_TRUE(eventually(*port, [&] { return dir_.read("out") == "label\r\n"; }));
  EXPECT_FALSE(port->takeWriteFailure());
  port->close(100ms);
  ASSERT_EQ(port->totals().leftBehind.size(), 1u);
  EXPECT_NE(port->totals().leftBehind[0].find("still running"), std::string::npos);
  EXPECT_EQ(port->totals().failedJobs, 0u);
}

TEST_F(CommandPrinter, CommandThatStopsReadingFailsTheJobWithoutBlocking) {
  struct Case {
    const char* command;
    const char* reason;
  };
  const Case cases[] = {
      {"|exit 0", "Broken pipe"},
      {"|head -c 10 >/dev/null; echo 'lp: job too large' >&2; exit 1", "lp: job too large"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.command);
    auto port = open(c.command);
    port->write(std::string(1 << 20, 'x') + "\r\n");  // more than a pipe holds
    port->jobBoundary();
    ASSERT_TRUE(eventually(*port, [&] { return port->takeWriteFailure(); }));
    EXPECT_FALSE(port->holding());
    EXPECT_EQ(port->lastFailure().reason, c.reason);
    port->close(0ms);
    EXPECT_EQ(port->totals().failedJobs, 1u);  // one failure, not one per way it was seen
  }
}

TEST_F(CommandPrinter, JobGoesOnWhileTheProgramWaitsForTheUser) {
  // Commands that hold up their own input: much said on the error output
  // before reading, a slow start, a job larger than a pipe holds.
  struct Case {
    const char* name;
    std::string command;
    size_t jobSize;
  };
  const std::string out = "'" + (dir_ / "out") + "'";
  const Case cases[] = {
      {"floods its error output first", "|yes warning | head -c 300000 >&2; cat > " + out, 1000},
      {"starts late, large job", "|sleep 0.3; cat > " + out, 1 << 20},
      {"floods and fails", "|yes warning | head -c 300000 >&2; cat > " + out + "; exit 3", 1000},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ::unlink((dir_ / "out").c_str());
    auto port = open(c.command);
    const std::string job = std::string(c.jobSize, 'x') + "\r\n";
    port->write(job);
    port->jobBoundary();
    ASSERT_TRUE(idleUntil(*port, [&] { return !port->jobsUnsettled(); }));
    EXPECT_EQ(dir_.read("out").size(), job.size());
    EXPECT_FALSE(port->holding());
    // Nothing left to wait on: the wait for the user goes back to using no time.
    PortWaits waits = port->waits();
    EXPECT_TRUE(waits.watches.empty());
    EXPECT_EQ(waits.timeoutMs, -1);
    port->close(0ms);
    EXPECT_EQ(port->totals().failedJobs, c.command.find("exit 3") == std::string::npos ? 0u : 1u);
    EXPECT_EQ(port->totals().lastReason, c.command.find("exit 3") == std::string::npos ? "" : "warning");
  }
}

TEST_F(CommandPrinter, EveryRunStartsWithTheResetLastSentWhateverTheJobBefore) {
  auto port = open(recordingCommand());
  port->writeReset("R1");
  port->jobBoundary();       // the reset alone: no run yet
  port->write("Ann\r\n");
  port->cancelJob();         // a job given up: its reset went with it
  port->jobBoundary();
  port->write("Bo\r\n");    // starts with the reset all the same
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return runs() == 1; }));
  port->write("Cy\r\n");    // and so does the next, after one that went well
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return runs() == 2; }));
  port->writeReset("R2");    // a new reset leads its job once, not twice
  port->write("Di\r\n");
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return runs() == 3; }));
  EXPECT_EQ(dir_.read("out"), "R1Bo\r\nR1Cy\r\nR2Di\r\n");
  port->close(5s);
  EXPECT_EQ(port->totals().jobs, 4u);
  EXPECT_EQ(port->totals().failedJobs, 1u);
}

TEST_F(CommandPrinter, CancelledJobNeverReachesTheCommand) {
  // The run takes its input only after a while: the job waits in the port.
  auto port = open("|sleep 1; cat > '" + (dir_ / "out") + "'");
  port->write(std::string(1 << 20, 'x') + "\r\n");
  port->jobBoundary();
  ASSERT_TRUE(port->holding());
  port->cancelJob();
  EXPECT_FALSE(port->holding());
  EXPECT_TRUE(port->takeWriteFailure());
  EXPECT_TRUE(port->lastFailure().cancelled);
  port->close(5s);
  EXPECT_EQ(dir_.read("out"), "");
  EXPECT_TRUE(port->totals().leftBehind.empty());
  EXPECT_FALSE(port->takeWriteFailure());  // the stopped run is no second failure
}

TEST_F(CommandPrinter, CommandStartsWithTheOrdinaryBrokenPipeSignal) {
  // The program ignores SIGPIPE; a pipeline inside the command must not.
  auto port = open("|cat > /dev/null; grep SigIgn /proc/self/status > '" + (dir_ / "ignored") + "'");
  port->write("\r\n");
  port->jobBoundary();
  port->close(5s);
  std::string line = dir_.read("ignored");
  ASSERT_EQ(line.rfind("SigIgn:", 0), 0u) << line;
  unsigned long long mask = std::stoull(line.substr(7), nullptr, 16);
  EXPECT_EQ(mask & (1ull << (13 - 1)), 0u) << line;  // SIGPIPE is 13
}

}  // namespace
}  // namespace tvx
