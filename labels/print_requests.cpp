/*
 * Turns the two print items of the menu into print jobs. A label request goes straight to the
 * print dialogue, while an envelope request first has to obtain a placement and ends quietly
 * without one. From there both take the same path: the placement selects the dialogue's layout,
 * and a callback builds the job from the caller's lines and the visit's size and font marks once
 * the dialogue supplies the number of copies.
 */
#include "labels/print_requests.h"

#include <array>
#include <optional>
#include <string>

#include "kit/windows/colours.h"
#include "labels/label_job.h"
#include "platform/key_codes.h"
#include "printer/print_dialogue.h"

namespace tvx {
namespace {

// Shown instead of the placement question when the label in use has eight lines.
constexpr std::array<std::string_view, 3> kHalfInchRefused = {
    "The one and one-half inch label does not print",
    "on envelopes.  Select one inch labels for any",
    "type of envelope printing.",
};
constexpr std::string_view kPressAnyKeyToReturn = "Press any key to return to the Menu.";
constexpr std::array<std::string_view, 3> kPlacementNotes = {
    "The data will normally print in the lower right",
    "portion of the envelope.  If you wish to print in",
    "the top center of the envelope or page, press (Y).",
};
constexpr std::string_view kTopCentreQuestion = "Print address in top center of envelope?  Y/N";

// Window 9 below the panel; the copies question on row 18.
const PrintDialogueLayout kLabelsDialogue = {.window = {.number = kPrintDialogueWindow,
                                                        .row = 16,
                                                        .column = 18,
                                                        .width = 45,
                                                        .height = 7,
                                                        .colour =
                                                            attribute(Colour::kLightCyan, Colour::kBlue),
                                                        .frameStyle = Frame::kSingle + Frame::kShadowed},
                                             .copiesRow = 18,
                                             .notice = {{.text = kWhenReady,
                                                         .row = 20,
                                                         .column = 24,
                                                         .foreground = Colour::kYellow,
                                                         .background = Colour::kBlue}}};
// Same window as for labels. An envelope is printed once, so copiesRow is 0 instead of a screen
// row, and row 18 is free for the notice about positioning the envelope.
const PrintDialogueLayout kEnvelopeDialogue = {.window = {.number = kPrintDialogueWindow,
                                                          .row = 16,
                                                          .column = 18,
                                                          .width = 45,
                                                          .height = 7,
                                                          .colour =
                                                              attribute(Colour::kLightCyan, Colour::kBlue),
                                                          .frameStyle = Frame::kSingle + Frame::kShadowed},
                                               .copiesRow = 0,
                                               .notice = {{.text = kPositionEnvelope,
                                                           .row = 18,
                                                           .column = 24,
                                                           .foreground = Colour::kYellow,
                                                           .background = Colour::kBlue},
                                                          {.text = kWhenReady,
                                                           .row = 20,
                                                           .column = 24,
                                                           .foreground = Colour::kYellow,
                                                           .background = Colour::kBlue}}};

// Asks where the envelope is printed; nothing when the request is abandoned.
std::optional<Placement> askEnvelopePlacement(WindowKit& kit, const RegularLabelsVisit& visit) {
  // The eight-line label is turned away before any question is asked. The notice waits for a key,
  // whose value is ignored, and its window is removed here because the caller returns at once when
  // it gets no placement.
  if (visit.LabelKind == LabelSize::ENTRYTWO) {
    makeWindow(kit, kEnvelopeQuestionWindow);
    writeEnvelopeNotes(kit, kHalfInchRefused);
    kit.FASTPRT(kPressAnyKeyToReturn, 19, 22, Colour::kBlack, Colour::kCyan);
    kit.GETKEY();
    kit.REMWIND(kEnvelopeQuestionWindow.number, 1);
    return std::nullopt;
  }
  const std::optional<bool> topCentre = askTopCentre(kit, kPlacementNotes, kTopCentreQuestion);
  // This tests whether there was an answer, not what it was. An answer of false still holds a
  // value and goes on to the lower right; only an empty optional abandons the request.
  if (!topCentre) return std::nullopt;
  return *topCentre ? Placement::kTopCentre : Placement::kLowerRight;
}

// The print dialogue shared by labels and envelopes, from the first ready
// test to the job.
void runPrintDialogue(WindowKit& kit, InputKit& input, PrinterChannel& printer, const RegularLabelsData& data,
                      RegularLabelsVisit& visit, Placement placement) {
  // Both envelope placements share one layout; they differ only in the placement that goes into
  // the job.
  const PrintDialogueLayout& layout = placement == Placement::kLabels ? kLabelsDialogue : kEnvelopeDialogue;
  // The tvx:: qualifier selects the general dialogue declared outside this unnamed namespace, not
  // this function of the same name. The callback captures by reference, so it may be used only
  // while this call is running.
  tvx::runPrintDialogue(kit, input, printer, layout, [&](int copies) {
    const bool oneInch = visit.LabelKind == LabelSize::ENTRYONE;
    // The size and the lines must agree, so both come from LabelKind. For an envelope this yields
    // the one-inch lines, since askEnvelopePlacement lets no other size through.
    const LabelJob job{visit.LabelKind, oneInch ? data.OneInchLines : data.HalfInchLines,
                       markedFonts(visit.FontMarks), placement, copies};
    // The result of sending goes back to the dialogue; nothing here acts on it.
    return sendLabelJob(printer, job);
  });
}

}  // namespace

// Accepts either label size and asks for no placement: kLabels selects the layout with the copies
// question.
void printLabelRequest(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                       const RegularLabelsData& data, RegularLabelsVisit& visit) {
  runPrintDialogue(kit, input, printer, data, visit, Placement::kLabels);
}

void printEnvelopeRequest(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                          const RegularLabelsData& data, RegularLabelsVisit& visit) {
  std::optional<Placement> placement = askEnvelopePlacement(kit, visit);
  // Refused or abandoned: the print dialogue is never opened and nothing is sent to the printer.
  if (!placement) return;
  runPrintDialogue(kit, input, printer, data, visit, *placement);
}

}  // namespace tvx
