#include "printer/stall_box.h"

#include <chrono>

#include "kit/windows/colours.h"
#include "platform/key_codes.h"

namespace tvx {
namespace {

constexpr int kStallWindow = 17;
constexpr char kWhy[] = "(out of paper, paused or off line)";
constexpr char kChoice[] = "ENTER - wait on     ESC - cancel the job";
// How long one look at the printer may take before the keyboard is read
// again: ESC must be seen within a fraction of a second.
constexpr std::chrono::milliseconds kLook{50};

}  // namespace

bool waitOnStalledPrinter(WindowKit& kit) {
  Machine& machine = kit.machine();
  PrinterPort& port = machine.printerPort();
  int row = 9;
  int column = 17;
  // White on red, framed like the printer's other boxes.
  kit.MAKEWIND(kStallWindow, "", row, column, 46, 7, attribute(Colour::kWhite, Colour::kRed),
               Frame::kDouble + Frame::kShadowed);
  kit.FASTPRT(kPrinterStalledText, 11, 25, Colour::kWhite, Colour::kRed);
  kit.FASTPRT(kWhy, 12, 23, Colour::kWhite, Colour::kRed);
  kit.FASTPRT(kChoice, 14, 20, Colour::kYellow, Colour::kRed);
  bool waitOn = true;
  for (;;) {
    if (!port.holding() || port.pump(kLook)) break;
    if (!machine.keyWaiting()) continue;
    int key = machine.readKey();
    if (key == keys::kEnter) break;
    if (key == keys::kEscape) {
      waitOn = false;
      break;
    }
  }
  kit.REMWIND(kStallWindow, 1);
  return waitOn;
}

}  // namespace tvx
