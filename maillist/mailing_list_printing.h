#pragma once
// Printing the mailing list on one-inch continuous labels: "E. Print Mark
// List" prints the entry files the user marks, "F. Print Mail List" every
// entry file, both in list order. Each file is read into the current entry
// just before its label, so afterwards the entry holds the last one printed.
#include <string>

#include "maillist/entry_file.h"
#include "maillist/mailing_list_visit.h"
#include "printer/printer_channel.h"

namespace tvx {

// The bytes of one label as the program writes them to the channel (which
// adds LF after each CR): ESC E, the five lines each ended by CR, one empty
// line, ESC F. Six lines at the printer's 1/6 inch make exactly one inch.
std::string labelText(const EntryLines& entry);

void printMarkList(MailingListVisit& visit);
void printMailList(MailingListVisit& visit);

}  // namespace tvx
