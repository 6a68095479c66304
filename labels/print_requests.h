#pragma once
// The two print items of the label menu: "E. Print Label" (copies of the
// label of the size in use) and "F. Print Envelope" (the one-inch lines once,
// lower right or top centre). Each removes every window it made before it
// returns to the menu, whichever way the user leaves.
#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "labels/label_visit.h"
#include "labels/regular_labels.h"
#include "printer/printer_channel.h"

namespace tvx {

void printLabelRequest(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                       const RegularLabelsData& data, RegularLabelsVisit& visit);

void printEnvelopeRequest(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                          const RegularLabelsData& data, RegularLabelsVisit& visit);

}  // namespace tvx
