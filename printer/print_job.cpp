/*
 * Brackets a print job and tells its failure. startPrintJob drops a write failure left from
 * before, finishPrintJob ends the job and looks for a new one, and the two report functions take
 * the reason from the port's lastFailure and show it in a box. A cancelled job gets no box. The
 * results differ in sense: true is a failure from printJobFailed and finishPrintJob, but ESC from
 * showFailureBox and reportPrinterFailure.
 */
#include "printer/print_job.h"

#include <algorithm>
#include <string>
#include <vector>

#include "kit/windows/screen_pieces.h"
#include "platform/key_codes.h"

namespace tvx {
namespace {

constexpr int kFailureWindow = 18;
constexpr char kEscStopsRun[] = "ESC stops the printing of the other labels";
constexpr size_t kWidestLine = 72;
constexpr char kPressAKey[] = "Press a key";

bool isEscape(int key) { return key == keys::kEscape; }

// The failure with its reason (and in a run what ESC does), one line each,
// white on red in a framed window with a shadow, centred.
bool showFailureBox(WindowKit& kit, std::vector<std::string> lines) {
  size_t widest = 0;
  for (std::string& line : lines) {
    // A line of 80 characters keeps its first 69 and gets three dots, 72 in all, so the box is at
    // most 76 columns wide.
    if (line.size() > kWidestLine) line = line.substr(0, kWidestLine - 3) + "...";
    widest = std::max(widest, line.size());
  }
  const int width = static_cast<int>(widest) + 4;
  const int height = static_cast<int>(lines.size()) + 2;
  // Centres on a screen of 25 rows by 80 columns counted from 1: three lines make a height of 5
  // and rows 11 to 15.
  int row = (25 - height) / 2 + 1;
  int column = (80 - width) / 2 + 1;
  const int top = row;
  const int left = column;
  kit.MAKEWIND(kFailureWindow, "", row, column, width, height, attribute(Colour::kWhite, Colour::kRed),
               Frame::kDouble + Frame::kShadowed);
  for (size_t i = 0; i < lines.size(); ++i)
    kit.FASTPRT(lines[i], top + 1 + static_cast<int>(i), left + 2, Colour::kWhite, Colour::kRed);
  const int key = kit.GETKEY();
  kit.REMWIND(kFailureWindow, 1);
  return isEscape(key);
}

}  // namespace

void startPrintJob(PrinterChannel& printer) { (void)printer.takeWriteFailure(); }

bool printJobFailed(PrinterChannel& printer) { return printer.takeWriteFailure(); }

bool finishPrintJob(PrinterChannel& printer) {
  printer.endJob();
  // A write failure already settles the result, so the handed job is not watched as well.
  if (printer.takeWriteFailure()) return true;
  // A command or spooler that fails at once is told with this print.
  return printer.watchHandedJob();
}

void reportEarlierFailure(WindowKit& kit, const std::string& jobTime) {
  const JobFailure failure = kit.machine().printerPort().lastFailure();
  if (failure.cancelled) return;
  kit.machine().flushKeyboard();
  if (failure.noJob) {
    showFailureBox(kit, {kPrinterFailedPrefix + (failure.reason.empty() ? "no reason given" : failure.reason),
                         kPressAKey});
    return;
  }
  std::vector<std::string> lines = {kPrinterFailedMessage};
  if (!failure.reason.empty()) lines.push_back(failure.reason);
  if (!jobTime.empty()) lines.push_back("It was the job printed at " + jobTime + ".");
  showFailureBox(kit, lines);
}

bool reportPrinterFailure(WindowKit& kit, FailureBox box) {
  const JobFailure failure = kit.machine().printerPort().lastFailure();
  // Gives the same answer as ESC, without showing a box.
  if (failure.cancelled) return true;
  // A run goes on to the box below even without a reason, because that box also has to show what
  // ESC does.
  if (failure.reason.empty() && box == FailureBox::kJob) {
    std::string answer;
    int row = kCentred;
    int column = kCentred;
    // White on red, framed with a shadow, centred; any key closes it.
    kit.MSGWIND(kPrinterFailedMessage, "", answer, row, column, attribute(Colour::kWhite, Colour::kRed),
                Frame::kDouble + Frame::kShadowed);
    return answer == std::string(1, static_cast<char>(keys::kEscape));
  }
  std::vector<std::string> lines = {kPrinterFailedMessage};
  if (!failure.reason.empty()) lines.push_back(failure.reason);
  if (box == FailureBox::kRun) lines.push_back(kEscStopsRun);
  return showFailureBox(kit, lines);
}

}  // namespace tvx
