#pragma once
// The kinds of "LPT1:" target behind openPrinterPort, and what they share:
// the job bookkeeping (a failed write drops the rest of its job and is
// reported once) and a writer that never hangs the program on a stalled
// printer.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace tvx::printer_port {

// How long a write may make no progress (printer busy, pipe full, command not
// reading) before the job is given up as a time-out. A printer that takes
// paper again within this time carries on printing.
inline constexpr std::chrono::milliseconds kDefaultStallLimit{60000};

struct PortOptions {
  std::chrono::milliseconds stallLimit = kDefaultStallLimit;
};

// The result of writing a buffer to a descriptor: how much went out and, when
// not all of it did, the errno that stopped it (ETIMEDOUT for a stall).
struct WriteResult {
  size_t written = 0;
  int error = 0;
};

// Writes all of `bytes`, retrying interrupted and partial writes and waiting
// (in poll, not spinning) while a non-blocking descriptor cannot take more.
WriteResult writeAll(int fd, std::string_view bytes, std::chrono::milliseconds stallLimit);

// What every target shares: counting, dropping the rest of a failed job until
// the job ends, and reporting the failure once.
class JobPort : public PrinterPort {
 public:
  void write(std::string_view bytes) final;
  void jobBoundary() final;
  bool takeWriteFailure() final;
  void close() final;
  uint64_t bytesSent() const final { return sent_; }

 protected:
  // Sends bytes now (or holds them); false when the job failed.
  virtual bool send(std::string_view bytes) = 0;
  // The job ends here; false when handing it over failed.
  virtual bool endJob() { return true; }
  // Program exit: hand over everything still held.
  virtual bool finish() { return endJob(); }

  void countSent(size_t bytes) { sent_ += bytes; }

 private:
  void fail();

  uint64_t sent_ = 0;
  bool dropping_ = false;
  bool failureToReport_ = false;
};

// Appends to a regular file (created on the first byte).
std::unique_ptr<PrinterPort> makeFilePort(const std::string& path, const std::string& description,
                                          PortOptions options = {});
// Writes to a character device, reading its printer status where it has one.
std::unique_ptr<PrinterPort> makeDevicePort(const std::string& path, PortOptions options = {});
// Writes to a named pipe, ready while a reader holds it open.
std::unique_ptr<PrinterPort> makeFifoPort(const std::string& path, PortOptions options = {});
// Runs `/bin/sh -c command` once per print job with the job on its input.
std::unique_ptr<PrinterPort> makeCommandPort(const std::string& command, PortOptions options = {});

}  // namespace tvx::printer_port
