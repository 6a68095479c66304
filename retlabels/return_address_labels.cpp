/*
 * Runs the return-address screen: it asks for the printer, draws the panel and then stays in a
 * menu whose rows edit the lines, pick a border or print. A Feature object ties the rows together.
 * Its visit part starts afresh on each entry, while the address lines belong to the caller and
 * outlast it. The printer question comes before the panel is drawn, and the windows are taken down
 * by the Quit row.
 */
#include "retlabels/return_address_labels.h"

#include <vector>

#include "borders/border_catalogue.h"
#include "borders/border_menu.h"
#include "kit/input/screen_editing.h"
#include "kit/windows/feature_menu.h"
#include "retlabels/return_address_printing.h"
#include "retlabels/return_address_texts.h"

namespace tvx {
namespace {

namespace texts = return_address_texts;

// readTables defines the fields under this number and editLines edits them by it, so both must use
// the same one.
constexpr int kScreen = 5;
constexpr int kUnusedWindow = 10;

struct Feature {
  WindowKit& kit;
  InputKit& input;
  PrinterChannel& printer;
  ReturnAddressData& data;
  const BorderState& borders;
  ReturnAddressVisit visit;
};

void readTables(Feature& f) {
  // F10 leaves the screen; the field being edited shows red on light grey.
  defineScreen(f.input, kScreen, texts::kFieldRows, "0", attribute(Colour::kRed, Colour::kLightGrey));
}

void drawPanel(WindowKit& kit) {
  makeWindow(kit, texts::kPanelWindow);
  drawTexts(kit, texts::kPanelTexts);
  makeWindow(kit, texts::kFieldsWindow);
}

void editLines(Feature& f) {
  // The editor works on a copy, so the stored address changes only after F10, when the values are
  // copied back.
  std::vector<std::string> values(f.data.ReturnAddressLines.begin(), f.data.ReturnAddressLines.end());
  editUntilF10(f.kit, f.input, kScreen, 8, values);
  for (size_t i = 0; i < f.data.ReturnAddressLines.size() && i < values.size(); ++i)
    f.data.ReturnAddressLines[i] = values[i];
}

void chooseFrom(Feature& f, BorderList list) {
  // number starts as the present border; when chooseBorder returns false, the visit and the name
  // on the panel stay as they were.
  int number = f.visit.BorderNumber;
  std::string name;
  if (!chooseBorder(f.kit, texts::kBorderMenuLayout, list, number, name)) return;
  f.visit.BorderNumber = number;
  // The name window of an earlier choice goes first, so that repeated choices do not pile up
  // windows.
  f.kit.REMWIND(texts::kBorderNameWindow.number, 1);
  makeWindow(f.kit, texts::kBorderNameWindow);
  drawText(f.kit, texts::kBorderLabel);
  int row = 1;
  f.kit.PRTWIND(name, row, kCentred);
  closeBorderMenu(f.kit);
}

// Removes the windows newest first, the reverse of the order they were made in.
void leave(WindowKit& kit) {
  for (int window : {texts::kBorderNameWindow.number, texts::kFieldsWindow.number, texts::kPanelWindow.number,
                     kUnusedWindow})
    kit.REMWIND(window, 1);
}

}  // namespace

void runReturnAddressLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer, ReturnAddressData& data,
                            const BorderState& borders) {
  Feature f{kit, input, printer, data, borders, {}};
  readTables(f);
  f.visit.BorderNumber = kDefaultBorderNumber;
  askPrinterFamily(kit, f.visit);
  drawPanel(kit);

  // Every row takes the menu down first, so that the next pass draws it over
  // the screen it saves rather than over itself.
  FeatureMenu menu{texts::kMenuLayout, true, {}};
  menu.rows = {
      {"A. Make/Edit Label", "Enter or Edit name and address data.", [&] { editLines(f); }},
      kMenuSeparator,
      {"B. Standard Borders", "Standard Borders for all dot matrix printers.",
       [&] { chooseFrom(f, BorderList::kStandard); }},
      {"C. Extra Borders/24-pin", "Borders useable by 24-pin printers only.",
       [&] { chooseFrom(f, BorderList::kTwentyFourPin); }},
      kMenuSeparator,
      {"D. Print Labels", "Print two return addresses on label.",
       [&] { printReturnAddressLabels(kit, input, printer, data, borders, f.visit); }},
      {"E. Print Envelope", "Print single return address on envelope.",
       [&] { printReturnAddressEnvelope(kit, input, printer, data, borders, f.visit); }},
      kMenuSeparator,
      {"X. Quit", "Exit and return to main menu.", [&] { leave(kit); }, true},
  };
  // Nothing is cleaned up after this call: the Quit row has already called leave, and another way
  // out would have to do so too.
  menu.run(kit);
}

}  // namespace tvx
