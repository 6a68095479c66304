#include "tools/preview/printer_family.h"

namespace tvx::preview {
namespace {

// clang-format off
constexpr FamilyTraits kFamilies[] = {
    {PrinterFamily::NinePin, "9pin",
     /*lineSpacingStep*/ inchFraction(1, 72), /*fineFeedStep*/ inchFraction(1, 216),
     /*pinPitch*/ inchFraction(1, 72), /*eightDotRowPitch*/ inchFraction(1, 72),
     /*sevenSeventyTwo*/ inchFraction(7, 72),
     /*dotDiameter: about 0.34 mm*/ inchFraction(1, 72),
     /*bodyHeight: 9 pins*/ inchFraction(9, 72),
     /*draftSpaceStep*/ inchFraction(1, 120), /*letterQualitySpaceStep*/ inchFraction(1, 120),
     /*draftUserColumn*/ inchFraction(1, 120), /*letterQualityUserColumn*/ inchFraction(1, 120),
     /*draftText: 9 x 1/72 on 1/120 with half dots, capitals 7 pins*/
     {9, inchFraction(1, 72), inchFraction(1, 120), true, 7},
     /*near letter quality: 24 x 1/180 on 1/120, as the 24-pin draft*/
     {24, inchFraction(1, 180), inchFraction(1, 120), true, 17},
     /*emphasizedShift: half a dot*/ inchFraction(1, 240),
     /*doubleStrikeShift*/ inchFraction(1, 216),
     {/*emphasizedOverridesCondensed*/ true, /*eliteOverridesEmphasized*/ true,
      /*condensed proportional: full width*/ 1, 1, &kNinePinProportional,
      /*firstLineStaysSingleHeight*/ true}},
    {PrinterFamily::TwentyFourPin, "24pin",
     /*lineSpacingStep*/ inchFraction(1, 60), /*fineFeedStep*/ inchFraction(1, 180),
     /*pinPitch*/ inchFraction(1, 180), /*eightDotRowPitch*/ inchFraction(1, 60),
     /*sevenSeventyTwo*/ 0,
     /*dotDiameter: about 0.2 mm*/ inchFraction(1, 120),
     /*bodyHeight: 24 pins*/ inchFraction(24, 180),
     /*draftSpaceStep*/ inchFraction(1, 120), /*letterQualitySpaceStep*/ inchFraction(1, 180),
     /*draftUserColumn*/ inchFraction(1, 120), /*letterQualityUserColumn*/ inchFraction(1, 360),
     /*draftText*/ {24, inchFraction(1, 180), inchFraction(1, 120), true, 17},
     /*letterQualityText: capitals about 0.094 inch*/ {24, inchFraction(1, 180), inchFraction(1, 360), false, 17},
     /*emphasizedShift: half a draft dot*/ inchFraction(1, 240),
     /*doubleStrikeShift: half a pin*/ inchFraction(1, 360),
     {/*emphasizedOverridesCondensed*/ false, /*eliteOverridesEmphasized*/ false,
      /*condensed proportional: half width*/ 1, 2, &kTwentyFourPinProportional,
      /*firstLineStaysSingleHeight*/ true}},
};
// clang-format on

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
