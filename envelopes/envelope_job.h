#pragma once
// The one envelope job: the feature's "D. Print Envelope" and `torvenix
// print envelope` both send an envelope through here, so that the two print
// the same bytes.
#include "borders/border_state.h"
#include "envelopes/envelope_data.h"
#include "printer/printer_channel.h"

namespace tvx {

// The bytes of one envelope, sent on the printer and handed over; false when
// a write failed.
bool sendEnvelope(PrinterChannel& printer, const BorderState& borders, const EnvelopeData& data,
                  int borderNumber);

}  // namespace tvx
