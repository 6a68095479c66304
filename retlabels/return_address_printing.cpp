#include "retlabels/return_address_printing.h"

#include "borders/border_strip.h"
#include "borders/return_address_print.h"
#include "platform/key_codes.h"
#include "printer/escp.h"
#include "printer/print_dialogue.h"
#include "retlabels/return_address_texts.h"

namespace tvx {
namespace {

namespace texts = return_address_texts;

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

// Window 9 below the panel, the copies question on row 19.
const PrintDialogueLayout kLabelsDialogue = {{kPrintDialogueWindow, 18, 18, 45, 5, 27, 11},
                                             19,
                                             {{kWhenReady, 21, 24, 14, 1}}};
const PrintDialogueLayout kEnvelopeDialogue = {{kPrintDialogueWindow, 18, 18, 45, 5, 27, 11},
                                               0,
                                               {{kPositionEnvelope, 19, 24, 14, 1},
                                                {kWhenReady, 21, 24, 14, 1}}};

// Without an answer to the printer question the line spacing would be ESC A
// 0 and every label a quarter inch short, drifting off the label stock; the
// question is asked again instead, and ESC there prints nothing.
bool knowPrinterFamily(WindowKit& kit, ReturnAddressVisit& visit) {
  if (!visit.familyKnown()) askPrinterFamily(kit, visit);
  return visit.familyKnown();
}

void printReturnAddresses(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                          const BorderState& borders, ReturnAddressJob job) {
  const bool envelope = job.Across == kEnvelopeAcross;
  runPrintDialogue(kit, input, printer, envelope ? kEnvelopeDialogue : kLabelsDialogue, [&](int copies) {
    job.Copies = copies;
    return sendReturnAddressJob(printer, borders, job);
  });
}

ReturnAddressJob jobFor(const ReturnAddressData& data, const ReturnAddressVisit& visit, int across) {
  ReturnAddressJob job;
  job.lines = data.ReturnAddressLines;
  job.BorderNumber = visit.BorderNumber;
  job.SmallFeed = visit.SmallFeed;
  job.TailFeed = visit.TailFeed;
  job.Across = across;
  return job;
}

}  // namespace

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

void askPrinterFamily(WindowKit& kit, ReturnAddressVisit& visit) {
  makeWindow(kit, texts::kPrinterQuestionWindow);
  drawTexts(kit, texts::kPrinterQuestionTexts);
  std::string answer;
  int row = 16;
  int column = 23;
  kit.MSGWIND(texts::kPrinterQuestionPrompt, "AB", answer, row, column, 30, 0);
  if (answer == "A") {
    visit.SmallFeed = 4;  // 4 + 4 + 10 = 18/72 inch
    visit.TailFeed = 10;
  } else if (answer == "B") {
    visit.SmallFeed = 3;  // 3 + 3 + 9 = 15/60 inch
    visit.TailFeed = 9;
  }
  kit.REMWIND(texts::kPrinterQuestionWindow.number, 1);
}

void printReturnAddressLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                              const ReturnAddressData& data, const BorderState& borders,
                              ReturnAddressVisit& visit) {
  if (!knowPrinterFamily(kit, visit)) return;
  // Labels always start at the left margin, whatever the last envelope did.
  printReturnAddresses(kit, input, printer, borders, jobFor(data, visit, kLabelsAcross));
}

void printReturnAddressEnvelope(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                                const ReturnAddressData& data, const BorderState& borders,
                                ReturnAddressVisit& visit) {
  if (!knowPrinterFamily(kit, visit)) return;
  ReturnAddressJob job = jobFor(data, visit, kEnvelopeAcross);

  const std::optional<bool> topCentre = askTopCentre(kit, texts::kTopCentreLines, texts::kTopCentrePrompt);
  if (!topCentre) return;  // ESC: nothing is printed
  if (*topCentre) {
    job.StripColumn = kTopCentreStripColumn;
    job.TextColumn = kTopCentreTextColumn;
  }
  printReturnAddresses(kit, input, printer, borders, job);
}

}  // namespace tvx
