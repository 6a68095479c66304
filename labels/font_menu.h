#pragma once
// The font menu ("D. Fonts"): a marking list of the font table in which the
// user marks up to six commands, and SendFonts, which sends the bytes of the
// marked commands ahead of every print job.
#include "kit/windows/window_kit.h"
#include "labels/label_visit.h"
#include "printer/printer_channel.h"

namespace tvx {

// Runs the font menu over the label panel: replaces visit.FontMarks with the
// marks chosen and lists the chosen fonts in window 7. A choice of more than
// six fonts shows "Too many selections" and keeps the first six.
void runFontMenu(WindowKit& kit, RegularLabelsVisit& visit);

// Sends the bytes of every marked font, in item order, in one run with no
// line end. Sends nothing when no font is marked.
void SendFonts(PrinterChannel& printer, RegularLabelsVisit& visit);

}  // namespace tvx
