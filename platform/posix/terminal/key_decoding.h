#pragma once
// Which terminal input means which BIOS key code. The terminal's own
// description names the sequences of its keys (terminfoKeys); the
// sequences below are known in addition, because many descriptions lack
// the modified keys (Ctrl+Left is ESC [ 1 ; 5 D on xterm-like terminals)
// or describe only one of the two cursor-key modes a terminal may be in.
#include <string>
#include <vector>

namespace tvx::terminal {

struct KeySequence {
  std::string sequence;
  int code;  // the BIOS key code
};

// Every extra sequence.
const std::vector<KeySequence>& boundSequences();

// The key capabilities of a terminal description (kcuu1, kf1 ...) with the
// BIOS code of each.
struct TerminfoKey {
  const char* capability;
  int code;
};
const std::vector<TerminfoKey>& terminfoKeys();

// The BIOS code of a typed control character or plain ASCII character;
// 0 for characters outside ASCII, which are looked up in CP437 (see
// transliteration.h).
int biosCodeForCharacter(char32_t character);

// The BIOS code of Alt with a character, for terminals that send Alt+key
// as ESC followed by the key; 0 when the PC has no Alt code for it, and
// the key is then dropped (never taken as ESC and the key).
int biosCodeForAlt(char32_t character);

}  // namespace tvx::terminal
