#pragma once
// How terminal input becomes BIOS key codes. The terminal library decodes
// the sequences its terminal description knows; the sequences below are
// bound in addition, because many descriptions lack the modified keys
// (Ctrl+Left is ESC [ 1 ; 5 D on xterm-like terminals) or describe only one
// of the two cursor-key modes a terminal may be in.
#include <string>
#include <vector>

namespace tvx::terminal {

// Codes this program binds its own sequences to. The terminal library
// keeps key codes in 16 bits and hands out codes just above its own
// KEY_MAX for extended names, so ours sit well above both.
inline constexpr int kBoundScanBase = 0x8000;            // + BIOS scan code
inline constexpr int kBoundMousePrefix = kBoundScanBase - 1;  // ESC [ < (SGR mouse report)

struct BoundSequence {
  std::string sequence;
  int code;  // kBoundScanBase + scan code, or kBoundMousePrefix
};

// Every extra sequence, in the order they are bound.
const std::vector<BoundSequence>& boundSequences();

// The BIOS code of a key the terminal library reports as a key code
// (KEY_UP, KEY_F(1), a bound code); 0 for keys the PC keyboard has no
// code for, which are dropped.
int biosCodeForKey(int cursesKey);

// The BIOS code of a typed character (a Unicode code point); 0 when
// CP437 has no such character, which is then not typed at all.
int biosCodeForCharacter(char32_t character);

// The BIOS code of Alt with a character, for terminals that send Alt+key
// as ESC followed by the key; 0 when the PC has no Alt code for it.
int biosCodeForAlt(char32_t character);

}  // namespace tvx::terminal
