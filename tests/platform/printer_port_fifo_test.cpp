// A named pipe as a printer that can be switched off and on: ready while a
// reader holds the pipe, and a reader that goes away never ends the program.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/printer_port.h"
#include "platform/printer_port_targets.h"
#include "temp_directory.h"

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

TEST_F(FifoPrinter, ReaderThatStopsReadingTimesOutInsteadOfHanging) {
  auto port = printer_port::makeFifoPort(fifo_, {std::chrono::milliseconds(100)});
  openReader();
  ASSERT_EQ(port->status(), printer_status::kReady);
  port->write(std::string(1 << 20, 'x'));  // far more than a pipe holds
  EXPECT_TRUE(port->takeWriteFailure());
  EXPECT_GT(port->bytesSent(), 0u);
  EXPECT_LT(port->bytesSent(), 1u << 20);
}

}  // namespace
}  // namespace tvx
