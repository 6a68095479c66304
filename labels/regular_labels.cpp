#include "labels/regular_labels.h"

#include <string>
#include <vector>

#include "kit/input/screen_editing.h"
#include "labels/font_menu.h"
#include "labels/label_panel.h"
#include "labels/label_tables.h"
#include "labels/label_visit.h"
#include "labels/print_requests.h"

namespace tvx {
namespace {

constexpr int kMenuWindow = 5;
constexpr int kDescriptionWindow = 12;

constexpr char kMenuTitle[] = "@LABEL MENU";
constexpr char kMenuHeading[] = "[ LABEL MENU ]";

struct LabelMenu {
  std::vector<std::string> items;
  std::vector<std::string> descriptions;
};

LabelMenu readMenuTable() {
  LabelMenu menu;
  menuLists(labelMenuRows(), menu.items, menu.descriptions);
  return menu;
}

// Shows the label menu and returns the row under the bar when it ends,
// whichever key ended it.
int chooseFromMenu(WindowKit& kit, const LabelMenu& menu, RegularLabelsVisit& visit) {
  kit.OPENMSG(20, 32, 41, 27);
  int row = 19;
  int column = 30;
  kit.MAKEWIND(kDescriptionWindow, "", row, column, 45, 3, 28, 11);
  row = 5;
  column = 4;
  kit.MAKEWIND(kMenuWindow, kMenuTitle, row, column, 22, 14, 79, 11);
  kit.FASTPRT(kMenuHeading, 5, 8, 14, 4);

  std::string mode = "A";
  int exitKey = 0;
  kit.SCROLL(menu.items, menu.descriptions, "", static_cast<int>(menu.items.size()), mode,
             visit.menuSelection, exitKey, 78);
  return visit.menuSelection;
}

void removeMenu(WindowKit& kit) {
  kit.REMWIND(kMenuWindow, 1);
  kit.REMWIND(kDescriptionWindow, 1);
  kit.CLOSEMSG(1);
}

void editLines(WindowKit& kit, InputKit& input, RegularLabelsData& data,
               const RegularLabelsVisit& visit) {
  const bool oneInch = visit.LabelKind == LabelSize::ENTRYONE;
  editUntilF10(kit, input, oneInch ? kOneInchScreen : kHalfInchScreen, 7,
               oneInch ? data.OneInchLines : data.HalfInchLines);
}

// The lines keep their count whatever the caller put there, so that the
// screens and the print jobs always have one line per field.
void keepLineCounts(RegularLabelsData& data) {
  data.OneInchLines.resize(RegularLabelsData::kOneInchLineCount);
  data.HalfInchLines.resize(RegularLabelsData::kHalfInchLineCount);
}

}  // namespace

void runRegularLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                      RegularLabelsData& data) {
  keepLineCounts(data);
  RegularLabelsVisit visit;
  const LabelMenu menu = readMenuTable();
  defineLabelScreen(input, LabelSize::ENTRYONE);
  buildPanel(kit, input, printer, visit, LabelSize::ENTRYONE);

  for (;;) {
    const int choice = chooseFromMenu(kit, menu, visit);
    removeMenu(kit);
    switch (choice) {
      case label_menu::kMakeEditLabel:
        editLines(kit, input, data, visit);
        break;
      case label_menu::kOneInchLabel:
        removePanel(kit);
        buildPanel(kit, input, printer, visit, LabelSize::ENTRYONE);
        break;
      case label_menu::kHalfInchLabel:
        removePanel(kit);
        buildPanel(kit, input, printer, visit, LabelSize::ENTRYTWO);
        break;
      case label_menu::kFonts:
        runFontMenu(kit, visit);
        break;
      case label_menu::kPrintLabel:
        printLabelRequest(kit, input, printer, data, visit);
        break;
      case label_menu::kPrintEnvelope:
        printEnvelopeRequest(kit, input, printer, data, visit);
        break;
      case label_menu::kQuit:
        removePanel(kit);
        return;
      default:
        break;
    }
  }
}

}  // namespace tvx
