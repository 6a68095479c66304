#include "platform/printer_port_status.h"

#include <linux/lp.h>

#include "platform/printer_port.h"

namespace tvx {
namespace {

// One status line of the port and the BIOS bit it becomes. The BIOS reads the
// status register and flips the two lines that are active low (acknowledge
// and error), so that every bit of its byte means "yes" when set. The busy
// line is already inverted by the port hardware: set means not busy.
struct StatusLine {
  int lpBit;
  uint8_t biosBit;
  bool activeLow;
};

constexpr StatusLine kStatusLines[] = {
    {LP_PBUSY, printer_status::kNotBusy, false},
    {LP_PACK, printer_status::kAcknowledge, true},
    {LP_POUTPA, printer_status::kOutOfPaper, false},
    {LP_PSELECD, printer_status::kSelected, false},
    {LP_PERRORP, printer_status::kIoError, true},
};

// The lines a USB printer reports; the others do not exist there and read as
// an idle port would give them (not busy, no acknowledge pulse).
constexpr int kUsbLines = LP_POUTPA | LP_PSELECD | LP_PERRORP;
constexpr int kIdleLines = LP_PBUSY | LP_PACK;

}  // namespace

uint8_t biosStatusFromLpStatus(int lpStatus, LpStatusSource source) {
  if (source == LpStatusSource::kUsbPrinter) lpStatus = (lpStatus & kUsbLines) | kIdleLines;
  uint8_t status = 0;
  for (const StatusLine& line : kStatusLines) {
    bool high = (lpStatus & line.lpBit) != 0;
    if (high != line.activeLow) status |= line.biosBit;
  }
  return status;
}

}  // namespace tvx
