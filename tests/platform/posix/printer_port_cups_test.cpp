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

class CupsPrinter : public ::testing::Test {
 protected:
  std::unique_ptr<PrinterPort> open(const std::string& target) {
    std::string error;
    auto port = openPrinterPort(target, error);
    EXPECT_NE(port, nullptr) << error;
    return port;
  }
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

  const std::string reset = "\x1bP\x12\x1b" "F";
  std::string label = "\x1b" "EAl Adams\r\n1 Ash Way\r\n\r\n";
  for (int code = 0; code < 256; ++code) label.push_back(static_cast<char>(code));  // every byte unchanged
  label += "\r\n\x0c";
  port->write(reset);
  port->jobBoundary();  // modes only: no job yet
  port->write(label);
  port->jobBoundary();
  ASSERT_TRUE(eventually(*port, [&] { return cups_.read("labels").size() == reset.size() + label.size(); }));
  EXPECT_EQ(cups_.read("labels"), reset + label);

  port->write(reset);  // a session's trailing resets are no job
  port->close(2s);
  EXPECT_EQ(cups_.read("labels"), reset + label);
  PortTotals totals = port->totals();
  EXPECT_EQ(totals.jobs, 1u);
  EXPECT_EQ(totals.bytes, reset.size() + label.size());
  EXPECT_EQ(totals.failedJobs, 0u);
  EXPECT_FALSE(port->takeWriteFailure());
}

TEST_F(CupsPrinter, QueueStateIsThePrintersStatus) {
  ASSERT_TRUE(cups_.addQueue("labels"));
  auto port = open("cups:labels");
  struct Case {
    const char* action;  // on the queue, before the status is read
    uint8_t status;
  };
  const uint8_t offLine = printer_status::kNotBusy | printer_status::kIoError;
  const Case cases[] = {
      {"cupsdisable labels", offLine},  // a stopped queue
      {"cupsenable labels", printer_status::kReady},
      {"cupsreject labels", offLine},  // not accepting jobs
      {"cupsaccept labels", printer_status::kReady},
      {"lpadmin -x labels", printer_status::kNotConnected},  // the queue is gone
  };
  for (const Case& c : cases) {
    ASSERT_TRUE(cups_.admin(c.action)) << c.action;
    EXPECT_EQ(port->status(), c.status) << c.action;
  }
  EXPECT_EQ(open("cups:no-such-queue")->status(), printer_status::kNotConnected);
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
  ASSERT_TRUE(eventually(*port, [&] { return port->takeWriteFailure(); }));
  EXPECT_FALSE(port->lastFailure().cancelled);
  EXPECT_EQ(port->lastFailure().reason, "the label printer jammed");
  EXPECT_EQ(port->totals().failedJobs, 1u);
}

TEST_F(CupsPrinter, JobToAQueueThatIsGoneFailsWithCupsReason) {
  auto port = open("cups:no-such-queue");
  port->write("Dee Davis\r\n");
  port->jobBoundary();
  EXPECT_TRUE(port->takeWriteFailure());
  EXPECT_FALSE(port->lastFailure().reason.empty());
}

}  // namespace
}  // namespace tvx
