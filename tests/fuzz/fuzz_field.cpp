// Fuzz target for the field editor and the stand-alone field input: any
// field (kind, width, place, case rule, exit keys, allowed characters) and
// any start text, driven by any keys. Checks that the field never holds
// more than its width, that the editor writes only inside its field, and
// that the field window, once removed, leaves the screen as it was.
#include "kit/input/input_kit.h"
#include "tests/fuzz/fuzz_input.h"

using namespace tvx;
using namespace tvx::fuzzing;

namespace {

const char* const kFieldCodes[] = {"A", "U", "L", "D", "0", "2", "P3", "P0", "N", "X", ""};

// The editor on its own, on a field placed anywhere (even partly off the row).
void fuzzEditor(FuzzInput& in) {
  testing::TestMachine machine;
  paintPattern(machine.screen(), in.byte());
  WindowKit kit(machine);
  kit.INITWIND(0, 0, 8, 0, 0);
  InputKit input(kit);
  input.SETINPUT(in.number(0, 6), in.number(0, 2), in.text(6));

  InputKit::EditorField& field = input.editor();
  field.row = in.number(-1, 27);
  field.column = in.number(-1, 82);
  field.width = in.number(-2, 90);
  field.colour = in.byte();
  field.kind = static_cast<InputKit::Kind>(in.number(0, 3));
  field.decimals = in.number(0, 7);
  field.caseRule = static_cast<InputKit::CaseRule>(in.number(0, 2));
  field.exitMask = in.number(0, 0x3FFF);
  field.screenMode = in.flag();
  field.exitKeyMode = in.flag();
  field.enterFlag = in.flag();
  field.autoAdvance = static_cast<InputKit::AutoAdvance>(in.number(0, 2));
  field.viewOnly = in.flag();
  const InputKit::EditorField placed = field;
  const std::string start = in.text(100);
  const std::string allowed = in.flag() ? std::string() : in.text(40);
  scriptKeys(machine, in, 4000);

  const TextScreen before = machine.screen();
  std::string buffer = "untouched";
  try {
    input.EDITFIELD(start, buffer, allowed);
  } catch (const testing::ScriptExhausted&) {
    buffer.clear();
  }
  const bool onScreen = TextScreen::inside(placed.row, placed.column);
  const int cells = onScreen ? std::max(0, std::min(placed.width, 81 - placed.column)) : 0;
  require(static_cast<int>(buffer.size()) <= cells, "the field holds more than its width");
  if (buffer != "")
    require(static_cast<int>(buffer.size()) == input.editLength(), "length and text disagree");
  const TextScreen& after = machine.screen();
  for (size_t i = 0; i < after.cells().size(); ++i) {
    if (after.cells()[i] == before.cells()[i]) continue;
    const int row = static_cast<int>(i) / 80 + 1, column = static_cast<int>(i) % 80 + 1;
    require(row == placed.row && column >= placed.column && column < placed.column + cells,
            "the editor wrote outside its field");
  }
}

// The stand-alone input in window 21, then ENDFIELD putting the screen back.
void fuzzFieldInput(FuzzInput& in) {
  testing::TestMachine machine;
  paintPattern(machine.screen(), in.byte());
  const TextScreen original = machine.screen();
  WindowKit kit(machine);
  kit.INITWIND(0, 0, 8, 0, 0);
  InputKit input(kit);
  input.SETINPUT(in.number(0, 6), in.number(0, 2), in.text(6));

  const std::string title = in.text(30);
  const std::string code = kFieldCodes[in.number(0, sizeof(kFieldCodes) / sizeof(kFieldCodes[0]) - 1)];
  const int row = in.number(0, 101), column = in.number(0, 101);
  const int width = in.number(0, 85);
  const int colour = in.number(-300, 300);
  const int frame = in.number(-1, 199);
  std::string allowed = in.flag() ? std::string() : in.text(30);
  std::string text = in.text(100);
  scriptKeys(machine, in, 4000);

  int exitCode = -1;
  bool ended = true;
  try {
    input.GETFIELD(title, code, row, column, width, colour, allowed, text, exitCode, frame);
  } catch (const testing::ScriptExhausted&) {
    ended = false;
  }
  if (ended) {
    require(static_cast<int>(text.size()) <= std::max(width, 0) || exitCode == exit_code::kEscape,
            "the field gave back more than its width");
    require(!kit.innerMode(), "the input left the window kit's inner mode on");
  }
  input.ENDFIELD(1);
  const int diff = firstDifference(machine.screen(), original);
  if (diff >= 0) {
    std::fprintf(stderr, "cell %d (row %d column %d) not put back\n", diff, diff / 80 + 1, diff % 80 + 1);
    finding("removing the field window did not put the screen back");
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  if (in.flag()) fuzzEditor(in);
  else fuzzFieldInput(in);
  return 0;
}
