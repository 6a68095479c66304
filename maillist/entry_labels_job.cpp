/*
 * Builds the bytes of mailing-list labels and runs the print job that sends them. The directory is
 * listed first, its rows become file names, and the run then reads and formats one file at a time,
 * gathering labels in a buffer until they are handed on.
 */
#include "maillist/entry_labels_job.h"

#include "maillist/entry_list.h"
#include "printer/escp.h"
#include "printer/print_job.h"

namespace tvx {
namespace {

constexpr char kArchiveOnly[] = "A";
constexpr int kIgnoreCase = 0;

}  // namespace

std::string labelText(const EntryLines& entry) {
  std::string text = escp::kEmphasizedOn;
  for (const std::string& line : entry) {
    text += line;
    text += escp::kLineEnd;
  }
  text += escp::kLineEnd;
  text += escp::kEmphasizedOff;
  return text;
}

int listEntryFiles(DirectoryReader& reader) {
  const int count = reader.readDirectory(entrySearchPattern(reader.currentDirectory()), kArchiveOnly);
  if (count != 0) reader.sortNames(kIgnoreCase);
  return count;
}

std::vector<DosFileName> listedEntryFiles(const DirectoryReader& reader) {
  std::vector<DosFileName> files;
  // Rows count from 1 because element 0 of the listing table is unused.
  for (int row = 1; row <= reader.count(); ++row)
    files.push_back(DosFileName::listed(reader.entryNames()[static_cast<size_t>(row)]));
  return files;
}

bool sendEntryLabels(PrinterChannel& printer, Dos& dos, const std::vector<DosFileName>& files,
                     EntryLines& entry, const DiskErrorReporter& report, const EntryLabelsRun& run) {
  startPrintJob(printer);
  std::string labels;
  auto handOn = [&] {
    if (labels.empty()) return;
    printer.send(labels);
    labels.clear();
    // A failure is only announced; the loop goes on unless stopBeforeLabel then returns true.
    if (printJobFailed(printer)) run.labelFailed();
  };
  for (const DosFileName& file : files) {
    if (run.stopBeforeLabel()) break;
    readEntryFile(dos, file, entry, report);
    labels += labelText(entry);
    // With batchBytes 0 this always holds, so each label is sent alone.
    if (labels.size() >= run.batchBytes) handOn();
  }
  // Sends what is left below the batch size, also after an early stop; an empty buffer sends
  // nothing.
  handOn();
  // A command target learns of a failure only when it is handed the run.
  return !finishPrintJob(printer);
}

}  // namespace tvx
