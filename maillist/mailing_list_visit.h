#pragma once
// One visit of the mailing-list feature: the services it works with, the
// run's data, and what lasts only until "X. Quit" (the default file name).
#include <string>

#include "kit/files/directory_reader.h"
#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "maillist/entry_file.h"
#include "maillist/mailing_list_data.h"
#include "printer/printer_channel.h"

namespace tvx {

struct MailingListVisit {
  WindowKit& kit;
  InputKit& input;
  PrinterChannel& printer;
  DirectoryReader& reader;
  MailingListData& data;

  // The name the entry was last loaded under, without its extension; offered
  // by Save File. Empty at each entry to the feature.
  std::string defaultFileName;
  // The entry's own name of the file last loaded (as the directory holds
  // it): a save under the offered name, unchanged, goes into that very file.
  std::string loadedEntryName;

  // Set when the user answers a disk-error box with ESC; a print run stops
  // before its next label then.
  bool escapedFromError = false;

  Dos& dos() { return kit.machine().dos(); }

  // Shows the disk-error box for one failed step.
  void reportDiskError(int error);
  // The same, as the reporter of the entry-file operations.
  DiskErrorReporter reporter() {
    return [this](int error) { reportDiskError(error); };
  }
  // Makes the disk-error box the reporter of failed directory readings.
  void reportDirectoryErrors();
};

}  // namespace tvx
