#pragma once
// What the two features that print return addresses between border strips
// share: the centring of a line in its 24-column field, and what happens when
// the printer fails in the middle of a job.
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"

namespace tvx {

inline constexpr int kReturnAddressWidth = 24;

// Condensed spaces that centre a line of `length` characters in the 24-column
// field: (24 - length) / 2, a half going to the even neighbour (15 gives 4,
// 13 gives 6); never negative.
int centreSpaces(int length);

inline constexpr char kPrinterFailedMessage[] = "Printer failed - the job was not finished.  Press a key";

// Call before a job: forgets a failure left over from bytes sent earlier
// (the reset on entering a menu), which that job's report must not inherit.
void startPrintJob(PrinterChannel& printer);

// True when a write of the job so far failed (the printer went away, the
// device was closed). The rest of such a job is dropped by the port.
bool printJobFailed(PrinterChannel& printer);

// Tells the user that the job was cut short, in the message box, and waits
// for a key. Leaves no window behind.
void reportPrinterFailure(WindowKit& kit);

}  // namespace tvx
