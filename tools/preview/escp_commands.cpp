/*
 * Looks up what the byte after ESC does on a given printer family, and how many parameter bytes of
 * fixed number follow it. All the knowledge is in one constant table, with a family mask in each
 * row; escCommand() scans it and turns the matching row into an EscCommand. Nothing is changed by
 * a lookup, so calls may come in any order.
 */
#include "tools/preview/escp_commands.h"

namespace tvx::preview {
namespace {

// One bit for each family, so that a row's mask can be tested with a single AND; kBoth is 1 | 2.
enum Families : uint8_t { kNine = 1, kTwentyFour = 2, kBoth = 3 };

// The order of the fields is the order of the values in each table row, which are set by position.
struct Row {
  uint8_t code;
  // A 0 does not always mean that nothing follows. Bit images, tab lists and the like carry data
  // whose length depends on the data itself, and there the op has to tell the reader how to go on.
  // Ignored commands still need their true count, or their parameters could be taken for text.
  uint8_t parameters;
  // Rows may share an op: B and D are both lists ended by a zero. Where the unit depends on the
  // printer, as with SpacingFine's 1/216 or 1/180 inch, the op alone does not settle it.
  EscOp op;
  uint8_t families;
  // A string literal, so the pointer stays good for the whole run.
  const char* meaning;
};

// Command letter, fixed parameter bytes, effect, printers that know it.
constexpr Row kCommands[] = {
    {14, 0, EscOp::DoubleWidthLine, kBoth, "double width for one line"},
    {15, 0, EscOp::CondensedOn, kBoth, "condensed"},
    {25, 1, EscOp::Ignored, kBoth, "cut-sheet feeder control"},
    {' ', 1, EscOp::IntercharacterSpace, kBoth, "intercharacter space"},
    {'!', 1, EscOp::MasterSelect, kBoth, "master select"},
    {'#', 0, EscOp::Ignored, kBoth, "cancel MSB control"},
    {'$', 2, EscOp::AbsolutePosition, kBoth, "absolute horizontal position"},
    {'%', 1, EscOp::UserSet, kBoth, "select user-defined set"},
    {'&', 0, EscOp::DefineCharacters, kBoth, "define user-defined characters"},
    {'(', 0, EscOp::SkipExtended, kBoth, "extended command"},
    {'*', 0, EscOp::BitImageSelect, kBoth, "bit image"},
    {'+', 1, EscOp::Spacing360, kTwentyFour, "n/360-inch line spacing"},
    {'-', 1, EscOp::Underline, kBoth, "underline"},
    {'/', 1, EscOp::Ignored, kBoth, "select vertical tab channel"},
    {'0', 0, EscOp::SpacingEighth, kBoth, "1/8-inch line spacing"},
    {'1', 0, EscOp::SpacingSevenSeventyTwo, kNine, "7/72-inch line spacing"},
    {'2', 0, EscOp::SpacingSixth, kBoth, "1/6-inch line spacing"},
    {'3', 1, EscOp::SpacingFine, kBoth, "n/216 or n/180-inch line spacing"},
    {'4', 0, EscOp::ItalicOn, kBoth, "italic"},
    {'5', 0, EscOp::ItalicOff, kBoth, "cancel italic"},
    {'6', 0, EscOp::Ignored, kBoth, "printable codes 128-159"},
    {'7', 0, EscOp::Ignored, kBoth, "control codes 128-159"},
    {'8', 0, EscOp::Ignored, kBoth, "disable paper-out detector"},
    {'9', 0, EscOp::Ignored, kBoth, "enable paper-out detector"},
    {':', 3, EscOp::Ignored, kBoth, "copy ROM to RAM"},
    {'<', 0, EscOp::Ignored, kBoth, "one-line unidirectional"},
    {'=', 0, EscOp::Ignored, kBoth, "set MSB to 0"},
    {'>', 0, EscOp::Ignored, kBoth, "set MSB to 1"},
    {'?', 2, EscOp::Ignored, kBoth, "reassign bit-image mode"},
    {'@', 0, EscOp::Initialize, kBoth, "initialize printer"},
    {'A', 1, EscOp::SpacingLines, kBoth, "n/72 or n/60-inch line spacing"},
    {'B', 0, EscOp::SkipZeroEnded, kBoth, "vertical tabs"},
    {'C', 0, EscOp::SkipPageLength, kBoth, "page length"},
    {'D', 0, EscOp::SkipZeroEnded, kBoth, "horizontal tabs"},
    {'E', 0, EscOp::EmphasizedOn, kBoth, "emphasized"},
    {'F', 0, EscOp::EmphasizedOff, kBoth, "cancel emphasized"},
    {'G', 0, EscOp::DoubleStrikeOn, kBoth, "double-strike"},
    {'H', 0, EscOp::DoubleStrikeOff, kBoth, "cancel double-strike"},
    {'I', 1, EscOp::Ignored, kNine, "printable control codes"},
    {'J', 1, EscOp::FeedFine, kBoth, "n/216 or n/180-inch paper feed"},
    {'K', 0, EscOp::BitImage60, kBoth, "single-density bit image"},
    {'L', 0, EscOp::BitImage120, kBoth, "double-density bit image"},
    {'M', 0, EscOp::Elite, kBoth, "12 characters per inch"},
    {'N', 1, EscOp::Ignored, kBoth, "skip over perforation"},
    {'O', 0, EscOp::Ignored, kBoth, "cancel skip over perforation"},
    {'P', 0, EscOp::Pica, kBoth, "10 characters per inch"},
    {'Q', 1, EscOp::Ignored, kBoth, "right margin"},
    {'R', 1, EscOp::Ignored, kBoth, "international character set"},
    {'S', 1, EscOp::Ignored, kBoth, "superscript or subscript"},
    {'T', 0, EscOp::Ignored, kBoth, "cancel superscript and subscript"},
    {'U', 1, EscOp::Ignored, kBoth, "unidirectional"},
    {'W', 1, EscOp::DoubleWidth, kBoth, "double width"},
    {'Y', 0, EscOp::BitImage120Fast, kBoth, "high-speed double-density bit image"},
    {'Z', 0, EscOp::BitImage240, kBoth, "quadruple-density bit image"},
    {'\\', 2, EscOp::RelativePosition, kBoth, "relative horizontal position"},
    {'^', 0, EscOp::SkipNineDotGraphics, kNine, "9-pin bit image"},
    {'a', 1, EscOp::Ignored, kBoth, "justification"},
    {'b', 0, EscOp::SkipCountedList, kBoth, "vertical tabs in a channel"},
    {'e', 2, EscOp::Ignored, kBoth, "fixed tab increment"},
    {'f', 2, EscOp::Ignored, kBoth, "horizontal or vertical skip"},
    {'g', 0, EscOp::Fifteen, kTwentyFour, "15 characters per inch"},  // not on FX-class 9-pin printers
    {'i', 1, EscOp::Ignored, kNine, "immediate print"},
    {'j', 1, EscOp::Ignored, kNine, "reverse paper feed"},
    {'k', 1, EscOp::Typeface, kBoth, "typeface"},
    {'l', 1, EscOp::Ignored, kBoth, "left margin"},
    {'p', 1, EscOp::Proportional, kBoth, "proportional"},
    {'q', 1, EscOp::Ignored, kBoth, "character style"},
    {'r', 1, EscOp::Ignored, kBoth, "print colour"},
    {'s', 1, EscOp::Ignored, kBoth, "half speed"},
    {'t', 1, EscOp::Ignored, kBoth, "character table"},
    {'w', 1, EscOp::DoubleHeight, kBoth, "double height"},
    {'x', 1, EscOp::LetterQuality, kBoth, "letter quality or draft"},
};

}  // namespace

// An unknown code and one that the family lacks both give a default EscCommand, so the caller
// cannot tell them apart.
EscCommand escCommand(uint8_t code, PrinterFamily family) {
  // Any family other than NinePin is looked up as 24-pin.
  const uint8_t mask = family == PrinterFamily::NinePin ? kNine : kTwentyFour;
  for (const Row& row : kCommands) {
    // Each code has one row, so the first match is final. A second row for the same code, say with
    // another count for the other family, would never be reached.
    if (row.code == code) {
      // For '+', families is 2: a 9-pin mask of 1 gives 2 & 1 = 0 and the default result, while a
      // mask of 2 gives Spacing360 with one parameter.
      if (!(row.families & mask)) return {};
      return {row.op, row.parameters, row.meaning};
    }
  }
  return {};
}

}  // namespace tvx::preview
