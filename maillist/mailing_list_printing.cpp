#include "maillist/mailing_list_printing.h"

#include "maillist/entry_labels_job.h"
#include "maillist/entry_list.h"
#include "maillist/mailing_list_texts.h"
#include "platform/key_codes.h"
#include "printer/print_dialogue.h"
#include "printer/print_job.h"

namespace tvx {
namespace {

namespace texts = mailing_list_texts;

// Before each label: a key pressed in the meantime is taken, and ESC stops
// the run. The label being sent is always finished first.
bool escapePressed(Machine& machine) { return machine.keyWaiting() && machine.readKey() == keys::kEscape; }

// Prints one label per file number that `nextFile` hands out, until it
// gives 0 or the user stops the run.
template <typename NextFile>
void printLabels(MailingListVisit& visit, NextFile nextFile) {
  std::vector<DosFileName> files;
  for (int file = nextFile(); file != 0; file = nextFile()) files.push_back(listedEntryFile(visit, file));
  visit.escapedFromError = false;
  EntryLabelsRun run;
  run.stopBeforeLabel = [&] { return visit.escapedFromError || escapePressed(visit.kit.machine()); };
  // The printer's own box, not the disk-error box: ESC there stops the run.
  run.labelFailed = [&] {
    if (reportPrinterFailure(visit.kit, FailureBox::kRun)) visit.escapedFromError = true;
  };
  if (!sendEntryLabels(visit.printer, visit.dos(), files, visit.data.entry, visit.reporter(), run))
    reportPrinterFailure(visit.kit);
}

void showMarkHelp(WindowKit& kit) {
  drawHelpBox(kit, texts::kMarkHelpWindow, texts::kMarkHelpLines, texts::kMarkHelpKeys);
}

// The positioning notice in the print dialogue, then the run; nothing on
// ESC there.
template <typename NextFile>
void positionAndPrint(MailingListVisit& visit, PrintDialogue& dialogue, NextFile nextFile) {
  dialogue.open();
  if (dialogue.waitUntilReady()) printLabels(visit, nextFile);
  dialogue.close();
}

}  // namespace

void printMarkList(MailingListVisit& visit) {
  WindowKit& kit = visit.kit;
  visit.reportDirectoryErrors();
  const int count = findEntryFiles(visit);
  if (count == 0) return;

  showMarkHelp(kit);
  const PickedFile picked = pickEntryFile(visit, count, true);
  kit.REMWIND(texts::kPickListWindow.number, 1);
  kit.REMWIND(texts::kMarkHelpWindow.number, 1);

  PrintDialogue dialogue(kit, visit.input, visit.printer, texts::kPositionDialogue);
  if (picked.exitKey != keys::kEscape && dialogue.printerReady()) {
    // NEXTMARK hands out the marked numbers in ascending order, so the
    // labels come in list order whatever the order of marking.
    int position = 1;
    positionAndPrint(visit, dialogue, [&] { return WindowKit::NEXTMARK(picked.marks, position); });
  }
  visit.reader.release();
}

void printMailList(MailingListVisit& visit) {
  PrintDialogue dialogue(visit.kit, visit.input, visit.printer, texts::kPositionDialogue);
  if (!dialogue.printerReady()) return;
  visit.reportDirectoryErrors();
  const int count = findEntryFiles(visit);
  if (count != 0) {
    int file = 0;
    positionAndPrint(visit, dialogue, [&] { return file < count ? ++file : 0; });
  }
  visit.reader.release();
}

}  // namespace tvx
