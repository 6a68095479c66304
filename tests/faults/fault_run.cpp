/*
 * Plays a whole program run with a user who dismisses failure boxes. Each time the program looks
 * for a key, the screen is searched first: a box found there is answered with Enter and its text
 * kept, leaving the script untouched, and otherwise TestMachine supplies the scripted keys. The
 * script helpers only queue keys, so they must be called before run().
 */
#include "tests/faults/fault_run.h"

#include "platform/dos.h"
#include "platform/posix/posix_services.h"
#include "shell/program.h"

namespace tvx::testing {

std::string FaultMachine::boxText() const {
  for (int row = 1; row <= TextScreen::kRows; ++row) {
    const std::string text = screenRow(screen(), row);
    for (const char* start : {kDiskErrorText, kPrinterFailedText, kResetFailedText}) {
      const size_t at = text.find(start);
      if (at != std::string::npos) return text.substr(at, text.find_last_not_of(' ') + 1 - at);
    }
  }
  return "";
}

int FaultMachine::boxesStarting(const std::string& start) const {
  int count = 0;
  for (const std::string& text : texts_) count += text.rfind(start, 0) == 0;
  return count;
}

void FaultMachine::everyWait() {
  if (port_) port_->jobBoundary();
  if (everyWait_) everyWait_();
}

bool FaultMachine::keyWaiting() {
  everyWait();
  // The box comes before the quiet count, so answering one uses up no quiet poll.
  if (!boxText().empty()) return true;
  if (quiet_ > 0) {
    --quiet_;
    return false;
  }
  return TestMachine::keyWaiting();
}

int FaultMachine::readKey() {
  if (std::string text = boxText(); !text.empty()) {
    // One entry for each Enter given to a box; the failure counts are taken from this list.
    texts_.push_back(text);
    return keys::kEnter;
  }
  return TestMachine::readKey();
}

void FaultMachine::waitForInput() {
  everyWait();
  if (!boxText().empty()) return;
  TestMachine::waitForInput();
}

void ProgramRun::useDirectory(const std::string& path) { machine.setDos(makePosixDos(path)); }

void ProgramRun::run() {
  try {
    runProgram(machine);
    exited = true;
  } catch (const ScriptExhausted&) {
    exited = false;
  }
}

bool ProgramRun::shows(const std::string& wanted) const {
  for (int row = 1; row <= TextScreen::kRows; ++row)
    if (screenRow(machine.screen(), row).find(wanted) != std::string::npos) return true;
  return false;
}

std::string ProgramRun::formLine(int line) const {
  std::string text = screenText(machine.screen(), 5 + line, 44, 30);
  // On a blank line the search gives npos, and npos + 1 wraps to 0, so the result is empty.
  return text.substr(0, text.find_last_not_of(' ') + 1);
}

void ProgramRun::typeEntry(const std::vector<std::string>& lines) {
  machine.type('a');
  for (const std::string& line : lines) {
    machine.type(5);  // Ctrl-E empties the field first
    machine.typeText(line);
    machine.type(keys::kEnter);
  }
  machine.type(keys::kF10);
}

void ProgramRun::save(const std::string& name) {
  machine.type('c');
  machine.type(5);
  machine.typeText(name);
  machine.type(keys::kEnter);
}

std::string entryText(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

}  // namespace tvx::testing
