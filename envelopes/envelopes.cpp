#include "envelopes/envelopes.h"

#include <string>
#include <vector>

#include "borders/border_catalogue.h"
#include "borders/border_menu.h"
#include "borders/border_strip.h"
#include "borders/return_address_print.h"
#include "envelopes/envelope_texts.h"
#include "kit/input/screen_editing.h"
#include "kit/windows/feature_menu.h"
#include "platform/key_codes.h"
#include "printer/escp.h"
#include "printer/print_dialogue.h"

namespace tvx {
namespace {

namespace texts = envelope_texts;

constexpr int kScreen = 1;

// The addressee starts at print column 46, seven 1/6-inch lines below the
// bottom strip.
constexpr int kAddresseeIndent = 45;
constexpr int kLinesBeforeAddressee = 7;

using escp::kLineEnd;

struct Feature {
  WindowKit& kit;
  InputKit& input;
  PrinterChannel& printer;
  EnvelopeData& data;
  const BorderState& borders;
  int BorderNumber = kDefaultBorderNumber;
};

void readTables(Feature& f) {
  // F10 leaves the screen; the field being edited shows red on light grey.
  defineScreen(f.input, kScreen, texts::kFieldRows, "0", 116);
}

void drawPanel(WindowKit& kit) {
  makeWindow(kit, texts::kPanelWindow);
  drawTexts(kit, texts::kPanelTop);
  makeWindow(kit, texts::kReturnFieldsWindow);
  drawTexts(kit, texts::kPanelMiddle);
  makeWindow(kit, texts::kAddresseeFieldsWindow);
  drawTexts(kit, texts::kPanelBottom);
}

void editLines(Feature& f) {
  std::vector<std::string> values(f.data.EnvelopeLines.begin(), f.data.EnvelopeLines.end());
  editUntilF10(f.kit, f.input, kScreen, 7, values);
  for (size_t i = 0; i < f.data.EnvelopeLines.size() && i < values.size(); ++i)
    f.data.EnvelopeLines[i] = values[i];
}

void chooseFrom(Feature& f, BorderList list) {
  int number = f.BorderNumber;
  std::string name;
  if (!chooseBorder(f.kit, texts::kBorderMenuLayout, list, number, name)) return;
  f.BorderNumber = number;
  // Padded to the field so that a longer name shown before is wiped out.
  name.resize(texts::kBorderNameWidth, ' ');
  f.kit.FASTPRT(name, texts::kBorderNameRow, texts::kBorderNameColumn, 15, 1);
  closeBorderMenu(f.kit);
}

const PrintDialogueLayout kDialogue = {{kPrintDialogueWindow, 16, 18, 45, 7, 27, 11},
                                       0,
                                       {{kPositionEnvelope, 18, 24, 14, 1}, {kWhenReady, 20, 24, 14, 1}}};

void printEnvelope(Feature& f) {
  runPrintDialogue(f.kit, f.input, f.printer, kDialogue,
                   [&](int) { return sendEnvelope(f.printer, f.borders, f.data, f.BorderNumber); });
}

void leave(WindowKit& kit) {
  for (const WindowPlace& window :
       {texts::kAddresseeFieldsWindow, texts::kReturnFieldsWindow, texts::kPanelWindow})
    kit.REMWIND(window.number, 1);
}

}  // namespace

bool sendEnvelope(PrinterChannel& printer, const BorderState& borders, const EnvelopeData& data,
                  int borderNumber) {
  const auto& lines = data.EnvelopeLines;
  printer.send(escp::kEighthInchLines);  // for the strips
  PrintBorderStrip(printer, borders, 0, 1, 1, borderNumber);
  // The return address emphasized and condensed, after a small feed of its own.
  printer.send(escp::kEmphasizedOn + escp::kCondensedOn + escp::feed(11));
  for (int i = 0; i < kEnvelopeReturnLines; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    printer.send(std::string(static_cast<size_t>(centreSpaces(static_cast<int>(line.size()))), ' ') + line +
                 kLineEnd);
  }
  printer.send(escp::feed(12) + escp::kCondensedOff + escp::kEmphasizedOff);
  PrintBorderStrip(printer, borders, 0, 2, 1, borderNumber);
  // The addressee on 1/6-inch lines, emphasized.
  std::string out = escp::kSixthInchLines + escp::kEmphasizedOn;
  for (int i = 0; i < kLinesBeforeAddressee; ++i) out += kLineEnd;
  printer.send(out);
  for (int i = kEnvelopeReturnLines; i < kEnvelopeReturnLines + kEnvelopeAddresseeLines; ++i)
    printer.send(std::string(kAddresseeIndent, ' ') + lines[static_cast<size_t>(i)] + kLineEnd);
  // A line end and the form feed that ejects the envelope.
  printer.send(escp::kEmphasizedOff + kLineEnd + escp::kFormFeed);
  return !finishPrintJob(printer);
}

void runEnvelopes(WindowKit& kit, InputKit& input, PrinterChannel& printer, EnvelopeData& data,
                  const BorderState& borders) {
  Feature f{kit, input, printer, data, borders, kDefaultBorderNumber};
  readTables(f);
  printer.PRNRESET();  // sends nothing when the printer is not ready
  drawPanel(kit);

  // Every row takes the menu down first, so that the next pass draws it over
  // the screen it saves rather than over itself.
  FeatureMenu menu{texts::kMenuLayout, true, {}};
  menu.rows = {
      {"A. Make/Edit Data", "Enter or Edit name and address data.", [&] { editLines(f); }},
      kMenuSeparator,
      {"B. Standard Borders", "Standard Borders for all dot-matrix printers.",
       [&] { chooseFrom(f, BorderList::kStandard); }},
      {"C. Extra Borders/24-pin", "Borders useable by 24-pin printers only.",
       [&] { chooseFrom(f, BorderList::kTwentyFourPin); }},
      kMenuSeparator,
      {"D. Print Envelope", "Prints all addresses on envelope.", [&] { printEnvelope(f); }},
      kMenuSeparator,
      {"X. Quit", "Exit and return to main menu.", [&] { leave(kit); }, true},
  };
  menu.run(kit);
}

}  // namespace tvx
