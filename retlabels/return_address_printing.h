#pragma once
// The two printing flows of the return-address feature: the questions and
// the dialogue around the job of return_address_job.h.
#include "borders/border_state.h"
#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"
#include "retlabels/return_address_data.h"
#include "retlabels/return_address_job.h"

namespace tvx {

// The per-visit settings: the border, and the two line-spacing amounts of
// the printer family (ESC A n is n/72 inch on 9-pin and n/60 inch on 24-pin
// printers, so one inch of label needs different numbers). 0 and 0 until the
// printer question has been answered.
struct ReturnAddressVisit {
  int BorderNumber = 4;
  int SmallFeed = 0;
  int TailFeed = 0;
  bool familyKnown() const { return SmallFeed != 0; }
};

// The printer question: 9-pin (A) or 24-pin (B). ESC leaves the visit as it
// was.
void askPrinterFamily(WindowKit& kit, ReturnAddressVisit& visit);

// "D. Print Labels" and "E. Print Envelope", from the question that opens
// them to the removal of their last window.
void printReturnAddressLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                              const ReturnAddressData& data, const BorderState& borders,
                              ReturnAddressVisit& visit);
void printReturnAddressEnvelope(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                                const ReturnAddressData& data, const BorderState& borders,
                                ReturnAddressVisit& visit);

}  // namespace tvx
