// A printer that goes away in the middle of a long job.
#include <gtest/gtest.h>

#include "retlabels/return_address_printing.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

// Takes `capacity` bytes, then fails every write as a vanished device does,
// counting the writes it is still offered.
class VanishingPort : public PrinterPort {
 public:
  explicit VanishingPort(size_t capacity) : capacity_(capacity) {}
  uint8_t status() override { return printer_status::kReady; }
  void write(std::string_view bytes) override {
    if (taken_ + bytes.size() > capacity_) {
      failed_ = true;
      ++writesAfterFailure_;
      return;
    }
    taken_ += bytes.size();
  }
  void jobBoundary() override {}
  bool takeWriteFailure() override {
    bool failed = failed_;
    failed_ = false;
    return failed;
  }
  void close(std::chrono::milliseconds) override {}
  uint64_t bytesSent() const override { return taken_; }
  std::string description() const override { return "vanishing"; }

  int writesAfterFailure() const { return writesAfterFailure_; }

 private:
  size_t capacity_;
  size_t taken_ = 0;
  bool failed_ = false;
  int writesAfterFailure_ = 0;
};

struct VanishingMachine : testing::TestMachine {
  explicit VanishingMachine(size_t capacity) : port(capacity) {}
  PrinterPort& printerPort() override { return port; }
  VanishingPort port;
};

TEST(ReturnAddressJob, StopsAfterTheLabelInWhichTheFailureCame) {
  VanishingMachine machine(1500);  // about three labels
  WindowKit kit(machine);
  PrinterChannel printer(kit);
  BorderState borders;
  ReturnAddressJob job;
  job.lines = {"Margaret Walker", "14 Elm Grove", "Leeds"};
  job.SmallFeed = 4;
  job.TailFeed = 10;
  job.Copies = 99;
  EXPECT_FALSE(sendReturnAddressJob(printer, borders, job));
  // One label holds some 30 writes; 96 more labels would be thousands.
  EXPECT_GT(machine.port.writesAfterFailure(), 0);
  EXPECT_LT(machine.port.writesAfterFailure(), 40);
}

TEST(ReturnAddressJob, ReportsSuccessWhenEverythingWentOut) {
  VanishingMachine machine(1u << 20);
  WindowKit kit(machine);
  PrinterChannel printer(kit);
  BorderState borders;
  ReturnAddressJob job;
  job.SmallFeed = 3;
  job.TailFeed = 9;
  job.Copies = 5;
  EXPECT_TRUE(sendReturnAddressJob(printer, borders, job));
  EXPECT_EQ(machine.port.writesAfterFailure(), 0);
}

}  // namespace
}  // namespace tvx
