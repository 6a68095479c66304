#pragma once
// RETALBL2, the return-address labels: "B. Return Address Labels" of the main
// menu. Three lines of return address, framed by a border above and below,
// two across on one-inch labels or once on an envelope.
#include "borders/border_state.h"
#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"
#include "retlabels/return_address_data.h"

namespace tvx {

// Runs the feature until "X. Quit", having removed every window it made.
// `data` lives for the run; `borders` holds the custom border for "Custom".
void runReturnAddressLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer, ReturnAddressData& data,
                            const BorderState& borders);

}  // namespace tvx
