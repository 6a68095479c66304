#include "print_command/standard_output_port.h"

#include <cerrno>
#include <cstring>
#include <string>

namespace tvx {
namespace {

// True for bytes that move the paper: a job without them (a reset) prints
// nothing and is not counted as one.
bool movesPaper(std::string_view bytes) { return bytes.find_first_of("\r\n\f") != std::string_view::npos; }

class StandardOutputPort : public PrinterPort {
 public:
  explicit StandardOutputPort(std::FILE* output) : output_(output) {}

  uint8_t status() override { return printer_status::kReady; }

  void write(std::string_view bytes) override {
    if (failed_ || bytes.empty()) return;
    jobMovesPaper_ = jobMovesPaper_ || movesPaper(bytes);
    if (std::fwrite(bytes.data(), 1, bytes.size(), output_) != bytes.size()) {
      fail();
      return;
    }
    totals_.bytes += bytes.size();
  }

  void jobBoundary() override {
    if (!failed_ && std::fflush(output_) != 0) fail();
    if (jobMovesPaper_) ++totals_.jobs;
    jobMovesPaper_ = false;
    failed_ = false;
  }

  bool takeWriteFailure() override {
    const bool failed = failureToReport_;
    failureToReport_ = false;
    return failed;
  }
  JobFailure lastFailure() const override { return {false, totals_.lastReason}; }

  void close(std::chrono::milliseconds /*grace*/) override { jobBoundary(); }

  uint64_t bytesSent() const override { return totals_.bytes; }
  PortTotals totals() const override { return totals_; }
  std::string description() const override { return "standard output"; }

 private:
  // The rest of the job is dropped; the failure is told once.
  void fail() {
    failed_ = true;
    failureToReport_ = true;
    ++totals_.failedJobs;
    totals_.lastReason = std::strerror(errno);
  }

  std::FILE* output_;
  bool jobMovesPaper_ = false;
  bool failed_ = false;
  bool failureToReport_ = false;
  PortTotals totals_;
};

}  // namespace

std::unique_ptr<PrinterPort> makeStandardOutputPort(std::FILE* output) {
  return std::make_unique<StandardOutputPort>(output);
}

}  // namespace tvx
