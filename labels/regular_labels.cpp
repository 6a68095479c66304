/*
 * Wires the label menu to the functions that edit, switch size, choose fonts and print. One visit
 * object, local to the run, is shared by the menu's handlers, while the typed lines belong to the
 * caller and outlast it. The line counts are put right first, then the one-inch screen and panel
 * are set up, and only then does the menu run.
 */
#include "labels/regular_labels.h"

#include <string>
#include <vector>

#include "kit/input/screen_editing.h"
#include "kit/windows/feature_menu.h"
#include "labels/font_menu.h"
#include "labels/label_panel.h"
#include "labels/label_texts.h"
#include "labels/label_visit.h"
#include "labels/print_requests.h"

namespace tvx {
namespace {

// Screen number and line vector are chosen by the same test, because a screen has one field for
// each string: five for screen 1, eight for screen 2.
void editLines(WindowKit& kit, InputKit& input, RegularLabelsData& data, const RegularLabelsVisit& visit) {
  const bool oneInch = visit.LabelKind == LabelSize::ENTRYONE;
  editUntilF10(kit, input, oneInch ? kOneInchScreen : kHalfInchScreen, 7,
               oneInch ? data.OneInchLines : data.HalfInchLines);
}

// The lines keep their count whatever the caller put there, so that the
// screens and the print jobs always have one line per field.
void keepLineCounts(RegularLabelsData& data) {
  // Missing lines are added empty and surplus ones are cut off: three one-inch lines gain two
  // empty ones, and seven lose the last two.
  data.OneInchLines.resize(RegularLabelsData::kOneInchLineCount);
  data.HalfInchLines.resize(RegularLabelsData::kHalfInchLineCount);
}

}  // namespace

void runRegularLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer, RegularLabelsData& data) {
  keepLineCounts(data);
  RegularLabelsVisit visit;
  defineLabelScreen(input, LabelSize::ENTRYONE);
  buildPanel(kit, input, printer, visit, LabelSize::ENTRYONE);

  // The old panel goes first, since the panels of both sizes use the same window numbers. Choosing
  // the size already in use rebuilds it too.
  auto switchTo = [&](LabelSize size) {
    removePanel(kit);
    buildPanel(kit, input, printer, visit, size);
  };
  FeatureMenu menu{label_texts::kMenuLayout, true, {}};
  // The handlers hold references to visit, switchTo and the parameters, so the menu must not
  // outlive this call. X. Quit takes the panel down itself, as nothing after menu.run does so.
  menu.rows = {
      {"A. Make/Edit Label", "Enter/Edit name and address information.",
       [&] { editLines(kit, input, data, visit); }},
      kMenuSeparator,
      {"B. One inch Label", "Prints five lines on one inch label.", [&] { switchTo(LabelSize::ENTRYONE); }},
      {"C. 1 1/2 inch Labl", "Prints eight lines on 1 1/2 inch label.",
       [&] { switchTo(LabelSize::ENTRYTWO); }},
      kMenuSeparator,
      {"D. Fonts", "Customize your label with font choices.", [&] { runFontMenu(kit, visit); }},
      kMenuSeparator,
      {"E. Print Label", "Print information on labels.",
       [&] { printLabelRequest(kit, input, printer, data, visit); }},
      kMenuSeparator,
      {"F. Print Envelope", "Print information on envelopes.",
       [&] { printEnvelopeRequest(kit, input, printer, data, visit); }},
      kMenuSeparator,
      {"X. Quit", "Exit and return to Main Menu.", [&] { removePanel(kit); }, true},
  };
  menu.run(kit);
}

}  // namespace tvx
