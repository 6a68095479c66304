/*
 * Runs a menu beside one panel, with a Visit holding the directory between choices. Loading asks
 * for a name, reads the directory, shows a preview and releases the reader, keeping only the name
 * and its pattern. Printing passes those two to sendDirectoryPrintout, which reads the directory
 * again, so the paper can differ from the preview. Leaving removes the panel and resets the
 * printer.
 */
#include "printdir/directory_printout.h"

#include <array>
#include <string>
#include <vector>

#include "kit/files/disk_error_box.h"
#include "kit/files/no_files_box.h"
#include "kit/files/reader_visit.h"
#include "kit/windows/feature_menu.h"
#include "platform/dos.h"
#include "platform/key_codes.h"
#include "printdir/directory_job.h"
#include "printdir/directory_listing.h"
#include "printdir/printdir_texts.h"
#include "printer/print_dialogue.h"

namespace tvx {
namespace {

namespace texts = printdir_texts;

constexpr char kArchiveOnly[] = "A";

// The menu's actions share one object of this type, so the name and pattern that loadDirectory
// stores are what printDirectory prints. The kits, printer and reader are only referred to and
// belong to the caller.
struct Visit {
  WindowKit& kit;
  InputKit& input;
  PrinterChannel& printer;
  DirectoryReader& reader;
  // Empty while no directory is loaded.
  std::string directoryName;
  std::string searchPattern;
};

void clearPanel(WindowKit& kit) {
  kit.USEWIND(texts::kPanelWindow.number);
  kit.CLRWIND();
}

void showPreview(Visit& visit, int count) {
  WindowKit& kit = visit.kit;
  kit.FASTPRT(kDirectoryOf + visit.directoryName, texts::kPreviewHeadingRow, texts::kPreviewColumn,
              texts::kPreviewForeground, texts::kPreviewBackground);
  int row = texts::kPreviewFirstRow;
  for (const std::string& line : previewLines(visit.reader.names(), count))
    kit.FASTPRT(line, row++, texts::kPreviewColumn, texts::kPreviewForeground, texts::kPreviewBackground);
}

void loadDirectory(Visit& visit) {
  WindowKit& kit = visit.kit;
  makeWindow(kit, texts::kNameWindow);
  drawTexts(kit, texts::kNameTexts);
  // Cleared before the field is shown, so that no earlier name is left over if the user enters
  // nothing.
  visit.directoryName.clear();
  const auto& field = texts::kNameField;
  std::string allowed;
  int exitCode = 0;
  // The typed name counts whichever key ended the field.
  visit.input.GETFIELD("", "A", field.row, field.column, field.width, field.colour, allowed,
                       visit.directoryName, exitCode, 0);
  // The field's window lies over the name window: it goes first.
  visit.input.ENDFIELD(1);
  kit.REMWIND(texts::kNameWindow.number, 1);
  if (visit.directoryName.empty()) {
    clearPanel(kit);
    return;
  }

  // Set before the read, so that an error during it can be shown. The reporter holds a pointer to
  // the kit, which must outlive its use.
  visit.reader.setErrorReporter(
      [box = &kit](int error) { showDiskError(*box, diskErrorFromDirectory(error)); });
  visit.searchPattern = directorySearchPattern(visit.directoryName);
  const int count = visit.reader.readDirectory(visit.searchPattern, kArchiveOnly);
  if (count == 0) {
    showNoFilesBox(kit);
    clearPanel(kit);
    return;
  }
  clearPanel(kit);
  // The preview takes its names from the reader, so it has to come before release.
  showPreview(visit, count);
  visit.reader.release();
}

void showNoDirectory(WindowKit& kit) {
  makeWindow(kit, texts::kNoDirectoryWindow);
  drawTexts(kit, texts::kNoDirectoryTexts);
  kit.GETKEY();
  kit.REMWIND(texts::kNoDirectoryWindow.number, 1);
}

void printDirectory(Visit& visit) {
  WindowKit& kit = visit.kit;
  PrintDialogue dialogue(kit, visit.input, visit.printer, texts::kPrintDialogue);
  // The printer comes first: with no directory loaded, the user still has to get past this prompt
  // before being told so.
  if (!dialogue.printerReady()) return;
  if (visit.directoryName.empty()) return showNoDirectory(kit);

  dialogue.open();
  if (dialogue.waitUntilReady()) {
    if (!sendDirectoryPrintout(visit.printer, visit.reader, {visit.directoryName, visit.searchPattern}))
      dialogue.reportFailure();
  }
  dialogue.close();
}

}  // namespace

void runDirectoryPrintout(WindowKit& kit, InputKit& input, PrinterChannel& printer, DirectoryReader& reader) {
  // Declared before the menu, whose actions hold references to it, and alive until run returns.
  Visit visit{kit, input, printer, reader, {}, {}};
  const ReaderVisit readerVisit(reader);
  printer.PRNRESET(escp::kDirectoryReset);
  makeWindow(kit, texts::kPanelWindow);
  drawText(kit, texts::kPanelTitle);
  clearPanel(kit);

  FeatureMenu menu{texts::kMenuLayout, false, {}};
  menu.rows = {
      {"Load Dir", "", [&] { loadDirectory(visit); }},
      kMenuSeparator,
      {"Print Dir", "", [&] { printDirectory(visit); }},
      kMenuSeparator,
      {"X. Exit", "",
       [&] {
         kit.REMWIND(texts::kPanelWindow.number, 1);
         printer.PRNRESET(escp::kDirectoryReset);
       },
       true},
  };
  menu.run(kit);
}

}  // namespace tvx
