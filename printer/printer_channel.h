#pragma once
// The printer channel of "LPT1:": every byte the program prints goes through
// here. It keeps the column count of the current printer line, follows every
// carriage return with a line feed, tests readiness (PRNSTAT), resets the
// printer (PRNRESET) and runs the "printer on" prompt.
#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>

#include "kit/windows/window_kit.h"
#include "printer/escp.h"

namespace tvx {

class PrinterChannel {
 public:
  explicit PrinterChannel(WindowKit& kit);

  // Printer number 0 is the only port; true when the status byte is 90h.
  bool PRNSTAT(int printer = 0);
  // Sends a reset sequence (the 19 bytes of escp::kPrinterReset unless
  // another is given), only when the printer is ready.
  void PRNRESET(std::string_view sequence = escp::kPrinterReset);
  // Runs the "please turn your printer on" box until the printer is ready
  // (true) or the user presses ESC (false). Shown only while not ready.
  bool promptUntilReady();

  // The ordinary channel: counts columns, CR is always followed by LF.
  void send(std::string_view bytes);
  void sendByte(uint8_t byte);
  void lineEnd() { send("\r"); }
  // The second, raw channel of the bit images: bytes pass unchanged, with no
  // line feed added and no effect on the column count.
  void sendRaw(std::string_view bytes);

  // The printer column of the current line, 1 after a carriage return.
  int columnCount() const { return columnCount_; }

  // True once after a write of a job failed (the printer went away).
  bool takeWriteFailure();
  // Hands a complete job over to the port now rather than at the next wait
  // for the user.
  void endJob();
  // After endJob: watches a job handed to a command or spooler for up to a
  // second (a key ends the watch early and stays for the caller); true when
  // it failed meanwhile.
  bool watchHandedJob();
  // "10:42", the time the last job was handed over; empty before any.
  std::string lastJobTime() const;

 private:
  PrinterPort& port();
  // While the port holds bytes the printer has not taken: watches the
  // keyboard (ESC cancels the job) and, when the printer takes nothing for
  // a while, lets the user choose between waiting on and cancelling.
  void waitForPrinter();
  bool escapePressed();
  // The bytes as they go to the port, with the column count kept.
  std::string counted(std::string_view bytes);

  WindowKit& kit_;
  int columnCount_ = 1;
  std::chrono::system_clock::time_point lastJobAt_{};
};

}  // namespace tvx
