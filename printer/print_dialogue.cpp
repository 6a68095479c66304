/*
 * Leads the user from a ready printer to a sent job. runPrintDialogue strings the steps of
 * PrintDialogue together: printer prompt, window, copies question if the layout has a row for it,
 * notice and key, then the job. Once open has run, each return goes through close first, and
 * startPrintJob comes just before sendJob so that an older failure is not told as this job's.
 * PrintDialogue keeps references, so the layout must outlive it.
 */
#include "printer/print_dialogue.h"

#include "kit/windows/colours.h"
#include "platform/key_codes.h"
#include "printer/print_job.h"

namespace tvx {
namespace {

constexpr int kMaxCopies = 99;
constexpr int kQuestionColumn = 24;
constexpr int kAnswerColumn = 48;
constexpr int kAnswerWidth = 2;
constexpr int kAnswerColour = attribute(Colour::kBlack, Colour::kLightGrey);
constexpr char kTwoDigitNumber[] = "P0";  // zero-filled, no decimals

}  // namespace

// The value is held at 99 as soon as it passes that, so a long answer cannot overflow: "07" gives
// 7, "-1" gives 0, and "100" gives 99 at its third digit.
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

void PrintDialogue::open() { makeWindow(kit_, layout_.window); }

std::optional<int> PrintDialogue::askCopies() {
  const int row = layout_.copiesRow;
  kit_.FASTPRT(kEnterCopies, row, kQuestionColumn, Colour::kYellow, Colour::kBlue);
  std::string allowed;
  std::string answer;
  int exitCode = 0;
  input_.GETFIELD("", kTwoDigitNumber, row, kAnswerColumn, kAnswerWidth, kAnswerColour, allowed, answer,
                  exitCode, 0);
  // No answer is kept apart from the number 0: an empty one ends the dialogue, while "00" goes on
  // with 0 copies.
  if (answer.empty()) return std::nullopt;
  kit_.FASTPRT(answer, row, kAnswerColumn, Colour::kWhite, Colour::kBlue);
  return copiesFromAnswer(answer);
}

bool PrintDialogue::waitUntilReady() {
  drawTexts(kit_, layout_.notice);
  if (kit_.GETKEY() == keys::kEscape) return false;
  // Asked again, since the printer may have stopped being ready while the notice waited for a key.
  return printerReady();
}

void PrintDialogue::reportFailure() { reportPrinterFailure(kit_); }

void PrintDialogue::close() {
  input_.ENDFIELD(1);
  kit_.REMWIND(layout_.window.number, 1);
}

void writeEnvelopeNotes(WindowKit& kit, const std::array<std::string_view, 3>& notes) {
  int row = kEnvelopeQuestionWindow.row + 1;
  for (std::string_view note : notes) kit.FASTPRT(note, row++, 13, Colour::kBlack, Colour::kCyan);
}

std::optional<bool> askTopCentre(WindowKit& kit, const std::array<std::string_view, 3>& notes,
                                 std::string_view prompt) {
  makeWindow(kit, kEnvelopeQuestionWindow);
  writeEnvelopeNotes(kit, notes);
  std::string answer;
  // The window covers rows 14 to 21 and the notes take 15 to 17, so the prompt at 19 leaves a row
  // free.
  int row = kEnvelopeQuestionWindow.row + 5;
  int column = 13;
  kit.MSGWIND(prompt, "YN", answer, row, column, attribute(Colour::kYellow, Colour::kBlue), Frame::kBlank);
  kit.REMWIND(kEnvelopeQuestionWindow.number, 1);
  if (answer == "Y") return true;
  if (answer == "N") return false;
  return std::nullopt;  // ESC
}

bool runPrintDialogue(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                      const PrintDialogueLayout& layout, const std::function<bool(int copies)>& sendJob) {
  PrintDialogue dialogue(kit, input, printer, layout);
  if (!dialogue.printerReady()) return false;
  dialogue.open();
  int copies = 1;
  if (layout.copiesRow != 0) {
    const std::optional<int> answer = dialogue.askCopies();
    if (!answer) {
      dialogue.close();
      return false;
    }
    copies = *answer;
  }
  if (!dialogue.waitUntilReady()) {
    dialogue.close();
    return false;
  }
  // From here on no status is tested: the whole job goes out. A write that
  // fails (the printer went away) is told once the job has been handed on.
  startPrintJob(printer);
  if (!sendJob(copies)) dialogue.reportFailure();
  dialogue.close();
  // True means that the job was started, even when sendJob returned false.
  return true;
}

}  // namespace tvx
