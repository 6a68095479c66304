#pragma once
// A mailing-list run on the test machine over a fresh directory of its own:
// a script of keys in, screen cells, files and printer bytes out.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "kit/files/directory_reader.h"
#include "kit/input/input_kit.h"
#include "maillist/entry_file.h"
#include "maillist/mailing_list.h"
#include "platform/key_codes.h"
#include "printer/printer_channel.h"
#include "tests/platform/temp_directory.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {

// The test machine, with polls that find no key: between the labels of a
// print run the feature looks for a key without waiting, and a scripted key
// would be taken there. quietPolls(n) makes the next n such looks find
// nothing, so that the key after them arrives where the test means it to.
class PollingMachine : public TestMachine {
 public:
  void quietPolls(int polls) { quiet_ = polls; }
  int quietPollsLeft() const { return quiet_; }

  bool keyWaiting() override {
    if (quiet_ > 0) {
      --quiet_;
      printer().jobBoundary();
      return false;
    }
    return TestMachine::keyWaiting();
  }

 private:
  int quiet_ = 0;
};

inline std::string labelBytes(const std::vector<std::string>& lines) {
  std::string text = bytes({27, 69});
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n" + bytes({27, 70});
}

inline std::string entryFile(const std::vector<std::string>& lines) {
  std::string text;
  for (const std::string& line : lines) text += line + "\r\n";
  return text;
}

struct MailingListScenario : ::testing::Test {
  TempDirectory dir;
  PollingMachine machine;
  WindowKit kit{machine};
  InputKit input{kit};
  PrinterChannel printer{kit};
  std::unique_ptr<DirectoryReader> reader;
  MailingListData data;
  bool scriptRanOut = false;

  MailingListScenario() { useDirectory(dir.path()); }

  void SetUp() override {
    kit.INITWIND(0, 0, 8, 0, 0);
    input.SETINPUT(0, 1, "");
  }

  void useDirectory(const std::string& path) {
    machine.setDos(makePosixDos(path));
    reader = std::make_unique<DirectoryReader>(machine.dos());
  }

  // Runs the feature until "X. Quit", or until the script has no key left
  // for a wait (then scriptRanOut is set).
  void run() {
    try {
      runMailingList(kit, input, printer, *reader, data);
    } catch (const ScriptExhausted&) {
      scriptRanOut = true;
    }
  }

  const std::string& sent() { return machine.printer().bytes(); }
  std::string text(int row, int column, int length) const { return screenText(machine.screen(), row, column, length); }
  // True when some row of the screen holds `wanted`.
  bool shows(const std::string& wanted) const {
    for (int row = 1; row <= TextScreen::kRows; ++row)
      if (screenRow(machine.screen(), row).find(wanted) != std::string::npos) return true;
    return false;
  }
  void expectShown(const std::string& wanted, bool shown = true) {
    machine.then([this, wanted, shown] { EXPECT_EQ(shows(wanted), shown) << wanted; });
  }
  void expectEntry(const EntryLines& lines) {
    machine.then([this, lines] { EXPECT_EQ(data.entry, lines); });
  }

  // --- Script pieces ---
  void typeEntry(const std::vector<std::string>& lines) {
    machine.type('a');
    for (const std::string& line : lines) {
      machine.typeText(line);
      machine.type(keys::kEnter);
    }
    machine.type(keys::kF10);
  }
  void save(const std::string& name) {
    machine.type('c');
    machine.typeText(name);
    machine.type(keys::kEnter);
  }
  void quit() { machine.type('x'); }
};

inline const std::string kUnidentified = "DISK ERROR: UN-IDENTIFIED DISK ERROR Press any key..";
inline const std::string kPathNotFound = "DISK ERROR: PATH NOT FOUND Press any key..";

}  // namespace tvx::testing
