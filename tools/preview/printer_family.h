#pragma once
// The measures in which the two printer families differ. A 9-pin head has
// its pins 1/72 inch apart and counts fine feeds in 1/216 inch; a 24-pin
// head has them 1/180 inch apart, counts ESC A in 1/60 and fine feeds in
// 1/180 inch, and prints 8-dot graphics with every third pin (1/60 inch).
#include <optional>
#include <string_view>

#include "tools/preview/units.h"

namespace tvx::preview {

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
};

const FamilyTraits& familyTraits(PrinterFamily family);

// "9pin" or "24pin".
std::optional<PrinterFamily> familyByName(std::string_view name);

}  // namespace tvx::preview
