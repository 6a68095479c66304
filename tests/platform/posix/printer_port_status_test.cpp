// The BIOS status byte that the readiness test sees for what the Linux
// printer drivers report. Only exactly 90h counts as ready.
#include <gtest/gtest.h>

#include "platform/posix/printer_port_status.h"
#include "platform/printer_port.h"

namespace tvx {
namespace {

struct StatusCase {
  const char* what;
  LpStatusSource source;
  int lpStatus;
  uint8_t bios;
};

// Parallel port status register: bit 7 set = not busy (inverted by the
// hardware), bit 6 nAck (low while acknowledging), bit 5 paper out, bit 4
// selected, bit 3 nFault (low on error).
const StatusCase kStatusCases[] = {
    {"idle printer, selected, paper in", LpStatusSource::kParallelPort, 0xD8, 0x90},
    {"low reserved bits are not looked at", LpStatusSource::kParallelPort, 0xDF, 0x90},
    {"busy", LpStatusSource::kParallelPort, 0x58, 0x10},
    {"acknowledge pulse", LpStatusSource::kParallelPort, 0x98, 0xD0},
    {"out of paper", LpStatusSource::kParallelPort, 0xF8, 0xB0},
    {"off line (not selected)", LpStatusSource::kParallelPort, 0xC8, 0x80},
    {"fault", LpStatusSource::kParallelPort, 0xD0, 0x98},
    {"nothing connected (all lines low)", LpStatusSource::kParallelPort, 0x00, 0x48},
    {"switched off: busy, paper out, fault", LpStatusSource::kParallelPort, 0x70, 0x38},
    {"usb: selected, no error", LpStatusSource::kUsbPrinter, 0x18, 0x90},
    {"usb: reserved bits ignored", LpStatusSource::kUsbPrinter, 0x1F, 0x90},
    {"usb: paper empty", LpStatusSource::kUsbPrinter, 0x38, 0xB0},
    {"usb: error", LpStatusSource::kUsbPrinter, 0x10, 0x98},
    {"usb: not selected", LpStatusSource::kUsbPrinter, 0x08, 0x80},
};

TEST(PrinterStatusByte, FollowsTheDriverLines) {
  for (const StatusCase& c : kStatusCases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(biosStatusFromLpStatus(c.lpStatus, c.source), c.bios);
  }
}

TEST(PrinterStatusByte, OnlyTheIdleSelectedPrinterIsReady) {
  // Every register value is tried: exactly those with not busy, selected,
  // no fault, no paper-out and no acknowledge give 90h.
  for (int lp = 0; lp < 256; ++lp) {
    bool idle = (lp & 0xF8) == 0xD8;
    EXPECT_EQ(biosStatusFromLpStatus(lp, LpStatusSource::kParallelPort) == printer_status::kReady, idle)
        << "register " << lp;
  }
}

TEST(PrinterStatusByte, FollowsTheCupsQueueState) {
  const uint8_t offLine = printer_status::kNotBusy | printer_status::kIoError;
  const uint8_t noPaper = offLine | printer_status::kOutOfPaper;
  struct Case {
    int state;
    const char* reasons;
    bool accepting;
    uint8_t bios;
  };
  const Case cases[] = {
      {3, "none", true, printer_status::kReady},
      {4, "none", true, printer_status::kReady},  // printing another job: still takes ours
      {5, "paused", true, offLine},                // a stopped queue
      {5, "none", true, offLine},
      {3, "none", false, offLine},  // rejecting jobs
      {3, "media-empty-error", true, noPaper},
      {4, "toner-low-warning,media-needed", true, noPaper},
      {3, "offline-report", true, offLine},
      {3, "media-jam-error", true, offLine},
      {3, "toner-low-warning", true, printer_status::kReady},  // a warning alone prints on
      {3, "cups-media-emptyish", true, printer_status::kReady},  // a keyword is matched whole
  };
  for (const Case& c : cases) {
    EXPECT_EQ(biosStatusFromCupsState(c.state, c.reasons, c.accepting), c.bios)
        << c.state << " " << c.reasons << " " << c.accepting;
  }
}

TEST(PrinterStatusByte, NamesWhyAQueueIsNotReady) {
  struct Case {
    QueueState queue;
    const char* reason;
  };
  const auto queue = [](int state, const char* reasons, bool accepting) {
    return QueueState{
        .answered = true, .exists = true, .state = state, .reasons = reasons, .accepting = accepting};
  };
  QueueState deleted;
  deleted.answered = true;
  const Case cases[] = {
      {queue(3, "none", true), ""},
      {queue(5, "paused", true), "The queue 'labels' is paused (cupsenable labels)"},
      {queue(5, "paused", false), "The queue 'labels' is paused (cupsenable labels)"},  // the first to mend
      {queue(3, "none", false), "The queue 'labels' is not accepting jobs (cupsaccept labels)"},
      {queue(3, "media-empty-error", true), "The queue 'labels' is out of paper"},
      {queue(4, "toner-low-warning,media-needed", true), "The queue 'labels' is out of paper"},
      {queue(3, "media-jam-error", true), "The queue 'labels' has a paper jam"},
      {queue(3, "offline-report", true), "The queue 'labels' is off line"},
      {queue(3, "shutdown", true), "The queue 'labels' is off line"},
      {deleted, "The queue 'labels' was deleted"},
      {QueueState{}, "the print scheduler does not answer"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cupsNotReadyReason("labels", c.queue), c.reason) << c.queue.reasons;
    EXPECT_EQ(biosStatusFromQueue(c.queue) == printer_status::kReady, std::string(c.reason).empty())
        << c.queue.reasons;
  }
}

}  // namespace
}  // namespace tvx
