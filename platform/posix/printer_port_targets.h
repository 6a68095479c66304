#pragma once
// The kinds of "LPT1:" target behind openPrinterPort, and what they share:
// the job bookkeeping (a failed write drops the rest of its job and is
// reported once) and bytes held in order while the printer cannot take them,
// handed on without ever blocking.
#include <chrono>
#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

#include "platform/printer_port.h"

namespace tvx::printer_port {

// True for bytes that move the paper: a job without them (a reset) prints
// nothing.
bool movesPaper(std::string_view bytes);

// What every target shares: bytes held while the printer cannot take them,
// counting, dropping the rest of a failed job until the job ends, and
// reporting the failure once.
class JobPort : public PrinterPort {
 public:
  void write(std::string_view bytes) final;
  void writeReset(std::string_view bytes) final {
    lastReset_ = bytes;
    write(bytes);
  }
  bool holding() const final { return !held_.empty(); }
  bool pump(std::chrono::milliseconds wait) final;
  PortWaits waits() final;
  void cancelJob() final;
  void jobBoundary() final;
  bool takeWriteFailure() final;
  JobFailure lastFailure() const final { return lastFailure_; }
  void close(std::chrono::milliseconds grace) final;
  uint64_t bytesSent() const final { return totals_.bytes; }
  PortTotals totals() const final { return totals_; }

 protected:
  // The descriptor the bytes of the current job go to, opened without
  // blocking if need be; -1 with `reason` set when it cannot take them.
  virtual int outputFd(std::string& reason) = 0;
  // A write to the descriptor failed with `error`: a target closes it here
  // and gives the reason to tell.
  virtual std::string outputFailed(int error);
  // Takes the bytes of the job being built; a command keeps them until the
  // job ends. The default holds them for the output descriptor.
  virtual void take(std::string_view bytes) { hold(bytes); }
  // The job ends and everything of it went out; false with `reason` set
  // when handing it over failed.
  virtual bool endJob(std::string& /*reason*/) { return true; }
  // The job is given up (failed or cancelled by the user): the target
  // forgets what it keeps of it.
  virtual void dropJob() {}
  // Looks after work outside the job (commands still running); called on
  // every call of the port.
  virtual void tend() {}
  // The descriptor the held bytes wait on, when one is open.
  virtual int heldOutputFd() const { return -1; }
  // What tend() waits on besides the held bytes.
  virtual void addWaits(PortWaits& /*waits*/) const {}
  // Exit: hands over what the target keeps and waits for it until
  // `deadline`; names in `leftBehind` what is unfinished then.
  virtual void finish(std::chrono::steady_clock::time_point /*deadline*/,
                      std::vector<std::string>& /*leftBehind*/) {}

  // The bytes a spooler's job begins with: the reset last sent, unless the
  // job's first bytes are that reset already.
  std::string jobStart(std::string_view firstBytes) const {
    return firstBytes.substr(0, lastReset_.size()) == lastReset_ ? std::string() : lastReset_;
  }

  // Bytes a target handed over itself (a spooler's job).
  void countBytes(size_t bytes) { totals_.bytes += bytes; }
  // Bytes for the output descriptor, after any already held.
  void hold(std::string_view bytes) { held_.append(bytes); }
  // A job failed after it was handed over (a command that failed).
  void lateFailure(const std::string& reason);
  // The job being written failed (its command ended before taking it all).
  void currentJobFailed(const std::string& reason) { fail(reason); }
  // The job that already failed has a better reason to show (a command's own
  // words instead of "Broken pipe").
  void betterReason(const std::string& reason);
  // Pumps the held bytes until none are left or `deadline` passes.
  bool drainUntil(std::chrono::steady_clock::time_point deadline);

 private:
  bool pushHeld(int fd);
  void waitForNews(std::chrono::milliseconds wait);
  void fail(const std::string& reason, bool cancelled = false);
  void endIfDue();

  std::string held_;
  std::string lastReset_;
  bool dropping_ = false;
  bool jobMovesPaper_ = false;
  bool boundaryDue_ = false;
  bool jobFailed_ = false;
  bool failureToReport_ = false;
  bool writableButStuck_ = false;  // the descriptor said writable, took nothing
  JobFailure lastFailure_;
  PortTotals totals_;
};

// Appends to a regular file (created on the first byte when `create`).
std::unique_ptr<PrinterPort> makeFilePort(const std::string& path, const std::string& description,
                                          bool create = true);
// Writes to a character device, reading its printer status where it has
// one; a missing node is a printer switched off.
std::unique_ptr<PrinterPort> makeDevicePort(const std::string& path);
// Writes to a named pipe, ready while a reader holds it open.
std::unique_ptr<PrinterPort> makeFifoPort(const std::string& path);
// Runs `/bin/sh -c command` once per print job with the job on its input.
std::unique_ptr<PrinterPort> makeCommandPort(const std::string& command);
// One raw job per print job on a CUPS queue (empty: the default
// destination). Null with `error` set when the CUPS library is missing or the
// scheduler has no such queue.
std::unique_ptr<PrinterPort> makeCupsPort(const std::string& queue, std::string& error);

}  // namespace tvx::printer_port
