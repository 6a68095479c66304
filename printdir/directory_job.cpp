/*
 * Turns a directory name into a search pattern, then reads that pattern afresh both to count the
 * files and to send the printout as one print job.
 */
#include "printdir/directory_job.h"

#include "printdir/directory_listing.h"
#include "printer/print_job.h"

namespace tvx {
namespace {

constexpr char kArchiveOnly[] = "A";

}  // namespace

DirectoryJob directoryJob(const std::string& directoryName) {
  return {directoryName, directorySearchPattern(directoryName)};
}

int countDirectoryFiles(DirectoryReader& reader, const DirectoryJob& job) {
  const int count = reader.readDirectory(job.searchPattern, kArchiveOnly);
  reader.release();
  return count;
}

bool sendDirectoryPrintout(PrinterChannel& printer, DirectoryReader& reader, const DirectoryJob& job) {
  const int count = reader.readDirectory(job.searchPattern, kArchiveOnly);
  startPrintJob(printer);
  printer.send(printoutText(job.directoryName, reader.names(), count));
  reader.release();
  // finishPrintJob answers true for a failure, so the result is turned round for the caller.
  return !finishPrintJob(printer);
}

}  // namespace tvx
