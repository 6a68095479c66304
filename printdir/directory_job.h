#pragma once
// The one directory printout job: "Print Dir" and `torvenix print directory`
// both print a directory through here, so that the two print the same bytes.
#include <string>

#include "kit/files/directory_reader.h"
#include "printer/printer_channel.h"

namespace tvx {

// The directory as the name field takes it ("C:\LABELS", "DATA"), and the
// search pattern it is read with.
struct DirectoryJob {
  std::string directoryName;
  std::string searchPattern;
};
DirectoryJob directoryJob(const std::string& directoryName);

// Reads the directory afresh, so that files added or removed since it was
// last shown print as they now are, and prints every name; the job is
// handed over. False when a write of it failed.
bool sendDirectoryPrintout(PrinterChannel& printer, DirectoryReader& reader, const DirectoryJob& job);

// The files of the directory now: what a printout would list.
int countDirectoryFiles(DirectoryReader& reader, const DirectoryJob& job);

}  // namespace tvx
