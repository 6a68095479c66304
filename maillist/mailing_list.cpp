#include "maillist/mailing_list.h"

#include <string>
#include <vector>

#include "kit/files/reader_visit.h"
#include "kit/input/screen_editing.h"
#include "kit/windows/feature_menu.h"
#include "maillist/mailing_list_files.h"
#include "maillist/mailing_list_printing.h"
#include "maillist/mailing_list_texts.h"
#include "maillist/mailing_list_visit.h"

namespace tvx {
namespace {

namespace texts = mailing_list_texts;

constexpr int kFormScreen = 1;
constexpr int kFormActiveColour = attribute(Colour::kRed, Colour::kLightGrey);  // while a line is edited
constexpr char kF10Ends[] = "0";
constexpr int kFieldWidth = 30;

void defineForm(InputKit& input) {
  defineScreen(input, kFormScreen, texts::kFieldRows, kF10Ends, kFormActiveColour);
}

void drawPanel(WindowKit& kit) {
  makeWindow(kit, texts::kPanelWindow);
  drawTexts(kit, texts::kPanelTexts);
  makeWindow(kit, texts::kFieldsWindow);
}

// What the form shows for a line it has not been asked to change: the line
// without its outer blanks, as the screen lays it out, and, once the cursor
// has been in it, cut to the field's width.
bool formLeftUnchanged(const std::string& original, const std::string& returned) {
  const std::string shown = prepareText(original);
  return returned == shown || returned == prepareText(shown.substr(0, kFieldWidth));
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
  MailingListVisit visit{kit, input, printer, reader, data, {}, {}, false};
  // The reader's error reporter refers to this visit: it goes with it.
  const ReaderVisit readerVisit(reader);
  defineForm(input);
  drawPanel(kit);

  FeatureMenu menu{texts::kMenuLayout, false, {}};
  menu.rows = {
      {"A. Enter/Edit Data", "Enter or Edit Name and Address information", [&] { editEntry(visit); }},
      kMenuSeparator,
      {"B. Load File", "Load a Mailing List file for editing.",
       [&] {
         if (loadFile(visit)) editEntry(visit);
       }},
      {"C. Save File", "Save a new or edited file to Mailing List.", [&] { saveFile(visit); }},
      {"D. Delete File", "Delete or remove a file from Mailing List", [&] { deleteFile(visit); }},
      kMenuSeparator,
      {"E. Print Mark List", "Print only marked entries from Mailing List.", [&] { printMarkList(visit); }},
      {"F. Print Mail List", "Print entire Mailing List.", [&] { printMailList(visit); }},
      kMenuSeparator,
      {"X. Quit", "Exit Mailing List and return to Main Menu.",
       [&] {
         kit.REMWIND(texts::kFieldsWindow.number, 1);
         kit.REMWIND(texts::kPanelWindow.number, 1);
       },
       true},
  };
  menu.run(kit);
}

}  // namespace tvx
