/*
 * Brings file and directory errors to one disk-error box and notes an ESC there, which ends a
 * print run.
 */
#include "maillist/mailing_list_visit.h"

#include "kit/files/disk_error_box.h"

namespace tvx {

void MailingListVisit::reportDiskError(int error) {
  // The flag is only ever set here; printLabels clears it before each run.
  if (showDiskError(kit, error)) escapedFromError = true;
}

void MailingListVisit::reportDirectoryErrors() {
  reader.setErrorReporter([this](int error) { reportDiskError(diskErrorFromDirectory(error)); });
}

}  // namespace tvx
