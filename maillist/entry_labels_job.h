#pragma once
// The one mailing-list print run: a label per entry file, in the order
// given, each file read just before its label. "E. Print Mark List", "F.
// Print Mail List" and `torvenix print mailing-list` all print through here,
// so that they print the same bytes.
#include <functional>
#include <string>
#include <vector>

#include "kit/files/directory_reader.h"
#include "maillist/entry_file.h"
#include "printer/printer_channel.h"

namespace tvx {

// The bytes of one label as the program writes them to the channel (which
// adds LF after each CR): ESC E, the five lines each ended by CR, one empty
// line, ESC F. Six lines at the printer's 1/6 inch make exactly one inch.
std::string labelText(const EntryLines& entry);

// Reads the entry files of the reader's current directory into its listing
// table as names 1 to N, in list order (sorted without regard to case), and
// returns N.
int listEntryFiles(DirectoryReader& reader);

// The entry files of rows 1 to N of that listing, by their own names.
std::vector<DosFileName> listedEntryFiles(const DirectoryReader& reader);

// What the caller decides during a run.
struct EntryLabelsRun {
  // Asked before each label: true stops the run there.
  std::function<bool()> stopBeforeLabel = [] { return false; };
  // A label's bytes did not all go out (the port drops the rest of the job).
  std::function<void()> labelFailed = [] {};
  // 0: each label goes to the printer as soon as it is made, so that the
  // user can stop the run between labels and a failure is told after its
  // label. Otherwise labels are handed on in runs of about this many bytes,
  // one write for many labels, for a run no one watches.
  size_t batchBytes = 0;
};

// Prints a label for each file into the current entry `entry`, which then
// holds the last one printed; a file that cannot be read is told to
// `report` and prints the entry as it then is. The job is handed over at the
// end; false when a write of it failed.
bool sendEntryLabels(PrinterChannel& printer, Dos& dos, const std::vector<DosFileName>& files,
                     EntryLines& entry, const DiskErrorReporter& report, const EntryLabelsRun& run);

}  // namespace tvx
