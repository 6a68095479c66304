#pragma once
// One table per printer family: the measures in which the families differ,
// and the rules of what combines with what. A 9-pin head has its pins 1/72
// inch apart and counts fine feeds in 1/216 inch; a 24-pin head has them
// 1/180 inch apart, counts ESC A in 1/60 and fine feeds in 1/180 inch, and
// prints 8-dot graphics with every third pin (1/60 inch). Which commands a
// family knows is in the command table (escp_commands.cpp).
#include <optional>
#include <string_view>

#include "tools/preview/proportional_widths.h"
#include "tools/preview/units.h"

namespace tvx::preview {

// The dot matrix built-in characters are printed in.
struct TextGrid {
  int rows;           // pins used, top down from the head's top pin
  Units rowPitch;     // between the rows
  Units columnPitch;  // between the columns of the matrix
  bool halfDots;      // a dot may also stand half a column over (not beside another)
  int capitalRows;    // capitals reach this many rows above the baseline
};

struct FamilyRules {
  // FX-class 9-pin printers: emphasized with condensed prints emphasized
  // only, at the pitch; emphasized with elite prints elite, not emphasized.
  bool emphasizedOverridesCondensed;
  bool eliteOverridesEmphasized;
  // Proportional characters with condensed: their width times this fraction.
  int condensedProportionalNumerator;
  int condensedProportionalDenominator;
  const ProportionalWidths* proportional;
  // Double height asked for on the first line of a page leaves that line single.
  bool firstLineStaysSingleHeight;
};

struct FamilyTraits {
  PrinterFamily family;
  const char* name;          // as given to --printer
  Units lineSpacingStep;     // ESC A n: n of these
  Units fineFeedStep;        // ESC 3 n and ESC J n: n of these
  Units pinPitch;            // vertical distance of neighbouring pins
  Units eightDotRowPitch;    // rows of ESC K, L, Y, Z and 8-dot ESC *
  Units sevenSeventyTwo;     // ESC 1 (7/72 inch), 0 where the family lacks it
  Units dotDiameter;         // what one pin leaves on the paper
  Units bodyHeight;          // a character cell in normal height
  Units draftSpaceStep;      // ESC SP and ESC \ in draft
  Units letterQualitySpaceStep;  // ESC SP and ESC \ in letter quality
  Units draftUserColumn;     // dot columns of downloaded draft characters
  Units letterQualityUserColumn;  // ... and of letter-quality ones
  TextGrid draftText;
  TextGrid letterQualityText;  // near letter quality on 9-pin printers
  Units emphasizedShift;       // emphasized: each dot struck again this far right
  Units doubleStrikeShift;     // double-strike: the second pass this far lower
  FamilyRules rules;
};

const FamilyTraits& familyTraits(PrinterFamily family);

// "9pin" or "24pin".
std::optional<PrinterFamily> familyByName(std::string_view name);

}  // namespace tvx::preview
