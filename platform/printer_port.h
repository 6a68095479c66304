#pragma once
// The stand-in for the first parallel port, "LPT1:". Bytes go out unchanged
// and in order; the status byte keeps the meaning of the BIOS printer service.
//
// No call of a port ever waits on the printer: what the printer does not take
// at once is held, in order, and handed on by pump(), so that the program
// above can watch the keyboard while a printer is slow or stalled.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tvx {

namespace printer_status {
inline constexpr uint8_t kNotBusy = 0x80;
inline constexpr uint8_t kAcknowledge = 0x40;
inline constexpr uint8_t kOutOfPaper = 0x20;
inline constexpr uint8_t kSelected = 0x10;
inline constexpr uint8_t kIoError = 0x08;
inline constexpr uint8_t kTimeOut = 0x01;
// What a switched-on, selected printer with paper reports.
inline constexpr uint8_t kReady = kNotBusy | kSelected;
// What the BIOS reports for a port with nothing behind it.
inline constexpr uint8_t kNotConnected = kTimeOut | kIoError;
}  // namespace printer_status

// Why the last failed job failed: the user cancelled it, or the target's own
// words ("sh: 1: lp: not found", "No space left on device"); may be empty.
struct JobFailure {
  bool cancelled = false;
  std::string reason;
  bool noJob = false;  // what failed moved no paper: a printer reset, not a job
};

// What the port did over the whole session, for the line printed on exit.
struct PortTotals {
  uint64_t jobs = 0;        // jobs handed over that moved the paper
  uint64_t bytes = 0;       // bytes the target took
  uint64_t failedJobs = 0;  // of those jobs, the ones that failed or were cancelled
  std::string lastReason;   // the reason of the last failure
  std::vector<std::string> leftBehind;  // things close() could not finish
};

// What the port needs while the program waits for the user: descriptors
// whose readiness lets it go on (a printer that takes bytes again, a
// command's error output or end), and a time after which it wants to look
// again although none of them moved (-1: never).
struct PortWaits {
  struct Watch {
    int fd = -1;
    bool forWriting = false;  // else for reading
  };
  std::vector<Watch> watches;
  int timeoutMs = -1;

  void lookAgainWithin(int ms) {
    if (timeoutMs < 0 || ms < timeoutMs) timeoutMs = ms;
  }
};

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // The BIOS status byte of the port, read afresh on every call.
  virtual uint8_t status() = 0;
  // Why the last status() was not ready, in the user's words, when the
  // target can say ("The queue 'labels' is paused (cupsenable labels)").
  virtual std::string notReadyReason() const { return {}; }

  // Sends the printer reset: written as any bytes, and remembered by a
  // spooler target, which starts every job it hands over with the reset
  // last sent, so that each job starts from the printer's reset state
  // whatever the job before it did.
  virtual void writeReset(std::string_view bytes) { write(bytes); }

  // Takes bytes without waiting for the printer. A write that fails never
  // throws: the rest of the job is dropped (until jobBoundary) and the
  // failure is remembered for takeWriteFailure.
  virtual void write(std::string_view bytes) = 0;

  // True while bytes taken by write() still wait for the printer.
  virtual bool holding() const { return false; }
  // Waits at most `wait` for the printer to take more of the held bytes and
  // hands on what it takes; true when it took any. With nothing held it
  // waits as long for news of the jobs handed over (see jobsUnsettled).
  virtual bool pump(std::chrono::milliseconds /*wait*/) { return false; }
  // True while a job handed over may still fail: a command still running,
  // a spooler's job not yet printed.
  virtual bool jobsUnsettled() { return false; }
  // What the program's waits for the user also watch for the port; when one
  // of them is ready, or the time has passed, they call pump(0).
  virtual PortWaits waits() { return {}; }
  // The user gave up on the job: held bytes and the rest of the job are
  // dropped, and the job counts as failed (cancelled).
  virtual void cancelJob() {}

  // The program now waits for the user. A job that moved the paper is
  // complete: a command target hands it over, and a failed job ends here.
  virtual void jobBoundary() = 0;

  // True once after a job failed; a command target's failure may come in
  // later than its job (when the command ends).
  virtual bool takeWriteFailure() = 0;
  // The last failure that takeWriteFailure reported.
  virtual JobFailure lastFailure() const { return {}; }

  // Program exit: everything still held is handed over, waiting at most
  // `grace` for the printer and for commands still running; what is still
  // unfinished then is left and named in totals().leftBehind.
  virtual void close(std::chrono::milliseconds grace) = 0;

  virtual uint64_t bytesSent() const = 0;
  virtual PortTotals totals() const {
    PortTotals totals;
    totals.bytes = bytesSent();
    return totals;
  }

  // Where the bytes go, for the line printed on exit ("LPT1.PRN", "|lp -d x").
  virtual std::string description() const = 0;
};

}  // namespace tvx
