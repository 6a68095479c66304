#pragma once
// The regular-labels feature's tables: the label menu (item and description
// per row) and the field-definition rows of its two input screens.
#include <string>
#include <vector>

#include "kit/windows/screen_pieces.h"

namespace tvx {

// The twelve rows of the label menu, in menu order; "-" rows are separators.
const std::vector<MenuRow>& labelMenuRows();

// Row numbers of the label menu's items.
namespace label_menu {
inline constexpr int kMakeEditLabel = 1;
inline constexpr int kOneInchLabel = 3;
inline constexpr int kHalfInchLabel = 4;
inline constexpr int kFonts = 6;
inline constexpr int kPrintLabel = 8;
inline constexpr int kPrintEnvelope = 10;
inline constexpr int kQuit = 12;
}  // namespace label_menu

// Field-definition rows of input screen 1 (one-inch, five lines) and input
// screen 2 (one-and-one-half-inch, eight lines), ended by the 9999 row.
const std::vector<std::string>& oneInchFieldRows();
const std::vector<std::string>& halfInchFieldRows();

// Input-screen numbers, the width limit and the exit string both screens are
// defined with (F10 leaves), and the colour of the field being edited.
inline constexpr int kOneInchScreen = 1;
inline constexpr int kHalfInchScreen = 2;
inline constexpr int kScreenWidthLimit = 80;
inline constexpr char kScreenExitString[] = "0";
inline constexpr int kActiveFieldColour = 116;  // red on light grey

}  // namespace tvx
