#pragma once
// ENVELOP2, "C. Print Envelopes" of the main menu: a framed return address in
// the upper left of an envelope and the addressee near the middle, the same
// codes for 9-pin and 24-pin printers.
#include "borders/border_state.h"
#include "envelopes/envelope_data.h"
#include "envelopes/envelope_job.h"
#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"

namespace tvx {

// Runs the feature until "X. Quit", having removed every window it made.
// `data` lives for the run; `borders` holds the custom border for "Custom".
void runEnvelopes(WindowKit& kit, InputKit& input, PrinterChannel& printer, EnvelopeData& data,
                  const BorderState& borders);

}  // namespace tvx
