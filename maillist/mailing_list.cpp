#include "maillist/mailing_list.h"

#include <string>
#include <vector>

#include "kit/input/screen_editing.h"
#include "maillist/mailing_list_files.h"
#include "maillist/mailing_list_printing.h"
#include "maillist/mailing_list_texts.h"
#include "maillist/mailing_list_visit.h"

namespace tvx {
namespace {

namespace texts = mailing_list_texts;
namespace row = texts::menu_row;

constexpr int kFormScreen = 1;
constexpr int kFormActiveColour = 116;  // red on white while a line is edited
constexpr char kF10Ends[] = "0";
constexpr int kFieldWidth = 30;

struct MenuTable {
  std::vector<std::string> items;
  std::vector<std::string> descriptions;
};

MenuTable readMenuTable() {
  MenuTable table;
  menuLists(texts::kMenuRows, table.items, table.descriptions);
  return table;
}

void defineForm(InputKit& input) {
  defineScreen(input, kFormScreen, texts::kFieldRows, kF10Ends, kFormActiveColour);
}

void drawPanel(WindowKit& kit) {
  makeWindow(kit, texts::kPanelWindow);
  drawTexts(kit, texts::kPanelTexts);
  makeWindow(kit, texts::kFieldsWindow);
}

int runMenu(WindowKit& kit, const MenuTable& table) {
  const auto& line = texts::kMessageLine;
  kit.OPENMSG(line.row, line.column, line.width, line.colour);
  makeWindow(kit, texts::kMessageFrameWindow);
  makeWindow(kit, texts::kMenuWindow);
  drawText(kit, texts::kMenuTitle);
  std::string mode = "A";
  int selection = 1;
  int exitKey = 0;
  kit.SCROLL(table.items, table.descriptions, "", static_cast<int>(table.items.size()), mode, selection,
             exitKey, 78);
  return selection;
}

void closeMenu(WindowKit& kit) {
  kit.REMWIND(texts::kMenuWindow.number, 1);
  kit.REMWIND(texts::kMessageFrameWindow.number, 1);
  kit.CLOSEMSG(1);
}

// What the form shows for a line it has not been asked to change: the line
// without its outer blanks, as the screen lays it out, and, once the cursor
// has been in it, cut to the field's width.
bool formLeftUnchanged(const std::string& original, const std::string& returned) {
  const std::string shown = InputKit::prepareText(original);
  return returned == shown || returned == InputKit::prepareText(shown.substr(0, kFieldWidth));
}

// "A. Enter/Edit Data": the form over the five lines until F10. A line the
// user did not change keeps its exact text, so that blanks at its ends or a
// longer line from a file are not lost by merely looking at the entry.
void editEntry(MailingListVisit& visit) {
  EntryLines& entry = visit.data.entry;
  std::vector<std::string> values(entry.begin(), entry.end());
  editUntilF10(visit.kit, visit.input, kFormScreen, 7, values);
  for (size_t i = 0; i < entry.size() && i < values.size(); ++i)
    if (!formLeftUnchanged(entry[i], values[i])) entry[i] = values[i];
}

}  // namespace

void runMailingList(WindowKit& kit, InputKit& input, PrinterChannel& printer, DirectoryReader& reader,
                    MailingListData& data) {
  MailingListVisit visit{kit, input, printer, reader, data, {}, false};
  // The reader's error reporter refers to this visit: it goes with it,
  // however the visit ends.
  struct ReaderVisitEnd {
    DirectoryReader& reader;
    ~ReaderVisitEnd() {
      reader.setErrorReporter(nullptr);
      reader.release();
    }
  } readerVisitEnd{reader};
  const MenuTable table = readMenuTable();
  defineForm(input);
  drawPanel(kit);

  for (;;) {
    const int chosen = runMenu(kit, table);
    // A separator is never returned; were one, the menu simply shows again.
    closeMenu(kit);
    switch (chosen) {
      case row::kEnterEdit:
        editEntry(visit);
        break;
      case row::kLoadFile:
        if (loadFile(visit)) editEntry(visit);
        break;
      case row::kSaveFile:
        saveFile(visit);
        break;
      case row::kDeleteFile:
        deleteFile(visit);
        break;
      case row::kPrintMarkList:
        printMarkList(visit);
        break;
      case row::kPrintMailList:
        printMailList(visit);
        break;
      case row::kQuit:
        kit.REMWIND(texts::kFieldsWindow.number, 1);
        kit.REMWIND(texts::kPanelWindow.number, 1);
        return;
      default:
        break;
    }
  }
}

}  // namespace tvx
