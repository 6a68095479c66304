#pragma once
// A return-address print job as plain data, and the one function that sends
// it. The feature's print items and `torvenix print return-labels` both
// build a ReturnAddressJob, so that the two print the same bytes.
#include <array>
#include <string>

#include "borders/border_catalogue.h"
#include "borders/border_state.h"
#include "printer/printer_channel.h"

namespace tvx {

// The two printer families. ESC A n is n/72 inch on 9-pin and n/60 inch on
// 24-pin printers, so one inch of label needs different numbers.
enum class PrinterPins { kNine, kTwentyFour };

struct LabelFeeds {
  int small = 0;  // after the top strip and before the bottom one
  int tail = 0;   // after the bottom strip
};
LabelFeeds labelFeeds(PrinterPins pins);

// Where the job prints: two across on labels, or once on an envelope, in its
// upper left corner or at the top centre.
enum class ReturnAddressStock { kLabels, kEnvelope, kEnvelopeTopCentre };

// One print job: `Across` 2 for labels (each line twice), 1 for the envelope.
struct ReturnAddressJob {
  std::array<std::string, 3> lines;
  int BorderNumber = kDefaultBorderNumber;
  int SmallFeed = 0;
  int TailFeed = 0;
  int Across = 2;
  int StripColumn = 0;  // pica spaces before each strip
  int TextColumn = 0;   // condensed spaces before each line
  int Copies = 1;
};

ReturnAddressJob returnAddressJob(const std::array<std::string, 3>& lines, int borderNumber, LabelFeeds feeds,
                                  ReturnAddressStock stock, int copies);

// Sends the job on the printer: ESC 0, each label framed by its strips and
// one inch long, then ESC 2. Stops after the label in which a write failed
// and returns false; true when everything went out.
bool sendReturnAddressJob(PrinterChannel& printer, const BorderState& borders, const ReturnAddressJob& job);

}  // namespace tvx
