// A CUPS queue as the printer, on a real scheduler of the test's own: label
// bytes arrive byte for byte as one raw job per print job, the queue's
// state is the printer's status, and a job CUPS aborts is reported with
// CUPS's message.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "cups_server.h"
#include "platform/posix/posix_services.h"
#include "platform/printer_port.h"

namespace tvx {
namespace {

using namespace std::chrono_literals;

// Runs openPrinterPort() on "cups:" targets against the scheduler owned by the fixture, and checks
// what reaches the queue, which status and reason come back, and how failures are told. A queue
// has to be added before its port is opened, because an unknown name is refused at once. Bytes go
// in with write() or writeReset(), and jobBoundary() ends the print job. Delivery and aborts show
// up only later, so tests that wait for them go through eventually(), which keeps pumping the
// port.
class CupsPrinter : public ::testing::Test {
 protected:
  std::unique_ptr<PrinterPort> open(const std::string& target) {
    std::string error;
    auto port = openPrinterPort(target, error);
    EXPECT_NE(port, nullptr) << error;
    return port;
  }
  // Pumps before it checks, so `done` sees what that very pump brought in. It stops at the first
  // true and does not ask again, which matters when `done` is takeWriteFailure(): that call uses
  // up the report it returns.
  template <typename Done>
  static bool eventually(PrinterPort& port, Done done) {
    for (auto end = std::chrono::steady_clock::now() + 15s; std::chrono::steady_clock::now() < end;) {
      port.pump(0ms);
      if (done()) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }

  testing::CupsServer cups_;
};

TEST_F(CupsPrinter, LabelBytesArriveByteForByteOneJobPerPrintJob) {
  ASSERT_TRUE(cups_.addQueue("labels"));
  auto port = open("cups:labels");
  EXPECT_EQ(port->status(), printer_status::kReady);
  EXPECT_EQ(port->description(), "cups:labels");

  // The literal is split before "F" because a hex escape takes in every hex digit after it:
  // "\x1bF" would be one value too large for a char. The "E" that starts the label below is split
  // off for the same reason.
  const std::string reset = "\x1bP\x12\x1b" "F";
  std::string label = "\x1b" "EAl Adams\r\n1 Ash Way\r\n\r\n";
  // Counts from 0, so the label holds a NUL as well and has to be compared as a std::string, by
  // length. The label comes to 25 bytes of text, 256 codes and 3 closing bytes, 284 in all; with
  // the 5 reset bytes the queue should receive 289.
  for (int code = 0; code < 256; ++code) label.push_back(static_cast<char>(code));  // every byte unchanged
  label += "\r\n\x0c";
  port->write(reset);
  port->jobBoundary();  // modes only: no job yet
  port->write(label);
  port->jobBoundary();
  // Waits on the size alone, so that bytes changed on the way show up as a difference in the
  // comparison below and not as a timeout.
  ASSERT_TRUE(eventually(*port, [&] { return cups_.read("labels").size() == reset.size() + label.size(); }));
  EXPECT_EQ(cups_.read("labels"), reset + label);

  // These 5 bytes must not be counted either: totals.bytes stays at 289, with one job.
  port->write(reset);  // a session's trailing resets are no job
  port->close(2s);
  EXPECT_EQ(cups_.read("labels"), reset + label);
  PortTotals totals = port->totals();
  EXPECT_EQ(totals.jobs, 1u);
  EXPECT_EQ(totals.bytes, reset.size() + label.size());
  EXPECT_EQ(totals.failedJobs, 0u);
  EXPECT_FALSE(port->takeWriteFailure());
}

TEST_F(CupsPrinter, QueueStateIsThePrintersStatusWithTheReasonTold) {
  ASSERT_TRUE(cups_.addQueue("labels"));
  auto port = open("cups:labels");
  struct Case {
    const char* action;  // on the queue, before the status is read
    uint8_t status;
    const char* reason;  // for the printer-on prompt
  };
  const uint8_t offLine = printer_status::kNotBusy | printer_status::kIoError;
  // The rows run in order on one queue and one open port, each starting from the state the row
  // before left. The two enabling rows show that the port recovers without being opened again, and
  // the deletion has to come last.
  const Case cases[] = {
      {"cupsdisable labels", offLine, "The queue 'labels' is paused (cupsenable labels)"},
      {"cupsenable labels", printer_status::kReady, ""},
      {"cupsreject labels", offLine, "The queue 'labels' is not accepting jobs (cupsaccept labels)"},
      {"cupsaccept labels", printer_status::kReady, ""},
      {"lpadmin -x labels", printer_status::kNotConnected, "The queue 'labels' was deleted"},
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(cups_.admin(c.action)) << c.action;
    EXPECT_EQ(port->status(), c.status) << c.action;
    EXPECT_EQ(port->notReadyReason(), c.reason) << c.action;
  }
}

TEST_F(CupsPrinter, QueueTheSchedulerDoesNotHaveIsRefusedAtStart) {
  struct Case {
    const char* target;
    const char* error;
  };
  // An empty name asks for the default destination. None has been set here with lpadmin -d, so
  // that target is refused although two queues exist.
  const Case cases[] = {
      {"cups:lables", "no CUPS queue 'lables' (queues: labels, laser)"},
      {"cups:", "CUPS has no default queue (queues: labels, laser)"},
  };
  ASSERT_TRUE(cups_.addQueue("labels"));
  ASSERT_TRUE(cups_.addQueue("laser"));
  for (const Case& c : cases) {
    std::string error;
    EXPECT_EQ(openPrinterPort(c.target, error), nullptr) << c.target;
    EXPECT_EQ(error, c.error);
  }
  // With both queues gone, the list in the message has to turn into "no queues" rather than an
  // empty pair of brackets.
  ASSERT_TRUE(cups_.admin("lpadmin -x labels"));
  ASSERT_TRUE(cups_.admin("lpadmin -x laser"));
  std::string error;
  EXPECT_EQ(openPrinterPort("cups:labels", error), nullptr);
  EXPECT_EQ(error, "no CUPS queue 'labels' (no queues)");
}

TEST_F(CupsPrinter, SchedulerThatHangsIsAPrinterNotReadyAndHoldsNothingUp) {
  ASSERT_TRUE(cups_.addQueue("labels"));
  auto port = open("cups:labels");
  ASSERT_EQ(port->status(), printer_status::kReady);
  // A stopped process keeps its sockets open, so a caller gets silence instead of a refused
  // connection. That makes a time limit the only way out for the port.
  cups_.signal(SIGSTOP);
  // Looks three times because the limit has to hold for each call, not just the first, and the
  // ready state seen before the stop must not come back.
  for (int look = 0; look < 3; ++look) {
    const auto start = std::chrono::steady_clock::now();
    EXPECT_NE(port->status(), printer_status::kReady);
    EXPECT_LT(std::chrono::steady_clock::now() - start,
              400ms);  // the screen's limit, with room for a loaded machine
    EXPECT_EQ(port->notReadyReason(), "the print scheduler does not answer");
  }
  // A job handed over now waits for the scheduler, not the program; at exit
  // it is a failed job, and the exit keeps to its grace.
  port->write("Ed Evans\r\n");
  auto start = std::chrono::steady_clock::now();
  port->jobBoundary();
  port->close(200ms);
  // One clock covers jobBoundary() and close() together: 200 ms of grace plus 400 ms of room.
  EXPECT_LT(std::chrono::steady_clock::now() - start, 600ms);
  PortTotals totals = port->totals();
  EXPECT_EQ(totals.jobs, 1u);
  EXPECT_EQ(totals.failedJobs, 1u);
  EXPECT_EQ(totals.lastReason, "the print scheduler does not answer");

  // Once it answers again, so does the port.
  auto again = open("cups:labels");
  // The port was opened while the scheduler was still stopped. Silence at opening is thus no
  // refusal, unlike a queue that is known to be missing; the port starts out not ready and
  // recovers by itself.
  cups_.signal(SIGCONT);
  EXPECT_TRUE(eventually(*again, [&] { return again->status() == printer_status::kReady; }));
  EXPECT_EQ(again->notReadyReason(), "");
}

TEST_F(CupsPrinter, DefaultDestinationTakesTheJob) {
  ASSERT_TRUE(cups_.addQueue("labels"));
  ASSERT_TRUE(cups_.admin("lpadmin -d labels"));
  auto port = open("cups:");
  EXPECT_EQ(port->status(), printer_status::kReady);
  port->write("Bo Baker\r\n");
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return cups_.read("labels") == "Bo Baker\r\n"; }));
}

TEST_F(CupsPrinter, AbortedJobIsReportedWithCupsMessage) {
  ASSERT_TRUE(cups_.addQueue("jam"));
  auto port = open("cups:jam");
  ASSERT_EQ(port->status(), printer_status::kReady);
  port->write("Cy Clark\r\n");
  port->jobBoundary();
  // The condition takes the failure report, yet lastFailure() still holds the details for the
  // checks below.
  ASSERT_TRUE(eventually(*port, [&] { return port->takeWriteFailure(); }));
  EXPECT_FALSE(port->lastFailure().cancelled);
  EXPECT_EQ(port->lastFailure().reason, "the label printer jammed");
  EXPECT_EQ(port->totals().failedJobs, 1u);
}

TEST_F(CupsPrinter, EveryJobStartsWithTheResetLastSentAfterOneThatFailed) {
  ASSERT_TRUE(cups_.addQueue("labels"));
  auto port = open("cups:labels");
  const std::string reset = "\x1bP\x12\x1b" "F";
  // writeReset() has the port remember these bytes and put them in front of later jobs. "Al" is
  // cancelled and leaves nothing, so the queue gets 5 + 4 bytes for "Bo" and another 5 + 4 for
  // "Cy", 18 in all.
  port->writeReset(reset);
  port->jobBoundary();
  port->write("Al\r\n");
  port->cancelJob();  // the first job failed: the reset went with it
  port->jobBoundary();
  port->write("Bo\r\n");
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return cups_.read("labels") == reset + "Bo\r\n"; }));
  port->write("Cy\r\n");
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return cups_.read("labels") == reset + "Bo\r\n" + reset + "Cy\r\n"; }));
}

TEST_F(CupsPrinter, JobToAQueueThatIsGoneFailsWithCupsReason) {
  ASSERT_TRUE(cups_.addQueue("labels"));
  auto port = open("cups:labels");
  // The queue goes away behind the open port and status() is not called in between, so the port
  // first meets the loss while handing over the job.
  ASSERT_TRUE(cups_.admin("lpadmin -x labels"));
  port->write("Dee Davis\r\n");
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return port->takeWriteFailure(); }));
  // Only checks that some reason is given, since its wording comes from CUPS. The failed job must
  // also count as settled, or a caller would go on waiting for it.
  EXPECT_FALSE(port->lastFailure().reason.empty());
  EXPECT_FALSE(port->jobsUnsettled());
  EXPECT_EQ(port->totals().failedJobs, 1u);
}

}  // namespace
}  // namespace tvx
