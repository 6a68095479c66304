/*
 * Turns a print choice of the menu into a job: it makes sure the printer family is known, asks
 * where on an envelope to print, and gives the print dialogue a callback that sends the job. The
 * printer answer is kept in the visit as two feeds, so a print row asks for it only while they are
 * still 0. Both flows meet in printReturnAddresses, where the stock picks the dialogue and the
 * layout of the job. ESC at either question ends the flow before the dialogue opens.
 */
#include "retlabels/return_address_printing.h"

#include "kit/windows/colours.h"
#include "platform/key_codes.h"
#include "printer/print_dialogue.h"
#include "retlabels/return_address_texts.h"

namespace tvx {
namespace {

namespace texts = return_address_texts;

// Window 9 below the panel, the copies question on row 19.
const PrintDialogueLayout kLabelsDialogue = {.window = {.number = kPrintDialogueWindow,
                                                        .row = 18,
                                                        .column = 18,
                                                        .width = 45,
                                                        .height = 5,
                                                        .colour =
                                                            attribute(Colour::kLightCyan, Colour::kBlue),
                                                        .frameStyle = Frame::kSingle + Frame::kShadowed},
                                             .copiesRow = 19,
                                             .notice = {{.text = kWhenReady,
                                                         .row = 21,
                                                         .column = 24,
                                                         .foreground = Colour::kYellow,
                                                         .background = Colour::kBlue}}};
// Row 19, where the labels dialogue asks for copies, holds the positioning notice here, and
// copiesRow is 0. Whatever count reaches the callback, returnAddressJob sets one copy for an
// envelope.
const PrintDialogueLayout kEnvelopeDialogue = {.window = {.number = kPrintDialogueWindow,
                                                          .row = 18,
                                                          .column = 18,
                                                          .width = 45,
                                                          .height = 5,
                                                          .colour =
                                                              attribute(Colour::kLightCyan, Colour::kBlue),
                                                          .frameStyle = Frame::kSingle + Frame::kShadowed},
                                               .copiesRow = 0,
                                               .notice = {{.text = kPositionEnvelope,
                                                           .row = 19,
                                                           .column = 24,
                                                           .foreground = Colour::kYellow,
                                                           .background = Colour::kBlue},
                                                          {.text = kWhenReady,
                                                           .row = 21,
                                                           .column = 24,
                                                           .foreground = Colour::kYellow,
                                                           .background = Colour::kBlue}}};

// Without an answer to the printer question the line spacing would be ESC A
// 0 and every label a quarter inch short, drifting off the label stock; the
// question is asked again instead, and ESC there prints nothing.
bool knowPrinterFamily(WindowKit& kit, ReturnAddressVisit& visit) {
  // Once a family is stored, SmallFeed is 4 or 3 and the question stays away for the rest of the
  // visit; to change the printer the user leaves the feature and enters it again.
  if (!visit.familyKnown()) askPrinterFamily(kit, visit);
  return visit.familyKnown();
}

void printReturnAddresses(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                          const ReturnAddressData& data, const BorderState& borders,
                          const ReturnAddressVisit& visit, ReturnAddressStock stock) {
  // Both envelope positions share one dialogue; they differ only in the columns that
  // returnAddressJob sets for the stock.
  const bool envelope = stock != ReturnAddressStock::kLabels;
  runPrintDialogue(kit, input, printer, envelope ? kEnvelopeDialogue : kLabelsDialogue, [&](int copies) {
    const LabelFeeds feeds{visit.SmallFeed, visit.TailFeed};
    // The result is false when a write failed. Sending stops after the label in which the failure
    // shows: with 50 copies and a failure seen in the third, the other 47 are not sent.
    return sendReturnAddressJob(printer, borders,
                                returnAddressJob(data.ReturnAddressLines, visit.BorderNumber, feeds, stock,
                                                 copies));
  });
}

}  // namespace

void askPrinterFamily(WindowKit& kit, ReturnAddressVisit& visit) {
  makeWindow(kit, texts::kPrinterQuestionWindow);
  drawTexts(kit, texts::kPrinterQuestionTexts);
  std::string answer;
  int row = 16;
  int column = 23;
  kit.MSGWIND(texts::kPrinterQuestionPrompt, "AB", answer, row, column,
              attribute(Colour::kYellow, Colour::kBlue), Frame::kBlank);
  // Both feeds are set together: 4 and 10 for 9-pin, 3 and 9 for 24-pin. Twice the small feed plus
  // the tail is a quarter inch either way, 18/72 or 15/60. Any other answer leaves the visit
  // alone, so an unknown family stays unknown.
  if (answer == "A" || answer == "B") {
    const LabelFeeds feeds = labelFeeds(answer == "A" ? PrinterPins::kNine : PrinterPins::kTwentyFour);
    visit.SmallFeed = feeds.small;
    visit.TailFeed = feeds.tail;
  }
  // Taken down whatever the answer, because the panel lies underneath when a print row repeats the
  // question.
  kit.REMWIND(texts::kPrinterQuestionWindow.number, 1);
}

// One copy is one label with the address on it twice, so 10 copies give 20 addresses.
void printReturnAddressLabels(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                              const ReturnAddressData& data, const BorderState& borders,
                              ReturnAddressVisit& visit) {
  if (!knowPrinterFamily(kit, visit)) return;
  // Labels always start at the left margin, whatever the last envelope did.
  printReturnAddresses(kit, input, printer, data, borders, visit, ReturnAddressStock::kLabels);
}

void printReturnAddressEnvelope(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                                const ReturnAddressData& data, const BorderState& borders,
                                ReturnAddressVisit& visit) {
  if (!knowPrinterFamily(kit, visit)) return;
  // There are three outcomes: yes indents strips and text to the top centre, no leaves both
  // columns at 0, and an empty result gives up. The answer is not kept in the visit, so it is
  // asked for each envelope.
  const std::optional<bool> topCentre = askTopCentre(kit, texts::kTopCentreLines, texts::kTopCentrePrompt);
  if (!topCentre) return;  // ESC: nothing is printed
  printReturnAddresses(kit, input, printer, data, borders, visit,
                       *topCentre ? ReturnAddressStock::kEnvelopeTopCentre : ReturnAddressStock::kEnvelope);
}

}  // namespace tvx
