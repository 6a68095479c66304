#pragma once
// The whole program on the test machine over a directory of its own, with
// a user who answers every disk-error box and every printer-failure box
// with a key (keeping their texts)
// and, where a test asks, a real "LPT1:" target instead of the recording
// printer. A run ends when the program exits or the script runs out.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/key_codes.h"
#include "platform/printer_port.h"
#include "tests/support/temp_directory.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {

inline constexpr char kDiskErrorText[] = "DISK ERROR: ";
// The start of the message box that tells a print job was cut short.
inline constexpr char kPrinterFailedText[] = "Printer failed - ";
// The start of the box that tells a printer reset failed (no job was cut).
inline constexpr char kResetFailedText[] = "The printer failed: ";
inline constexpr char kMainMenuHeading[] = "[ MAIN MENU ]";

class FaultMachine : public TestMachine {
 public:
  // The program prints to `port` from now on.
  void usePort(std::unique_ptr<PrinterPort> port) { port_ = std::move(port); }
  // The next `polls` looks for a key without waiting find none, so that a
  // print run is not taken for a key between its labels.
  void quietPolls(int polls) { quiet_ = polls; }
  // Runs at every wait for the user, before the keyboard is looked at.
  void onEveryWait(std::function<void()> action) { everyWait_ = std::move(action); }

  int diskErrorBoxes() const { return boxesStarting(kDiskErrorText); }
  int printerFailureBoxes() const { return boxesStarting(kPrinterFailedText); }
  int resetFailureBoxes() const { return boxesStarting(kResetFailedText); }
  // Either kind: each tells the user of one failure.
  int failureBoxes() const { return static_cast<int>(texts_.size()); }
  const std::vector<std::string>& boxTexts() const { return texts_; }

  PrinterPort& printerPort() override { return port_ ? *port_ : TestMachine::printerPort(); }
  bool keyWaiting() override;
  int readKey() override;
  void waitForInput() override;

 private:
  // The line of the box on the screen that this user answers, or "".
  std::string boxText() const;
  int boxesStarting(const std::string& start) const;
  void everyWait();

  std::unique_ptr<PrinterPort> port_;
  int quiet_ = 0;
  std::vector<std::string> texts_;
  std::function<void()> everyWait_;
};

struct ProgramRun : ::testing::Test {
  TempDirectory dir;
  FaultMachine machine;
  bool exited = false;

  ProgramRun() { useDirectory(dir.path()); }
  void useDirectory(const std::string& path);

  // Runs the program from the title screen; `exited` tells whether it
  // returned through "X. Exit Program".
  void run();

  // True when some row of the screen holds `wanted`.
  bool shows(const std::string& wanted) const;
  // The text of the entry form's line (1 to 5), as shown.
  std::string formLine(int line) const;

  // --- Script pieces, from the main menu ---
  void intoMailingList() { machine.type({keys::kEnter, 'e'}); }
  void typeEntry(const std::vector<std::string>& lines);
  void save(const std::string& name);
  void exitProgram() { machine.type({'x', 'x'}); }
  // Checks `check` when the script reaches this point.
  void then(std::function<void()> check) { machine.then(std::move(check)); }
};

// The bytes of an entry file for these lines.
std::string entryText(const std::vector<std::string>& lines);

}  // namespace tvx::testing
