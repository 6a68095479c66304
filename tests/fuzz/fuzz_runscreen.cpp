// Fuzz target for the input screens: any screen the definition accepts (any
// kinds, places, widths, flags, restrictions and exit string) over any
// values, run by any keys in either tab order. Checks that every value the
// run changed fits its field, that the run ends on a field of the screen,
// and that nothing but the fields' cells was written.
#include "kit/input/field_kinds.h"
#include "kit/input/input_kit.h"
#include "tests/fuzz/fuzz_input.h"

using namespace tvx;
using namespace tvx::fuzzing;

namespace {

// Kind 9 is absent from the list. The definition loop gives kinds 7, 17 and 27 widths up to 40 and
// kind 8 a width of 8 or 10; the rest stay within 15.
constexpr int kKinds[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 12, 13, 14, 15, 16, 17, 27};
// Added to a kind to form its code, so kind 7 with 1100 is defined as 1107. Zero stands three
// times among the ten entries, which makes plain kinds come up more often than any single
// addition.
constexpr int kAdditions[] = {0, 0, 0, 1000, 100, 10000, 20000, 30000, 1100, 11000};
const char* const kModes[] = {"", "U", "u", "VIEW", "x"};
// The draws use the literal bounds 0 to 9 here and 0 to 4 for the modes, so a new entry in either
// list is reached only when its bound grows too.
const char* const kExitStrings[] = {"", "0", "1", "123", "U", "D", "E", "R", "UDE", "?"};

// A value as a screen run prepares it before the first key.
std::string prepare(const InputKit::PackedField& field, const std::string& raw, char point) {
  // The order counts: the text is prepared first, then its case is changed, and numbers are
  // formatted last. An empty value leaves at once, so an empty number field stays empty instead of
  // being formatted.
  std::string value = prepareText(raw);
  if (value.empty()) return value;
  const FieldKindRule* rule = kindOfCodeCharacter(field.kindCharacter());
  require(rule != nullptr, "a packed field of no kind");
  const InputKit::FieldKind& kind = rule->field;
  if (kind.caseRule == InputKit::CaseRule::kLower) value = lowerCase(value);
  if (kind.caseRule == InputKit::CaseRule::kUpper) value = upperCase(value);
  if (kind.kind == InputKit::Kind::kNumber)
    value = formatNumber(value, kind.decimals, field.width(), kind.zeroFill, point);
  return value;
}

}  // namespace

// The order of the draws from the input decides what a saved input means; moving or adding one
// gives existing inputs another screen and other keys.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  testing::TestMachine machine;
  // The pattern lies under the whole screen, so that a stray write shows up as a changed cell in
  // the last check.
  paintPattern(machine.screen(), in.byte());
  WindowKit kit(machine);
  kit.INITWIND(0, 0, 8, 0, 0);
  InputKit input(kit);
  input.SETINPUT(in.number(0, 6), in.number(0, 2), kExitStrings[in.number(0, 9)]);

  const int count = in.number(1, 12);
  std::vector<int> definitions;
  std::vector<std::string> restrictions;
  for (int i = 0; i < count; ++i) {
    const int kind = kKinds[in.number(0, sizeof(kKinds) / sizeof(kKinds[0]) - 1)];
    const int addition = kAdditions[in.number(0, sizeof(kAdditions) / sizeof(kAdditions[0]) - 1)];
    const bool wide = kind == 7 || kind == 17 || kind == 27;
    const int width = kind == 8 ? (in.flag() ? 8 : 10) : in.number(1, wide ? 40 : 15);
    // Six numbers make a field: code, row, column, width, a byte and 99. The column stops at 80
    // less the width, so a field 15 wide starts at column 65 at the latest and ends at 79.
    definitions.insert(definitions.end(),
                       {kind + addition, in.number(1, 25), in.number(1, 80 - width), width, in.byte(), 99});
    restrictions.push_back(in.flag() ? std::string() : in.text(20));
  }
  definitions.push_back(InputKit::kFieldEnd);
  int widthOrError = 80;
  input.DEFSCREEN(1, widthOrError, kExitStrings[in.number(0, 9)], definitions, restrictions,
                  in.flag() ? 0 : in.byte());
  const InputKit::ScreenDefinition* definition = input.screenDefinition(1);
  if (definition == nullptr || !definition->usable) return 0;
  // A copy, so the checks after the runs do not depend on the definition pointer staying valid.
  const std::vector<InputKit::PackedField> fields = definition->fields;

  std::vector<std::string> values;
  // Up to 30 characters may go into a field one cell wide, which is why only values the run
  // changed are held to their width later.
  for (int i = 0; i < count; ++i) values.push_back(in.text(30));
  const std::string mode = kModes[in.number(0, 4)];
  // Starts also from -1, 0 and one past the last field, numbers that name no field.
  int field = in.number(-1, count + 1);
  scriptKeys(machine, in, 4000);

  // A showing reads no key; the run then prepares the values once more.
  int ignoredField = 1, noFlag = 0, viewCode = -1;
  input.RUNSCREEN(1, ignoredField, "VIEW", noFlag, viewCode, values);
  require(machine.keyboardWaits() == 0, "showing a screen read the keyboard");
  // Predicted from the values as the showing left them, since the run starts from those. Values
  // beyond the fields are expected back as they are.
  std::vector<std::string> prepared;
  for (size_t i = 0; i < values.size(); ++i)
    prepared.push_back(i < fields.size() ? prepare(fields[i], values[i], input.decimalPoint()) : values[i]);
  const TextScreen before = machine.screen();

  int flagged = 0, exitCode = -1;
  bool ended = true;
  // Running out of keys is no finding. It only skips the checks on field, flag and code; those on
  // values and cells still apply.
  try {
    input.RUNSCREEN(1, field, mode, flagged, exitCode, values);
  } catch (const testing::ScriptExhausted&) {
    ended = false;
  }
  require(!input.screenMode(), "screen mode outlived the run");
  require(values.size() >= fields.size(), "the run lost values");
  for (size_t i = 0; i < fields.size(); ++i) {
    // A value left as prepared is exempt even when it is wider than its field.
    if (values[i] == prepared[i]) continue;
    if (static_cast<int>(values[i].size()) > fields[i].width()) {
      std::fprintf(stderr, "field %zu kind '%c' width %d:", i + 1, fields[i].kindCharacter(),
                   fields[i].width());
      for (unsigned char c : prepared[i]) std::fprintf(stderr, " %02x", c);
      std::fprintf(stderr, " became");
      for (unsigned char c : values[i]) std::fprintf(stderr, " %02x", c);
      std::fprintf(stderr, "\n");
      finding("a changed value is wider than its field");
    }
  }
  if (ended && mode != "VIEW") {
    require(field >= 1 && field <= count, "the run ended on no field");
    require(flagged >= 0 && flagged <= count, "the run flagged no field of the screen");
    require(exitCode >= 1 && exitCode <= exit_code::kChosen, "the run ended with an unknown code");
  }

  // The fields are the only cells a screen run writes.
  const TextScreen& after = machine.screen();
  for (size_t i = 0; i < after.cells().size(); ++i) {
    if (after.cells()[i] == before.cells()[i]) continue;
    // Cells lie row by row from index 0, while rows and columns count from 1: index 165 is row 3,
    // column 6.
    const int row = static_cast<int>(i) / 80 + 1, column = static_cast<int>(i) % 80 + 1;
    bool inField = false;
    // A field at column 10 with width 5 owns columns 10 to 14; column 15 is already outside.
    for (const InputKit::PackedField& packed : fields)
      inField = inField || (row == packed.row() && column >= packed.column() &&
                            column < packed.column() + packed.width());
    require(inField, "the screen run wrote outside its fields");
  }
  return 0;
}
