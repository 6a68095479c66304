#pragma once
// The label panel: the heading of the size in use, the captions, the white
// area behind the fields and, once fonts are chosen, the font list.
#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "labels/label_visit.h"
#include "printer/printer_channel.h"

namespace tvx {

// Resets the printer, (re)defines the input screen of the size, draws the
// panel and makes `size` the size in use. A font list shown before is shown
// again, since the chosen fonts stay in force.
void buildPanel(WindowKit& kit, InputKit& input, PrinterChannel& printer, RegularLabelsVisit& visit,
                LabelSize size);

// Removes the font list, the field area and the panel, in that order.
void removePanel(WindowKit& kit);

// Defines input screen 1 or 2 from its table.
void defineLabelScreen(InputKit& input, LabelSize size);

}  // namespace tvx
