#pragma once
// Printing the mailing list on one-inch continuous labels: "E. Print Mark
// List" prints the entry files the user marks, "F. Print Mail List" every
// entry file, both in list order. Each file is read into the current entry
// just before its label, so afterwards the entry holds the last one printed.
#include "maillist/entry_labels_job.h"
#include "maillist/mailing_list_visit.h"
#include "printer/printer_channel.h"

namespace tvx {

void printMarkList(MailingListVisit& visit);
void printMailList(MailingListVisit& visit);

}  // namespace tvx
