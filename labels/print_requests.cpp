#include "labels/print_requests.h"

#include <optional>
#include <string>

#include "labels/font_menu.h"
#include "labels/label_printing.h"
#include "platform/key_codes.h"
#include "printer/print_job.h"

namespace tvx {
namespace {

constexpr int kDialogueWindow = 9;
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
constexpr char kPositionEnvelope[] = "Position envelope for one copy";
constexpr char kEnterCopies[] = "Enter number of copies";
constexpr char kWhenReady[] = "When printer is ready press ENTER";

constexpr int kMaxCopies = 99;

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

void closeDialogue(WindowKit& kit, InputKit& input) {
  input.ENDFIELD(1);
  kit.REMWIND(kDialogueWindow, 1);
}

void dialogueText(WindowKit& kit, const char* text, int row) { kit.FASTPRT(text, row, 24, 14, 1); }

// Asks for the number of copies in window 21; nothing when the answer is
// empty (Esc, or Enter on an empty field).
std::optional<int> askCopies(WindowKit& kit, InputKit& input) {
  dialogueText(kit, kEnterCopies, 18);
  std::string allowed;
  std::string answer;
  int exitCode = 0;
  input.GETFIELD("", "P0", 18, 48, 2, 112, allowed, answer, exitCode, 0);
  if (answer.empty()) return std::nullopt;
  kit.FASTPRT(answer, 18, 48, 15, 1);
  return copiesFromAnswer(answer);
}

// The print dialogue shared by labels and envelopes, from the first ready
// test to the job. Every way out closes the field window and window 9.
void runPrintDialogue(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                      const RegularLabelsData& data, RegularLabelsVisit& visit,
                      Placement placement) {
  if (!printer.promptUntilReady()) return;

  int row = 16;
  int column = 18;
  kit.MAKEWIND(kDialogueWindow, "", row, column, 45, 7, 27, 11);

  int copies = 1;
  if (placement == Placement::kLabels) {
    std::optional<int> answer = askCopies(kit, input);
    if (!answer) {
      closeDialogue(kit, input);
      return;
    }
    copies = *answer;
  } else {
    dialogueText(kit, kPositionEnvelope, 18);
  }

  dialogueText(kit, kWhenReady, 20);
  if (kit.GETKEY() == keys::kEscape || !printer.promptUntilReady()) {
    closeDialogue(kit, input);
    return;
  }

  // From here on no status is tested: the whole job goes out. A write that
  // fails (the printer went away) is told once the job has been handed on.
  startPrintJob(printer);
  SendFonts(printer, visit);
  if (visit.LabelKind == LabelSize::ENTRYONE)
    printOneInchData(printer, data.OneInchLines, placement, copies);
  else
    printHalfInchData(printer, data.HalfInchLines, copies);
  if (finishPrintJob(printer)) reportPrinterFailure(kit);

  closeDialogue(kit, input);
}

}  // namespace

int copiesFromAnswer(const std::string& answer) {
  if (answer.empty()) return 0;
  int copies = 0;
  for (char c : answer) {
    if (c < '0' || c > '9') return 0;  // a negative or broken answer prints nothing
    copies = copies * 10 + (c - '0');
    if (copies > kMaxCopies) return kMaxCopies;
  }
  return copies;
}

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
