#pragma once
// The stand-in for the first parallel port, "LPT1:". Bytes go out unchanged
// and in order; the status byte keeps the meaning of the BIOS printer service.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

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

class PrinterPort {
 public:
  virtual ~PrinterPort() = default;

  // The BIOS status byte of the port, read afresh on every call.
  virtual uint8_t status() = 0;

  // Sends bytes. A write that fails never throws: the rest of the job is
  // dropped (until jobBoundary) and the failure is remembered for
  // takeWriteFailure.
  virtual void write(std::string_view bytes) = 0;

  // The program now waits for the user. A job that moved the paper is
  // complete: a command target hands it over, and a failed job ends here.
  virtual void jobBoundary() = 0;

  // True once after a write of the current or last job failed.
  virtual bool takeWriteFailure() = 0;

  // Everything still held is handed over (program exit).
  virtual void close() = 0;

  virtual uint64_t bytesSent() const = 0;

  // Where the bytes go, for the line printed on exit ("LPT1.PRN", "|lp -d x").
  virtual std::string description() const = 0;
};

// Opens the port for a --lpt1 TARGET (empty: LPT1.PRN in the current
// directory). On an unusable target returns null and sets `error` to a short
// reason for the command line.
std::unique_ptr<PrinterPort> openPrinterPort(const std::string& target, std::string& error);

}  // namespace tvx
