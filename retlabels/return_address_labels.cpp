#include "retlabels/return_address_labels.h"

#include <vector>

#include "borders/border_catalogue.h"
#include "borders/border_menu.h"
#include "kit/input/screen_editing.h"
#include "retlabels/return_address_printing.h"
#include "retlabels/return_address_texts.h"

namespace tvx {
namespace {

namespace texts = return_address_texts;

constexpr int kScreen = 5;
constexpr int kPanelWindow = 3;
constexpr int kFieldsWindow = 4;
constexpr int kMenuWindow = 5;
constexpr int kBorderNameWindow = 7;
constexpr int kUnusedWindow = 10;
constexpr int kMessageBoxWindow = 11;

// Menu rows, by number.
constexpr int kMakeEdit = 1;
constexpr int kStandardBorders = 3;
constexpr int kExtraBorders = 4;
constexpr int kPrintLabels = 6;
constexpr int kPrintEnvelope = 7;
constexpr int kQuit = 9;

struct Feature {
  WindowKit& kit;
  InputKit& input;
  PrinterChannel& printer;
  ReturnAddressData& data;
  const BorderState& borders;
  ReturnAddressVisit visit;
  std::vector<std::string> items;
  std::vector<std::string> descriptions;
  std::vector<std::string> standardNames;
  std::vector<std::string> twentyFourPinNames;
  int selection = 1;
};

void readTables(Feature& f) {
  menuLists(texts::kMenuRows, f.items, f.descriptions);
  for (auto name : texts::kStandardBorderNames) f.standardNames.emplace_back(name);
  for (auto name : texts::kTwentyFourPinBorderNames) f.twentyFourPinNames.emplace_back(name);
  // F10 leaves the screen; the field being edited shows red on light grey.
  defineScreen(f.input, kScreen, texts::kFieldRows, "0", 116);
}

void drawPanel(WindowKit& kit) {
  int top = 6;
  int left = 35;
  kit.MAKEWIND(kPanelWindow, "", top, left, 40, 9, 28, 11);
  drawTexts(kit, texts::kPanelTexts);
  top = 7;
  left = 49;
  kit.MAKEWIND(kFieldsWindow, "", top, left, 24, 3, 112, 0);
}

// The message line and the menu; returns the row chosen.
int runMenu(Feature& f) {
  f.kit.OPENMSG(20, 18, 46, 27);
  int top = 19;
  int left = 15;
  f.kit.MAKEWIND(kMessageBoxWindow, "", top, left, 50, 3, 28, 11);
  top = 6;
  left = 4;
  f.kit.MAKEWIND(kMenuWindow, std::string(texts::kMenuTitle), top, left, 27, 11, 79, 11);
  f.kit.FASTPRT(std::string(texts::kMenuHeading), 6, 13, 14, 4);
  std::string mode = "A";
  int exitKey = 13;
  f.kit.SCROLL(f.items, f.descriptions, "", static_cast<int>(f.items.size()), mode, f.selection, exitKey, 78);
  return f.selection;
}

void closeMenu(WindowKit& kit) {
  kit.REMWIND(kMenuWindow, 1);
  kit.REMWIND(kMessageBoxWindow, 1);
  kit.CLOSEMSG(1);
}

void editLines(Feature& f) {
  std::vector<std::string> values(f.data.ReturnAddressLines.begin(), f.data.ReturnAddressLines.end());
  editUntilF10(f.kit, f.input, kScreen, 8, values);
  for (size_t i = 0; i < f.data.ReturnAddressLines.size() && i < values.size(); ++i)
    f.data.ReturnAddressLines[i] = values[i];
}

void chooseFrom(Feature& f, BorderList list) {
  int number = f.visit.BorderNumber;
  std::string name;
  const auto& names = list == BorderList::kStandard ? f.standardNames : f.twentyFourPinNames;
  if (!chooseBorder(f.kit, texts::kBorderMenuLayout, list, names, number, name)) return;
  f.visit.BorderNumber = number;
  f.kit.REMWIND(kBorderNameWindow, 1);
  int top = 11;
  int left = 38;
  f.kit.MAKEWIND(kBorderNameWindow, "", top, left, 14, 3, 31, 0);
  f.kit.FASTPRT(std::string(texts::kBorderLabel), 11, 39, 12, 1);
  int row = 1;
  f.kit.PRTWIND(name, row, 100);
  closeBorderMenu(f.kit);
}

void leave(WindowKit& kit) {
  for (int window : {kBorderNameWindow, kFieldsWindow, kPanelWindow, kMenuWindow, kUnusedWindow, kMessageBoxWindow})
    kit.REMWIND(window, 1);
  kit.CLOSEMSG(1);
}

}  // namespace

void runReturnAddressLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                            ReturnAddressData& data, const BorderState& borders) {
  Feature f{kit, input, printer, data, borders, {}, {}, {}, {}, {}};
  readTables(f);
  f.visit.BorderNumber = kDefaultBorderNumber;
  askPrinterFamily(kit, f.visit);
  drawPanel(kit);

  for (;;) {
    const int row = runMenu(f);
    if (row == kQuit) return leave(kit);
    // Every other row takes the menu down first, so that the next pass draws
    // it over the screen it saves rather than over itself.
    closeMenu(kit);
    switch (row) {
      case kMakeEdit:
        editLines(f);
        break;
      case kStandardBorders:
        chooseFrom(f, BorderList::kStandard);
        break;
      case kExtraBorders:
        chooseFrom(f, BorderList::kTwentyFourPin);
        break;
      case kPrintLabels:
        printReturnAddressLabels(kit, input, printer, data, borders, f.visit);
        break;
      case kPrintEnvelope:
        printReturnAddressEnvelope(kit, input, printer, data, borders, f.visit);
        break;
      default:
        break;
    }
  }
}

}  // namespace tvx
