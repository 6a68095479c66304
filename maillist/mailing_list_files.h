#pragma once
// "B. Load File", "C. Save File" and "D. Delete File" of the mailing-list
// menu. Each leaves no window of its own behind.
#include "maillist/mailing_list_visit.h"

namespace tvx {

// Lets the user pick an entry file and loads it into the current entry.
// True when a file was picked (the caller then opens the entry form), false
// when there were no files or the list was left with ESC.
bool loadFile(MailingListVisit& visit);

// Asks for a name, offering the default file name, and writes the current
// entry to NAME.ML6; an empty name writes nothing.
void saveFile(MailingListVisit& visit);

// Lets the user pick an entry file and deletes it once the user answers Y.
void deleteFile(MailingListVisit& visit);

}  // namespace tvx
