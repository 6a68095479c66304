#pragma once
// The BIOS printer status byte from the status that the Linux printer
// drivers report (ioctl LPGETSTATUS), so that the program's readiness test
// reads a real printer exactly as it read the parallel port on the PC.
#include <cstdint>
#include <string>

namespace tvx {

// Which driver answered: the parallel-port driver (lp) gives the whole status
// register; the USB printer driver (usblp) gives only the three lines that a
// USB printer reports (paper empty, selected, not error).
enum class LpStatusSource { kParallelPort, kUsbPrinter };

// The BIOS status byte (bit 7 not busy, 6 acknowledge, 5 out of paper,
// 4 selected, 3 I/O error, 0 time-out) for a driver's status value.
uint8_t biosStatusFromLpStatus(int lpStatus, LpStatusSource source);

// The BIOS status byte for a CUPS queue: its printer-state (3 idle,
// 4 processing, 5 stopped), its printer-state-reasons keywords and whether it
// accepts jobs.
uint8_t biosStatusFromCupsState(int printerState, const std::string& reasons, bool acceptingJobs);

inline constexpr char kSchedulerDoesNotAnswer[] = "the print scheduler does not answer";

// A CUPS queue as the scheduler last told it.
struct QueueState {
  bool answered = false;  // the scheduler answered in time
  bool exists = false;
  int state = 3;  // printer-state
  std::string reasons;  // printer-state-reasons, comma-separated
  bool accepting = true;
};

// The status byte for a queue; not connected when it is gone or the
// scheduler did not answer.
uint8_t biosStatusFromQueue(const QueueState& queue);
// Why the queue `name` is not ready, in the user's words ("The queue
// 'labels' is paused (cupsenable labels)"); empty when it is ready.
std::string cupsNotReadyReason(const std::string& name, const QueueState& queue);

}  // namespace tvx
