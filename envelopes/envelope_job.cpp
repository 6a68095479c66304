#include "envelopes/envelope_job.h"

#include <string>

#include "borders/border_strip.h"
#include "borders/return_address_print.h"
#include "printer/escp.h"
#include "printer/print_job.h"

namespace tvx {
namespace {

// The addressee starts at print column 46, seven 1/6-inch lines below the
// bottom strip.
constexpr int kAddresseeIndent = 45;
constexpr int kLinesBeforeAddressee = 7;

using escp::kLineEnd;

}  // namespace

bool sendEnvelope(PrinterChannel& printer, const BorderState& borders, const EnvelopeData& data,
                  int borderNumber) {
  const auto& lines = data.EnvelopeLines;
  printer.send(escp::kEighthInchLines);  // for the strips
  PrintBorderStrip(printer, borders, 0, 1, 1, borderNumber);
  // The return address emphasized and condensed, after a small feed of its own.
  printer.send(escp::kEmphasizedOn + escp::kCondensedOn + escp::feed(11));
  for (int i = 0; i < kEnvelopeReturnLines; ++i) {
    const std::string& line = lines[static_cast<size_t>(i)];
    printer.send(std::string(static_cast<size_t>(centreSpaces(static_cast<int>(line.size()))), ' ') + line +
                 kLineEnd);
  }
  printer.send(escp::feed(12) + escp::kCondensedOff + escp::kEmphasizedOff);
  PrintBorderStrip(printer, borders, 0, 2, 1, borderNumber);
  // The addressee on 1/6-inch lines, emphasized.
  std::string out = escp::kSixthInchLines + escp::kEmphasizedOn;
  for (int i = 0; i < kLinesBeforeAddressee; ++i) out += kLineEnd;
  printer.send(out);
  for (int i = kEnvelopeReturnLines; i < kEnvelopeReturnLines + kEnvelopeAddresseeLines; ++i)
    printer.send(std::string(kAddresseeIndent, ' ') + lines[static_cast<size_t>(i)] + kLineEnd);
  // A line end and the form feed that ejects the envelope.
  printer.send(escp::kEmphasizedOff + kLineEnd + escp::kFormFeed);
  return !finishPrintJob(printer);
}

}  // namespace tvx
