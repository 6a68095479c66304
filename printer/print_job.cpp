#include "printer/print_job.h"

#include <string>

#include "kit/windows/screen_pieces.h"
#include "platform/key_codes.h"

namespace tvx {

void startPrintJob(PrinterChannel& printer) { (void)printer.takeWriteFailure(); }

bool printJobFailed(PrinterChannel& printer) { return printer.takeWriteFailure(); }

bool finishPrintJob(PrinterChannel& printer) {
  printer.endJob();
  return printer.takeWriteFailure();
}

bool reportPrinterFailure(WindowKit& kit) {
  std::string answer;
  int row = kCentred;
  int column = kCentred;
  // White on red, framed with a shadow, centred; any key closes it.
  kit.MSGWIND(kPrinterFailedMessage, "", answer, row, column, 79, 12);
  return answer == std::string(1, static_cast<char>(keys::kEscape));
}

}  // namespace tvx
