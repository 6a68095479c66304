#include "printer/printer_channel.h"

#include "platform/key_codes.h"

namespace tvx {
namespace {

constexpr int kPromptWindow = 15;
constexpr char kTurnPrinterOn[] = "Please turn your printer on";
constexpr char kPressEnterWhenReady[] = "Press ENTER when ready";
constexpr char kPressEscToReturn[] = "Press ESC to return to menu";

}  // namespace

PrinterChannel::PrinterChannel(WindowKit& kit) : kit_(kit) {}

bool PrinterChannel::PRNSTAT(int /*printer*/) {
  return kit_.machine().printerPort().status() == printer_status::kReady;
}

void PrinterChannel::PRNRESET(std::string_view sequence) {
  if (!PRNSTAT(0)) return;
  send(sequence);
}

bool PrinterChannel::promptUntilReady() {
  while (!PRNSTAT(0)) {
    int row = 14;
    int column = 22;
    kit_.MAKEWIND(kPromptWindow, "", row, column, 38, 9, 78, 12);
    kit_.FASTPRT(kTurnPrinterOn, 16, 27, 15, 4);
    kit_.FASTPRT(kPressEnterWhenReady, 18, 30, 15, 4);
    kit_.FASTPRT(kPressEscToReturn, 20, 27, 15, 4);
    int key = kit_.GETKEY();
    kit_.REMWIND(kPromptWindow, 1);
    if (key == keys::kEscape) return false;
  }
  return true;
}

void PrinterChannel::send(std::string_view bytes) {
  // Bytes go to the port in runs; a carriage return always takes a line feed
  // with it, and the column count follows every byte.
  std::string out;
  out.reserve(bytes.size() + 8);
  for (char c : bytes) {
    uint8_t byte = static_cast<uint8_t>(c);
    out.push_back(c);
    if (byte == 13) {
      out.push_back(10);
      columnCount_ = 1;
    } else if (byte == 8) {
      if (columnCount_ > 1) --columnCount_;
    } else if (byte >= 32) {
      ++columnCount_;
    }
  }
  kit_.machine().printerPort().write(out);
}

void PrinterChannel::sendByte(uint8_t byte) {
  char c = static_cast<char>(byte);
  send(std::string_view(&c, 1));
}

void PrinterChannel::sendRaw(std::string_view bytes) { kit_.machine().printerPort().write(bytes); }

bool PrinterChannel::takeWriteFailure() { return kit_.machine().printerPort().takeWriteFailure(); }

void PrinterChannel::endJob() { kit_.machine().printerPort().jobBoundary(); }

}  // namespace tvx
