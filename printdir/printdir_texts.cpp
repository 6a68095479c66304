#include "printdir/printdir_texts.h"

namespace tvx::printdir_texts {

const PrintDialogueLayout kPrintDialogue = {{kPrintDialogueWindow, 18, 18, 45, 5, 27, 11},
                                            0,
                                            {{kWhenReady, 20, 24, 14, 1}}};

const std::array<PlacedText, 3> kNameTexts = {{
    {"Name Directory to print", 14, 16, 14, 1},
    {"Drive,backslash,Directory - (Example)", 16, 16, 14, 1},
    {"C:\\TORVENIX", 16, 53, 15, 1},
}};

const std::array<PlacedText, 3> kNoDirectoryTexts = {{
    {"No directory is loaded.", 18, 28, 14, 4},
    {"In MENU-Go to File to load.", 19, 26, 14, 4},
    {"Press RETURN to continue.", 20, 27, 14, 4},
}};

}  // namespace tvx::printdir_texts
