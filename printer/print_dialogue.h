#pragma once
// The print dialogue every feature runs before its bytes go out: the printer
// made ready, window 9 with the copies question or a note on the stock, the
// "when ready" step, the job, the report of its failure, and window 9 and
// the copies field taken down whichever way the user leaves.
//
// runPrintDialogue is the whole of it; a feature whose steps come in another
// order (a listing read between them) uses PrintDialogue's steps.
#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "kit/input/input_kit.h"
#include "kit/windows/screen_pieces.h"
#include "kit/windows/window_kit.h"
#include "printer/printer_channel.h"

namespace tvx {

inline constexpr int kPrintDialogueWindow = 9;
inline constexpr std::string_view kEnterCopies = "Enter number of copies";
inline constexpr std::string_view kPositionEnvelope = "Position envelope for one copy";
inline constexpr std::string_view kWhenReady = "When printer is ready press ENTER";

// Where the dialogue stands: window 9, the row of the copies question (0 for
// none: one copy), and the notice written after it, up to the "when ready"
// line.
struct PrintDialogueLayout {
  WindowPlace window;
  int copiesRow;
  std::vector<PlacedText> notice;
};

// The number of copies a two-digit answer stands for: 0 to 99, 0 for
// anything that is not a number of copies.
int copiesFromAnswer(const std::string& answer);

class PrintDialogue {
 public:
  PrintDialogue(WindowKit& kit, InputKit& input, PrinterChannel& printer, const PrintDialogueLayout& layout)
      : kit_(kit), input_(input), printer_(printer), layout_(layout) {}

  // The printer-on prompt until the printer is ready; false when the user
  // gave up with ESC.
  bool printerReady() { return printer_.promptUntilReady(); }
  // Makes window 9.
  void open();
  // The copies question in window 21; nothing when the answer is empty
  // (ESC, or ENTER on an empty field).
  std::optional<int> askCopies();
  // The notice, then a key: false on ESC, or when the printer is then not
  // ready and the user gives up.
  bool waitUntilReady();
  // Tells a failed job's failure in the printer's box.
  void reportFailure();
  // Takes down the copies field and window 9.
  void close();

 private:
  WindowKit& kit_;
  InputKit& input_;
  PrinterChannel& printer_;
  const PrintDialogueLayout& layout_;
};

// The envelope question before a dialogue: window 12 with three notes,
// black on cyan, then a Y/N prompt. True for Y (the top centre), false for N,
// nothing on ESC.
inline constexpr WindowPlace kEnvelopeQuestionWindow = {.number = 12,
                                                        .row = 14,
                                                        .column = 10,
                                                        .width = 60,
                                                        .height = 8,
                                                        .colour = attribute(Colour::kBlack, Colour::kCyan),
                                                        .frameStyle = Frame::kSingle + Frame::kShadowed};
void writeEnvelopeNotes(WindowKit& kit, const std::array<std::string_view, 3>& notes);
std::optional<bool> askTopCentre(WindowKit& kit, const std::array<std::string_view, 3>& notes,
                                 std::string_view prompt);

// The whole dialogue. `sendJob` sends the job's bytes for the copies asked
// (1 without a copies question) and returns true when every write went; a
// job that failed is told. False when the user left before the job.
bool runPrintDialogue(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                      const PrintDialogueLayout& layout, const std::function<bool(int copies)>& sendJob);

}  // namespace tvx
