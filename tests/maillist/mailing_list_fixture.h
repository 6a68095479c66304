#pragma once
// A mailing-list run on the test machine over a fresh directory of its own:
// a script of keys in, screen cells, files and printer bytes out.
#include <memory>
#include <string>
#include <vector>

#include "kit/files/directory_reader.h"
#include "maillist/entry_file.h"
#include "maillist/mailing_list.h"
#include "platform/posix/posix_services.h"
#include "tests/support/feature_scenario.h"
#include "tests/support/temp_directory.h"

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

struct MailingListScenario : FeatureScenario<PollingMachine> {
  TempDirectory dir;
  std::unique_ptr<DirectoryReader> reader;
  MailingListData data;

  MailingListScenario() { useDirectory(dir.path()); }

  void useDirectory(const std::string& path) {
    machine.setDos(makePosixDos(path));
    reader = std::make_unique<DirectoryReader>(machine.dos());
  }

  // Runs the feature until "X. Quit", or until the script has no key left
  // for a wait (then scriptRanOut is set).
  void run() {
    runScript([this] { runMailingList(kit, input, printer, *reader, data); });
  }

  void expectEntry(const EntryLines& lines) {
    machine.then([this, lines] { EXPECT_EQ(data.entry, lines); });
  }

  // --- Script pieces ---
  // "A. Enter/Edit Data": each line typed into its field, then F10.
  void typeEntry(const std::vector<std::string>& lines) { typeLinesInto('a', lines); }
  // "C. Save File" under `name`.
  void save(const std::string& name) {
    machine.type('c');
    machine.typeText(name);
    machine.type(keys::kEnter);
  }
};

inline const std::string kUnidentified = "DISK ERROR: UN-IDENTIFIED DISK ERROR Press any key..";
inline const std::string kPathNotFound = "DISK ERROR: PATH NOT FOUND Press any key..";

}  // namespace tvx::testing
