#pragma once
// The list of entry files: the "*.ML6" names of the current directory that
// carry the archive attribute, sorted without regard to case, and the pick
// list that shows them.
#include <string>

#include "maillist/mailing_list_visit.h"

namespace tvx {

// The search pattern for the entry files of a directory as the directory
// reader gives it: "C:\" gives "C:\*.ML6", "C:\LABELS" gives "C:\LABELS\*.ML6".
std::string entrySearchPattern(const std::string& currentDirectory);

// Reads the entry files into the listing table as names 1 to N, sorted, and
// returns N. With none, shows the no-files box and returns 0.
int findEntryFiles(MailingListVisit& visit);

// The file of row `row` (1 to N) of the listing: the very entry it was read
// from, by its own name.
DosFileName listedEntryFile(const MailingListVisit& visit, int row);

struct PickedFile {
  int chosen = 0;       // the name under the bar, 1 to N
  int exitKey = 0;      // 13 ENTER (or a letter in a plain list), 27 ESC
  std::string marks;    // marking list ended with ENTER: the mark string, "" when nothing is marked
};

// Shows names 1 to `count` of the listing table in window 13 and lets the
// user choose one or, with `marking`, mark any of them. Window 13 stays on
// the screen for the caller to remove.
PickedFile pickEntryFile(MailingListVisit& visit, int count, bool marking);

}  // namespace tvx
