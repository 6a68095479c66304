#include "labels/print_requests.h"

#include <optional>
#include <string>

#include "labels/font_menu.h"
#include "labels/label_printing.h"
#include "platform/key_codes.h"
#include "printer/print_dialogue.h"
#include "printer/print_job.h"

namespace tvx {
namespace {

constexpr int kEnvelopeQuestionWindow = 12;

constexpr char kHalfInchRefused1[] = "The one and one-half inch label does not print";
constexpr char kHalfInchRefused2[] = "on envelopes.  Select one inch labels for any";
constexpr char kHalfInchRefused3[] = "type of envelope printing.";
constexpr char kPressAnyKeyToReturn[] = "Press any key to return to the Menu.";
constexpr char kPlacementNote1[] = "The data will normally print in the lower right";
constexpr char kPlacementNote2[] = "portion of the envelope.  If you wish to print in";
constexpr char kPlacementNote3[] = "the top center of the envelope or page, press (Y).";
constexpr char kTopCentreQuestion[] = "Print address in top center of envelope?  Y/N";
constexpr char kYesNo[] = "YN";

// Window 9 below the panel; the copies question on row 18.
const PrintDialogueLayout kLabelsDialogue = {
    {kPrintDialogueWindow, 16, 18, 45, 7, 27, 11}, 18, {{kWhenReady, 20, 24, 14, 1}}};
const PrintDialogueLayout kEnvelopeDialogue = {
    {kPrintDialogueWindow, 16, 18, 45, 7, 27, 11}, 0, {{kPositionEnvelope, 18, 24, 14, 1}, {kWhenReady, 20, 24, 14, 1}}};

void openQuestionWindow(WindowKit& kit) {
  int row = 14;
  int column = 10;
  kit.MAKEWIND(kEnvelopeQuestionWindow, "", row, column, 60, 8, 48, 11);
}

// Black on cyan inside the envelope question's window.
void note(WindowKit& kit, const char* text, int row, int column) {
  kit.FASTPRT(text, row, column, 0, 3);
}

// Asks where the envelope is printed; nothing when the request is abandoned.
std::optional<Placement> askEnvelopePlacement(WindowKit& kit, const RegularLabelsVisit& visit) {
  openQuestionWindow(kit);
  if (visit.LabelKind == LabelSize::ENTRYTWO) {
    note(kit, kHalfInchRefused1, 15, 13);
    note(kit, kHalfInchRefused2, 16, 13);
    note(kit, kHalfInchRefused3, 17, 13);
    note(kit, kPressAnyKeyToReturn, 19, 22);
    kit.GETKEY();
    kit.REMWIND(kEnvelopeQuestionWindow, 1);
    return std::nullopt;
  }
  note(kit, kPlacementNote1, 15, 13);
  note(kit, kPlacementNote2, 16, 13);
  note(kit, kPlacementNote3, 17, 13);
  std::string answer;
  int row = 19;
  int column = 13;
  kit.MSGWIND(kTopCentreQuestion, kYesNo, answer, row, column, 30, 0);
  kit.REMWIND(kEnvelopeQuestionWindow, 1);
  if (answer == "Y") return Placement::kTopCentre;
  if (answer == "N") return Placement::kLowerRight;
  return std::nullopt;  // Esc
}

// The print dialogue shared by labels and envelopes, from the first ready
// test to the job.
void runPrintDialogue(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                      const RegularLabelsData& data, RegularLabelsVisit& visit,
                      Placement placement) {
  const PrintDialogueLayout& layout = placement == Placement::kLabels ? kLabelsDialogue : kEnvelopeDialogue;
  tvx::runPrintDialogue(kit, input, printer, layout, [&](int copies) {
    SendFonts(printer, visit);
    if (visit.LabelKind == LabelSize::ENTRYONE)
      printOneInchData(printer, data.OneInchLines, placement, copies);
    else
      printHalfInchData(printer, data.HalfInchLines, copies);
    return !finishPrintJob(printer);
  });
}

}  // namespace

void printLabelRequest(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                       const RegularLabelsData& data, RegularLabelsVisit& visit) {
  runPrintDialogue(kit, input, printer, data, visit, Placement::kLabels);
}

void printEnvelopeRequest(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                          const RegularLabelsData& data, RegularLabelsVisit& visit) {
  std::optional<Placement> placement = askEnvelopePlacement(kit, visit);
  if (!placement) return;
  runPrintDialogue(kit, input, printer, data, visit, *placement);
}

}  // namespace tvx
