#include "printer/printer_channel.h"

#include <algorithm>
#include <chrono>
#include <ctime>
#include <string>

#include "kit/windows/colours.h"
#include "platform/key_codes.h"
#include "printer/print_job.h"
#include "printer/stall_box.h"

namespace tvx {
namespace {

using Clock = std::chrono::steady_clock;

// How long the printer may take nothing before the user is asked whether to
// wait on: longer than a dot-matrix printer takes over its slowest line.
constexpr std::chrono::seconds kStallLimit{5};
// How long one look at the printer may take before the keyboard is read
// again: ESC cancels within a fraction of a second.
constexpr std::chrono::milliseconds kLook{50};
// How long a job handed to a command or spooler is watched for a failure
// that comes at once, so that it is told with its own print.
constexpr std::chrono::seconds kQuickFailureWatch{1};

constexpr int kPromptWindow = 15;
constexpr int kPromptColumn = 22;
constexpr int kPromptWidth = 38;
constexpr size_t kWidestReason = 74;
constexpr char kTurnPrinterOn[] = "Please turn your printer on";
constexpr char kPressEnterWhenReady[] = "Press ENTER when ready";
constexpr char kPressEscToReturn[] = "Press ESC to return to menu";

}  // namespace

PrinterChannel::PrinterChannel(WindowKit& kit) : kit_(kit) {}

bool PrinterChannel::PRNSTAT(int /*printer*/) {
  // A job handed to a command earlier may have failed since, or the reset
  // sent on entering a menu: told now, at the next printer action, with the
  // time of the job it was.
  if (port().takeWriteFailure()) reportEarlierFailure(kit_, lastJobTime());
  return port().status() == printer_status::kReady;
}

void PrinterChannel::PRNRESET(std::string_view sequence) {
  if (port().status() != printer_status::kReady) return;
  port().writeReset(counted(sequence));
  waitForPrinter();
}

bool PrinterChannel::promptUntilReady() {
  while (!PRNSTAT(0)) {
    // Where the port can say why it is not ready, the reason goes on the
    // line below the first, the box widened and centred to hold it.
    std::string reason = port().notReadyReason();
    if (reason.size() > kWidestReason) reason = reason.substr(0, kWidestReason - 3) + "...";
    const int width = std::max(kPromptWidth, static_cast<int>(reason.size()) + 4);
    const int shift = (80 - width) / 2 + 1 - kPromptColumn;
    int row = 14;
    int column = kPromptColumn + shift;
    kit_.MAKEWIND(kPromptWindow, "", row, column, width, 9, attribute(Colour::kYellow, Colour::kRed),
                  Frame::kDouble + Frame::kShadowed);
    // The prompt's own lines stay centred in the wider box.
    const int textShift = shift + (width - kPromptWidth) / 2;
    kit_.FASTPRT(kTurnPrinterOn, 16, 27 + textShift, Colour::kWhite, Colour::kRed);
    if (!reason.empty()) {
      const int reasonColumn = kPromptColumn + shift + (width - static_cast<int>(reason.size())) / 2;
      kit_.FASTPRT(reason, 17, reasonColumn, Colour::kWhite, Colour::kRed);
    }
    kit_.FASTPRT(kPressEnterWhenReady, 18, 30 + textShift, Colour::kWhite, Colour::kRed);
    kit_.FASTPRT(kPressEscToReturn, 20, 27 + textShift, Colour::kWhite, Colour::kRed);
    int key = kit_.GETKEY();
    kit_.REMWIND(kPromptWindow, 1);
    if (key == keys::kEscape) return false;
  }
  return true;
}

void PrinterChannel::send(std::string_view bytes) {
  port().write(counted(bytes));
  waitForPrinter();
}

std::string PrinterChannel::counted(std::string_view bytes) {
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
  return out;
}

void PrinterChannel::sendByte(uint8_t byte) {
  char c = static_cast<char>(byte);
  send(std::string_view(&c, 1));
}

void PrinterChannel::sendRaw(std::string_view bytes) {
  port().write(bytes);
  waitForPrinter();
}

bool PrinterChannel::takeWriteFailure() { return port().takeWriteFailure(); }

void PrinterChannel::endJob() {
  port().jobBoundary();
  waitForPrinter();
  lastJobAt_ = std::chrono::system_clock::now();
}

bool PrinterChannel::watchHandedJob() {
  Machine& machine = kit_.machine();
  const auto end = Clock::now() + kQuickFailureWatch;
  while (Clock::now() < end && port().jobsUnsettled()) {
    // A key ends the watch; it is left for whatever reads keys next.
    if (machine.keyWaiting()) break;
    port().pump(kLook);
    if (port().takeWriteFailure()) return true;
  }
  return port().takeWriteFailure();
}

std::string PrinterChannel::lastJobTime() const {
  if (lastJobAt_ == std::chrono::system_clock::time_point{}) return "";
  const std::time_t when = std::chrono::system_clock::to_time_t(lastJobAt_);
  std::tm local{};
  localtime_r(&when, &local);
  char text[8];
  std::strftime(text, sizeof text, "%H:%M", &local);
  return text;
}

PrinterPort& PrinterChannel::port() { return kit_.machine().printerPort(); }

bool PrinterChannel::escapePressed() {
  Machine& machine = kit_.machine();
  // Keys typed while the printer is held up are taken; only ESC means
  // anything here.
  while (machine.keyWaiting())
    if (machine.readKey() == keys::kEscape) return true;
  return false;
}

void PrinterChannel::waitForPrinter() {
  if (!port().holding()) return;
  auto lastProgress = Clock::now();
  auto lastLook = Clock::time_point{};
  while (port().holding()) {
    if (port().pump(kLook)) lastProgress = Clock::now();
    if (!port().holding()) return;
    auto now = Clock::now();
    if (now - lastLook >= kLook) {
      lastLook = now;
      if (escapePressed()) {
        port().cancelJob();
        return;
      }
    }
    if (now - lastProgress >= kStallLimit) {
      if (!waitOnStalledPrinter(kit_)) {
        port().cancelJob();
        return;
      }
      lastProgress = Clock::now();
    }
  }
}

}  // namespace tvx
