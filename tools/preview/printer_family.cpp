#include "tools/preview/printer_family.h"

namespace tvx::preview {
namespace {

constexpr FamilyTraits kFamilies[] = {
    {PrinterFamily::NinePin, "9pin",
     /*lineSpacingStep*/ inchFraction(1, 72), /*fineFeedStep*/ inchFraction(1, 216),
     /*pinPitch*/ inchFraction(1, 72), /*eightDotRowPitch*/ inchFraction(1, 72),
     /*sevenSeventyTwo*/ inchFraction(7, 72),
     /*dotDiameter: about 0.34 mm*/ inchFraction(1, 72),
     /*bodyHeight: 9 pins*/ inchFraction(9, 72),
     /*draftSpaceStep*/ inchFraction(1, 120), /*letterQualitySpaceStep*/ inchFraction(1, 120),
     /*draftUserColumn*/ inchFraction(1, 120), /*letterQualityUserColumn*/ inchFraction(1, 120)},
    {PrinterFamily::TwentyFourPin, "24pin", inchFraction(1, 60), inchFraction(1, 180), inchFraction(1, 180),
     inchFraction(1, 60), 0,
     /*dotDiameter: about 0.2 mm*/ inchFraction(1, 120),
     /*bodyHeight: 24 pins*/ inchFraction(24, 180), inchFraction(1, 120), inchFraction(1, 180),
     inchFraction(1, 120), inchFraction(1, 360)},
};

}  // namespace

const FamilyTraits& familyTraits(PrinterFamily family) {
  return family == PrinterFamily::NinePin ? kFamilies[0] : kFamilies[1];
}

std::optional<PrinterFamily> familyByName(std::string_view name) {
  for (const FamilyTraits& traits : kFamilies) {
    if (name == traits.name) return traits.family;
  }
  return std::nullopt;
}

}  // namespace tvx::preview
