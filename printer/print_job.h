#pragma once
// What every printing feature does around a job: forget a failure left over
// from earlier bytes, learn whether this job's writes failed (the printer
// went away, the pipe closed, the disk filled), and tell the user so.
#include <string>

#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"

namespace tvx {

inline constexpr char kPrinterFailedMessage[] = "Printer failed - the job was not finished.  Press a key";

// Call before a job: a failure of bytes sent earlier (the reset on entering
// a menu) is not this job's.
void startPrintJob(PrinterChannel& printer);

// True when a write of the job so far failed; the port drops the rest of
// such a job. A command target only learns of a failure once it has been
// handed the job: see finishPrintJob.
bool printJobFailed(PrinterChannel& printer);

// The job is complete: hands it over (a command target runs the command on
// it now) and tells whether any of its writes failed.
bool finishPrintJob(PrinterChannel& printer);

// Where a failure is told: after a single job, or between the labels of a
// run, where ESC stops the rest of the run.
enum class FailureBox { kJob, kRun };

// Tells the user that the job was cut short, with the printer's reason when
// it gave one, and waits for a key. True when that key was ESC, or when the
// user had cancelled the job (no box then: they know). Leaves no window
// behind.
bool reportPrinterFailure(WindowKit& kit, FailureBox box = FailureBox::kJob);

inline constexpr char kPrinterFailedPrefix[] = "The printer failed: ";

// Tells a failure found before a job starts: a reset that failed ("The
// printer failed: REASON", no job was cut short) or a job handed over
// earlier that failed since, named by the time it was printed (`jobTime`).
// Keys typed before the box appeared do not close it.
void reportEarlierFailure(WindowKit& kit, const std::string& jobTime);

}  // namespace tvx
