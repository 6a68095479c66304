// A named pipe as a printer that can be switched off and on: ready while a
// reader holds the pipe, and a reader that goes away never ends the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/posix/posix_services.h"
#include "platform/posix/printer_port_targets.h"
#include "platform/printer_port.h"
#include "tests/support/temp_directory.h"

namespace tvx {
namespace {

using testing::TempDirectory;

class FifoPrinter : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkfifo(fifo_.c_str(), 0600), 0);
    std::string error;
    port_ = openPrinterPort(fifo_, error);
    ASSERT_NE(port_, nullptr) << error;
  }
  void TearDown() override { closeReader(); }

  // The reader end, opened without waiting for a writer.
  void openReader() { reader_ = ::open(fifo_.c_str(), O_RDONLY | O_NONBLOCK); }
  void closeReader() {
    if (reader_ >= 0) ::close(reader_);
    reader_ = -1;
  }
  std::string drain() {
    std::string got;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(reader_, buffer, sizeof buffer)) > 0) got.append(buffer, static_cast<size_t>(n));
    return got;
  }

  TempDirectory dir_;
  std::string fifo_ = dir_ / "printer";
  std::unique_ptr<PrinterPort> port_;
  int reader_ = -1;
};

TEST_F(FifoPrinter, NotReadyWithoutReaderReadyWithOne) {
  EXPECT_NE(port_->status(), printer_status::kReady);
  openReader();
  EXPECT_EQ(port_->status(), printer_status::kReady);
  closeReader();
  EXPECT_NE(port_->status(), printer_status::kReady);
}

TEST_F(FifoPrinter, BytesArriveAsOneStreamAcrossJobs) {
  openReader();
  ASSERT_EQ(port_->status(), printer_status::kReady);
  port_->write("\x1b@");
  port_->jobBoundary();
  port_->write("name\r\n\x0c");
  port_->jobBoundary();
  EXPECT_EQ(drain(), "\x1b@name\r\n\x0c");
  EXPECT_EQ(port_->bytesSent(), 9u);
  EXPECT_FALSE(port_->takeWriteFailure());
  EXPECT_EQ(port_->description(), fifo_);
}

TEST_F(FifoPrinter, ReaderGoingAwayMidJobFailsOnceAndALaterReaderGetsTheNextJob) {
  openReader();
  ASSERT_EQ(port_->status(), printer_status::kReady);
  port_->write("part one\r\n");
  EXPECT_EQ(drain(), "part one\r\n");
  closeReader();
  port_->write("part two\r\n");  // EPIPE: SIGPIPE must not end the test
  EXPECT_TRUE(port_->takeWriteFailure());
  EXPECT_FALSE(port_->takeWriteFailure());
  // The rest of the failed job is dropped, even once a reader is back.
  openReader();
  port_->write("part three\r\n");
  port_->jobBoundary();
  EXPECT_EQ(drain(), "");
  EXPECT_EQ(port_->status(), printer_status::kReady);
  port_->write("next job\r\n");
  port_->jobBoundary();
  EXPECT_EQ(drain(), "next job\r\n");
  EXPECT_FALSE(port_->takeWriteFailure());
  EXPECT_EQ(port_->bytesSent(), 20u);
}

TEST_F(FifoPrinter, WriteWithoutReaderFails) {
  port_->write("nobody listens");
  EXPECT_TRUE(port_->takeWriteFailure());
  EXPECT_EQ(port_->bytesSent(), 0u);
}

// A reader that stops reading holds the job in the port, never a write:
// nothing is dropped until it reads again or the job is cancelled.
TEST_F(FifoPrinter, ReaderThatStopsReadingHoldsTheJobUntilItReadsOrTheJobIsCancelled) {
  using namespace std::chrono_literals;
  const std::string job = std::string(1 << 20, 'x') + "\r\n";  // far more than a pipe holds
  openReader();
  ASSERT_EQ(port_->status(), printer_status::kReady);
  port_->write(job);
  EXPECT_TRUE(port_->holding());
  EXPECT_FALSE(port_->pump(20ms));
  EXPECT_FALSE(port_->takeWriteFailure());
  std::string got;
  while (port_->holding()) {
    got += drain();
    port_->pump(10ms);
  }
  got += drain();
  EXPECT_EQ(got, job);
  EXPECT_EQ(port_->bytesSent(), job.size());
  EXPECT_FALSE(port_->takeWriteFailure());

  port_->write(job);
  ASSERT_TRUE(port_->holding());
  port_->cancelJob();
  EXPECT_FALSE(port_->holding());
  EXPECT_TRUE(port_->takeWriteFailure());
  EXPECT_TRUE(port_->lastFailure().cancelled);
  port_->write("rest of the cancelled job\r\n");  // dropped with it
  EXPECT_FALSE(port_->holding());
  port_->jobBoundary();
  drain();
  port_->write("next\r\n");
  port_->jobBoundary();
  EXPECT_EQ(drain(), "next\r\n");
}

}  // namespace
}  // namespace tvx
