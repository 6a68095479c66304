/*
 * Builds the label panel as a stack of windows and takes it down from the top. A window's saved
 * image includes the ones beneath it, so removal has to run newest first or old cells come back.
 */
#include "labels/label_panel.h"

#include <string>
#include <vector>

#include "labels/font_list.h"
#include "labels/label_texts.h"

namespace tvx {
namespace texts = label_texts;

void defineLabelScreen(InputKit& input, LabelSize size) {
  const bool oneInch = size == LabelSize::ENTRYONE;
  defineScreen(input, oneInch ? kOneInchScreen : kHalfInchScreen,
               oneInch ? oneInchFieldRows() : halfInchFieldRows(), kScreenExitString, kActiveFieldColour);
}

void buildPanel(WindowKit& kit, InputKit& input, PrinterChannel& printer, RegularLabelsVisit& visit,
                LabelSize size) {
  printer.PRNRESET();
  const bool oneInch = size == LabelSize::ENTRYONE;
  if (!oneInch) defineLabelScreen(input, size);

  makeWindow(kit, texts::kPanelWindow);
  drawText(kit, oneInch ? texts::kOneInchHeading : texts::kHalfInchHeading);
  drawTexts(kit, texts::kPanelTexts);
  makeWindow(kit, oneInch ? texts::kOneInchFieldArea : texts::kHalfInchFieldArea);

  // Drawn last because it lies over captions of the panel. With no fonts chosen, the field area
  // stays the current window.
  if (!visit.fontList.empty()) showFontList(kit, visit.fontList);
  visit.LabelKind = size;
}

void removePanel(WindowKit& kit) {
  kit.REMWIND(texts::kFontListWindow.number, 1);
  kit.REMWIND(texts::kOneInchFieldArea.number, 1);
  kit.REMWIND(texts::kPanelWindow.number, 1);
}

}  // namespace tvx
