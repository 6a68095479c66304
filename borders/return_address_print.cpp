#include "borders/return_address_print.h"

#include <string>

namespace tvx {

int centreSpaces(int length) {
  const int twice = kReturnAddressWidth - length;  // twice the centring
  if (twice <= 0) return 0;
  int half = twice / 2;
  if (twice % 2 == 1 && half % 2 == 1) ++half;  // x.5 goes to the even neighbour
  return half;
}

void startPrintJob(PrinterChannel& printer) { (void)printer.takeWriteFailure(); }

bool printJobFailed(PrinterChannel& printer) { return printer.takeWriteFailure(); }

void reportPrinterFailure(WindowKit& kit) {
  std::string answer;
  int row = 100;
  int column = 100;
  // White on red, framed with a shadow; any key but ESC, and ESC, close it.
  kit.MSGWIND(kPrinterFailedMessage, "", answer, row, column, 79, 12);
}

}  // namespace tvx
