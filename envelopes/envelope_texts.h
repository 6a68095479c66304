#pragma once
// The envelopes feature's table of text rows (menu, border names, field
// rows) and the texts of its screens.
#include <array>
#include <string_view>

#include "borders/border_menu.h"
#include "kit/windows/screen_pieces.h"

namespace tvx::envelope_texts {

extern const std::array<MenuRow, 8> kMenuRows;
extern const std::array<std::string_view, 7> kStandardBorderNames;
extern const std::array<std::string_view, 3> kTwentyFourPinBorderNames;
extern const std::array<std::string_view, 9> kFieldRows;

extern const BorderMenuLayout kBorderMenuLayout;

// The panel, in three parts: before the return-address fields, between them
// and the addressee fields, and beside the addressee fields.
extern const std::array<PlacedText, 5> kPanelTop;
extern const std::array<PlacedText, 3> kPanelMiddle;
extern const std::array<PlacedText, 5> kPanelBottom;

// Where the chosen border's name stands, and in how many columns.
inline constexpr int kBorderNameRow = 10;
inline constexpr int kBorderNameColumn = 50;
inline constexpr int kBorderNameWidth = 19;

inline constexpr std::string_view kMenuTitle = "@MENU";
inline constexpr std::string_view kMenuHeading = "[ MENU ]";

inline constexpr std::string_view kPositionEnvelope = "Position envelope for one copy";
inline constexpr std::string_view kWhenReady = "When printer is ready press ENTER";

}  // namespace tvx::envelope_texts
