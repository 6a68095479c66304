#pragma once
// The font menu ("D. Fonts"): a marking list of the font table in which the
// user marks up to six commands; the print jobs send the bytes of the marked
// commands ahead of the lines (label_job.h).
#include "kit/windows/window_kit.h"
#include "labels/label_visit.h"

namespace tvx {

// Runs the font menu over the label panel: replaces visit.FontMarks with the
// marks chosen and lists the chosen fonts in window 7. A choice of more than
// six fonts shows "Too many selections" and keeps the first six.
void runFontMenu(WindowKit& kit, RegularLabelsVisit& visit);

}  // namespace tvx
