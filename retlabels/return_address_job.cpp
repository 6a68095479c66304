#include "retlabels/return_address_job.h"

#include "borders/border_strip.h"
#include "borders/return_address_print.h"
#include "printer/escp.h"
#include "printer/print_job.h"

namespace tvx {
namespace {

constexpr int kLabelsAcross = 2;
constexpr int kEnvelopeAcross = 1;
// The top centre of an envelope: 34 pica columns for the strips and 58
// condensed columns for the text, both about 3.4 inches in.
constexpr int kTopCentreStripColumn = 34;
constexpr int kTopCentreTextColumn = 58;
// The second copy of a line starts 28 condensed columns after the first.
constexpr int kSecondCopyDistance = 28;

using escp::kCondensedOff;
using escp::kCondensedOn;
using escp::kEmphasizedOff;
using escp::kEmphasizedOn;
using escp::kLineEnd;
using escp::lineSpacing;

std::string spaces(int count) { return std::string(static_cast<size_t>(count > 0 ? count : 0), ' '); }

void sendLabel(PrinterChannel& printer, const BorderState& borders, const ReturnAddressJob& job) {
  PrintBorderStrip(printer, borders, job.StripColumn, 1, job.Across, job.BorderNumber);
  printer.send(kEmphasizedOn);
  printer.send(kCondensedOn + lineSpacing(job.SmallFeed) + kLineEnd);
  printer.send(escp::kEighthInchLines);
  for (const std::string& line : job.lines) {
    const int length = static_cast<int>(line.size());
    std::string out = spaces(job.TextColumn) + spaces(centreSpaces(length)) + line;
    if (job.Across != 1) out += spaces(kSecondCopyDistance - length) + line;
    printer.send(out + kLineEnd);
  }
  printer.send(kCondensedOff + lineSpacing(job.SmallFeed) + kLineEnd);
  printer.send(escp::kEighthInchLines + kEmphasizedOff);
  PrintBorderStrip(printer, borders, job.StripColumn, 2, job.Across, job.BorderNumber);
  printer.send(lineSpacing(job.TailFeed) + kLineEnd + escp::kEighthInchLines + kLineEnd);
}

}  // namespace

LabelFeeds labelFeeds(PrinterPins pins) {
  if (pins == PrinterPins::kNine) return {4, 10};  // 4 + 4 + 10 = 18/72 inch
  return {3, 9};                                    // 3 + 3 + 9 = 15/60 inch
}

ReturnAddressJob returnAddressJob(const std::array<std::string, 3>& lines, int borderNumber, LabelFeeds feeds,
                                  ReturnAddressStock stock, int copies) {
  ReturnAddressJob job;
  job.lines = lines;
  job.BorderNumber = borderNumber;
  job.SmallFeed = feeds.small;
  job.TailFeed = feeds.tail;
  job.Across = stock == ReturnAddressStock::kLabels ? kLabelsAcross : kEnvelopeAcross;
  if (stock == ReturnAddressStock::kEnvelopeTopCentre) {
    job.StripColumn = kTopCentreStripColumn;
    job.TextColumn = kTopCentreTextColumn;
  }
  job.Copies = stock == ReturnAddressStock::kLabels ? copies : 1;
  return job;
}

bool sendReturnAddressJob(PrinterChannel& printer, const BorderState& borders, const ReturnAddressJob& job) {
  printer.send(escp::kEighthInchLines);
  for (int copy = 0; copy < job.Copies; ++copy) {
    sendLabel(printer, borders, job);
    // The port drops the rest of a failed job; there is no point in making
    // it drop 98 more labels.
    if (printJobFailed(printer)) return false;
  }
  printer.send(escp::kSixthInchLines);
  return !finishPrintJob(printer);
}

}  // namespace tvx
