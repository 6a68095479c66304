#pragma once
// The ESC commands of the ESC/P language: what each one does here and how
// many bytes it takes, so that a command the preview does not draw is still
// skipped by its length instead of spilling its parameters as text.
#include <cstdint>

#include "tools/preview/units.h"

namespace tvx::preview {

// clang-format off
enum class EscOp : uint8_t {
  Unknown,
  Ignored,  // known and skipped, not drawn (reported)
  Pica, Elite, Fifteen, CondensedOn, DoubleWidthLine,
  EmphasizedOn, EmphasizedOff, ItalicOn, ItalicOff, DoubleStrikeOn, DoubleStrikeOff,
  Underline, DoubleWidth, DoubleHeight, Proportional, LetterQuality, Typeface, MasterSelect,
  SpacingEighth, SpacingSevenSeventyTwo, SpacingSixth, SpacingFine, SpacingLines, Spacing360,
  FeedFine, Initialize, AbsolutePosition, RelativePosition, IntercharacterSpace,
  UserSet, DefineCharacters,
  BitImage60, BitImage120, BitImage120Fast, BitImage240, BitImageSelect,
  // Variable lengths that are only skipped:
  SkipNineDotGraphics,  // ESC ^ m nL nH, two bytes per column
  SkipZeroEnded,        // ESC B, ESC D: values ended by 0
  SkipCountedList,      // ESC b n: values ended by 0
  SkipPageLength,       // ESC C n, or ESC C 0 n
  SkipExtended,         // ESC ( c nL nH, then nL + 256 nH bytes
};
// clang-format on

struct EscCommand {
  EscOp op = EscOp::Unknown;
  uint8_t parameters = 0;  // fixed parameter bytes after the command letter
  const char* meaning = "";
};

// What ESC `code` means to a printer of `family`.
EscCommand escCommand(uint8_t code, PrinterFamily family);

// The longest list ESC B and ESC D may hold before the printer stops reading.
constexpr int kMaxZeroEndedValues = 32;

}  // namespace tvx::preview
