#include "printdir/directory_printout.h"

#include <array>
#include <string>
#include <vector>

#include "maillist/disk_error_box.h"
#include "maillist/no_files_box.h"
#include "platform/dos.h"
#include "platform/key_codes.h"
#include "printer/print_job.h"
#include "printdir/directory_listing.h"
#include "printdir/printdir_texts.h"

namespace tvx {
namespace {

namespace texts = printdir_texts;
namespace item = texts::menu_item;

constexpr std::array<uint8_t, 19> kDirectoryReset = {
    27, 80,     // ESC P: 10 characters per inch (pica)
    18,         // DC2: cancel condensed
    27, 70,     // ESC F: cancel emphasized
    27, 53,     // ESC 5: cancel italic
    27, 112, 0, // ESC p 0: cancel proportional spacing
    27, 87, 0,  // ESC W 0: cancel double width
    27, 119, 0, // ESC w 0: cancel double height
    27, 45, 0,  // ESC - 0: cancel underlining
};

constexpr char kArchiveOnly[] = "A";

// The reader's error reporter and listing belong to this visit only,
// however the visit ends.
struct ReaderVisitEnd {
  DirectoryReader& reader;
  ~ReaderVisitEnd() {
    reader.setErrorReporter(nullptr);
    reader.release();
  }
};

struct Visit {
  WindowKit& kit;
  InputKit& input;
  PrinterChannel& printer;
  DirectoryReader& reader;
  std::vector<std::string> items;
  // Empty while no directory is loaded.
  std::string directoryName;
  std::string searchPattern;
};

bool printerCheck(PrinterChannel& printer) { return printer.PRNSTAT(0) || printer.promptUntilReady(); }

void clearPanel(WindowKit& kit) {
  kit.USEWIND(texts::kPanelWindow.number);
  kit.CLRWIND();
}

int runMenu(Visit& visit) {
  makeWindow(visit.kit, texts::kMenuWindow, texts::kMenuTitle);
  drawText(visit.kit, texts::kMenuHeading);
  std::string mode = "A";
  int selection = 1;
  int exitKey = 0;
  visit.kit.SCROLL(visit.items, {}, "", static_cast<int>(visit.items.size()), mode, selection, exitKey, 78);
  return selection;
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

  visit.reader.setErrorReporter([box = &kit](int error) { showDiskError(*box, diskErrorFromDirectory(error)); });
  visit.searchPattern = directorySearchPattern(visit.directoryName);
  const int count = visit.reader.readDirectory(visit.searchPattern, kArchiveOnly);
  if (count == 0) {
    showNoFilesBox(kit);
    clearPanel(kit);
    return;
  }
  clearPanel(kit);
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
  if (!printerCheck(visit.printer)) return;
  if (visit.directoryName.empty()) return showNoDirectory(kit);

  makeWindow(kit, texts::kPrintNoticeWindow);
  drawText(kit, texts::kPrintNotice);
  if (kit.GETKEY() != keys::kEscape && printerCheck(visit.printer)) {
    // Afresh: files added or removed since the preview print as they now are.
    const int count = visit.reader.readDirectory(visit.searchPattern, kArchiveOnly);
    startPrintJob(visit.printer);
    visit.printer.send(printoutText(visit.directoryName, visit.reader.names(), count));
    visit.reader.release();
    if (finishPrintJob(visit.printer)) reportPrinterFailure(kit);
  }
  kit.REMWIND(texts::kPrintNoticeWindow.number, 1);
}

}  // namespace

void resetPrinterForDirectory(PrinterChannel& printer) {
  if (!printer.PRNSTAT(0)) return;
  printer.send(std::string_view(reinterpret_cast<const char*>(kDirectoryReset.data()), kDirectoryReset.size()));
}

void runDirectoryPrintout(WindowKit& kit, InputKit& input, PrinterChannel& printer, DirectoryReader& reader) {
  Visit visit{kit, input, printer, reader, {}, {}, {}};
  const ReaderVisitEnd readerVisitEnd{reader};
  for (std::string_view text : texts::kMenuItems) visit.items.emplace_back(text);
  resetPrinterForDirectory(printer);
  makeWindow(kit, texts::kPanelWindow);
  drawText(kit, texts::kPanelTitle);
  clearPanel(kit);

  for (;;) {
    const int chosen = runMenu(visit);
    kit.REMWIND(texts::kMenuWindow.number, 1);
    switch (chosen) {
      case item::kLoadDir:
        loadDirectory(visit);
        break;
      case item::kPrintDir:
        printDirectory(visit);
        break;
      case item::kExit:
        kit.REMWIND(texts::kPanelWindow.number, 1);
        resetPrinterForDirectory(printer);
        return;
      default:
        break;
    }
  }
}

}  // namespace tvx
