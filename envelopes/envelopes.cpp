/*
 * Runs the envelope screen from its menu: the user edits the lines, picks a border and prints, in
 * whatever order, until Quit takes the windows down. The menu rows are closures over one Feature,
 * which refers to the caller's kit, printer and data and itself holds only the border number.
 * Edited lines therefore outlast a visit, while the border starts from the default on each call.
 * Fields and panel are set up before the menu starts, because its rows work on them.
 */
#include "envelopes/envelopes.h"

#include <string>
#include <vector>

#include "borders/border_catalogue.h"
#include "borders/border_menu.h"
#include "envelopes/envelope_texts.h"
#include "kit/input/screen_editing.h"
#include "kit/windows/colours.h"
#include "kit/windows/feature_menu.h"
#include "printer/print_dialogue.h"

namespace tvx {
namespace {

namespace texts = envelope_texts;

constexpr int kScreen = 1;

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
  defineScreen(f.input, kScreen, texts::kFieldRows, "0", attribute(Colour::kRed, Colour::kLightGrey));
}

// The panel comes first because both field areas lie inside it; made later, it would cover them.
void drawPanel(WindowKit& kit) {
  makeWindow(kit, texts::kPanelWindow);
  drawTexts(kit, texts::kPanelTop);
  makeWindow(kit, texts::kReturnFieldsWindow);
  drawTexts(kit, texts::kPanelMiddle);
  makeWindow(kit, texts::kAddresseeFieldsWindow);
  drawTexts(kit, texts::kPanelBottom);
}

// The editor works on a vector copy of the fixed array. The order has to stay as it is: elements 0
// to 2 are the return address and 3 to 7 the addressee, the split by which sendEnvelope prints
// them.
void editLines(Feature& f) {
  std::vector<std::string> values(f.data.EnvelopeLines.begin(), f.data.EnvelopeLines.end());
  editUntilF10(f.kit, f.input, kScreen, 7, values);
  // Bounded by both sizes: if fewer values come back, the remaining lines keep their old text.
  for (size_t i = 0; i < f.data.EnvelopeLines.size() && i < values.size(); ++i)
    f.data.EnvelopeLines[i] = values[i];
}

void chooseFrom(Feature& f, BorderList list) {
  // The menu gets a copy, so when no choice is made the border in force and its name on the panel
  // both stay.
  int number = f.BorderNumber;
  std::string name;
  if (!chooseBorder(f.kit, texts::kBorderMenuLayout, list, number, name)) return;
  f.BorderNumber = number;
  // Padded to the field so that a longer name shown before is wiped out.
  name.resize(texts::kBorderNameWidth, ' ');
  f.kit.FASTPRT(name, texts::kBorderNameRow, texts::kBorderNameColumn, Colour::kWhite, Colour::kBlue);
  closeBorderMenu(f.kit);
}

// The notices at rows 18 and 20 must fall inside the window, which spans rows 16 to 22.
const PrintDialogueLayout kDialogue = {.window = {.number = kPrintDialogueWindow,
                                                  .row = 16,
                                                  .column = 18,
                                                  .width = 45,
                                                  .height = 7,
                                                  .colour = attribute(Colour::kLightCyan, Colour::kBlue),
                                                  .frameStyle = Frame::kSingle + Frame::kShadowed},
                                       .copiesRow = 0,
                                       .notice = {{.text = kPositionEnvelope,
                                                   .row = 18,
                                                   .column = 24,
                                                   .foreground = Colour::kYellow,
                                                   .background = Colour::kBlue},
                                                  {.text = kWhenReady,
                                                   .row = 20,
                                                   .column = 24,
                                                   .foreground = Colour::kYellow,
                                                   .background = Colour::kBlue}}};

// The number the dialogue passes in is ignored, so each call sends one envelope. Lines and border
// are read when the call runs, and its result is false when a write failed.
void printEnvelope(Feature& f) {
  runPrintDialogue(f.kit, f.input, f.printer, kDialogue,
                   [&](int) { return sendEnvelope(f.printer, f.borders, f.data, f.BorderNumber); });
}

// Removes the windows in the reverse of the order in which drawPanel made them, the panel last. A
// window added there needs its place here as well.
void leave(WindowKit& kit) {
  for (const WindowPlace& window :
       {texts::kAddresseeFieldsWindow, texts::kReturnFieldsWindow, texts::kPanelWindow})
    kit.REMWIND(window.number, 1);
}

}  // namespace

void runEnvelopes(WindowKit& kit, InputKit& input, PrinterChannel& printer, EnvelopeData& data,
                  const BorderState& borders) {
  Feature f{kit, input, printer, data, borders, kDefaultBorderNumber};
  readTables(f);
  printer.PRNRESET();  // sends nothing when the printer is not ready
  drawPanel(kit);

  // Every row takes the menu down first, so that the next pass draws it over
  // the screen it saves rather than over itself.
  FeatureMenu menu{texts::kMenuLayout, true, {}};
  // The closures hold f and kit by reference, so f has to live until run returns.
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
