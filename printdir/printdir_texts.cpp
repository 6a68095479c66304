/*
 * Defines the print dialogue's layout and the text tables of the name window and the no-directory
 * box, placed by absolute rows and columns, so that moving a window means moving its texts too.
 */
#include "printdir/printdir_texts.h"

namespace tvx::printdir_texts {

// A copiesRow of 0 leaves the copies question out. The notice runs from column 24 to 56, six
// columns in from either side of a window spanning 18 to 62.
const PrintDialogueLayout kPrintDialogue = {.window = {.number = kPrintDialogueWindow,
                                                       .row = 18,
                                                       .column = 18,
                                                       .width = 45,
                                                       .height = 5,
                                                       .colour = attribute(Colour::kLightCyan, Colour::kBlue),
                                                       .frameStyle = Frame::kSingle + Frame::kShadowed},
                                            .copiesRow = 0,
                                            .notice = {{.text = kWhenReady,
                                                        .row = 20,
                                                        .column = 24,
                                                        .foreground = Colour::kYellow,
                                                        .background = Colour::kBlue}}};

// The prompt ends at column 38, one blank before the field at 40. The second text is 37 characters
// from column 16, so the example at 53 follows it directly.
const std::array<PlacedText, 3> kNameTexts = {{
    {.text = "Name Directory to print",
     .row = 14,
     .column = 16,
     .foreground = Colour::kYellow,
     .background = Colour::kBlue},
    {.text = "Drive,backslash,Directory - (Example)",
     .row = 16,
     .column = 16,
     .foreground = Colour::kYellow,
     .background = Colour::kBlue},
    {.text = "C:\\TORVENIX",
     .row = 16,
     .column = 53,
     .foreground = Colour::kWhite,
     .background = Colour::kBlue},
}};

// All three are centred on column 39: 23 characters from 28, 27 from 26 and 25 from 27.
const std::array<PlacedText, 3> kNoDirectoryTexts = {{
    {.text = "No directory is loaded.",
     .row = 18,
     .column = 28,
     .foreground = Colour::kYellow,
     .background = Colour::kRed},
    {.text = "In MENU-Go to File to load.",
     .row = 19,
     .column = 26,
     .foreground = Colour::kYellow,
     .background = Colour::kRed},
    {.text = "Press RETURN to continue.",
     .row = 20,
     .column = 27,
     .foreground = Colour::kYellow,
     .background = Colour::kRed},
}};

}  // namespace tvx::printdir_texts
