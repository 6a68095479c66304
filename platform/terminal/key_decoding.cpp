#include "platform/terminal/key_decoding.h"

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>

#include "platform/cp437.h"
#include "platform/key_codes.h"

namespace tvx::terminal {
namespace {

constexpr int scanOf(int biosCode) { return biosCode / 256; }

// The grey keys with the PC's scan codes for the plain key, with Ctrl and
// with Alt. Shift gives the plain code, as it does on the PC's grey keys.
struct GreyKey {
  char csiFinal;  // ESC [ 1 ; m <final>, or 0
  int csiNumber;  // ESC [ <n> ; m ~, or 0
  int plain;
  int ctrl;
  int alt;
};
constexpr GreyKey kGreyKeys[] = {
    {'A', 0, 0x48, 0x8D, 0x98},  // Up
    {'B', 0, 0x50, 0x91, 0xA0},  // Down
    {'C', 0, 0x4D, 0x74, 0x9D},  // Right
    {'D', 0, 0x4B, 0x73, 0x9B},  // Left
    {'H', 0, 0x47, 0x77, 0x97},  // Home
    {'F', 0, 0x4F, 0x75, 0x9F},  // End
    {0, 1, 0x47, 0x77, 0x97},    // Home (VT220 "Find")
    {0, 7, 0x47, 0x77, 0x97},    // Home (rxvt)
    {0, 4, 0x4F, 0x75, 0x9F},    // End (VT220 "Select")
    {0, 8, 0x4F, 0x75, 0x9F},    // End (rxvt)
    {0, 2, 0x52, 0x92, 0xA2},    // Ins
    {0, 3, 0x53, 0x93, 0xA3},    // Del
    {0, 5, 0x49, 0x84, 0x99},    // PgUp
    {0, 6, 0x51, 0x76, 0xA1},    // PgDn
};

// The modifier parameter of xterm's sequences is 1 + (Shift 1, Alt 2, Ctrl 4).
int scanForModifier(const GreyKey& key, int modifier) {
  int bits = modifier - 1;
  if (bits & 4) return key.ctrl;
  if (bits & 2) return key.alt;
  return key.plain;
}

std::vector<BoundSequence> buildSequences() {
  std::vector<BoundSequence> list;
  auto bind = [&](std::string sequence, int scan) {
    list.push_back({std::move(sequence), kBoundScanBase + scan});
  };
  const std::string esc = "\033";
  for (const GreyKey& key : kGreyKeys) {
    if (key.csiFinal) {
      // Normal and application cursor-key modes.
      bind(esc + "[" + key.csiFinal, key.plain);
      bind(esc + "O" + key.csiFinal, key.plain);
      for (int modifier = 2; modifier <= 8; ++modifier)
        bind(esc + "[1;" + std::to_string(modifier) + key.csiFinal, scanForModifier(key, modifier));
    } else {
      std::string number = std::to_string(key.csiNumber);
      bind(esc + "[" + number + "~", key.plain);
      for (int modifier = 2; modifier <= 8; ++modifier)
        bind(esc + "[" + number + ";" + std::to_string(modifier) + "~", scanForModifier(key, modifier));
      // rxvt: ^ for Ctrl, @ for Ctrl+Shift, $ for Shift.
      bind(esc + "[" + number + "^", key.ctrl);
      bind(esc + "[" + number + "@", key.ctrl);
      bind(esc + "[" + number + "$", key.plain);
    }
  }
  // rxvt's Ctrl+arrows and older xterms' ESC [ 5 D.
  bind(esc + "Oa", 0x8D);
  bind(esc + "Ob", 0x91);
  bind(esc + "Oc", 0x74);
  bind(esc + "Od", 0x73);
  bind(esc + "[5A", 0x8D);
  bind(esc + "[5B", 0x91);
  bind(esc + "[5C", 0x74);
  bind(esc + "[5D", 0x73);
  // Function keys F1 to F10: VT100 PF1-PF4, VT220 and the Linux console.
  const char* pf = "PQRS";
  for (int i = 0; i < 4; ++i) {
    bind(esc + "O" + pf[i], 0x3B + i);
    bind(esc + "[1;2" + pf[i], 0x54 + i);  // Shift+F1..F4
    bind(esc + "[1;5" + pf[i], 0x5E + i);  // Ctrl+F1..F4
  }
  const int vt220Numbers[] = {11, 12, 13, 14, 15, 17, 18, 19, 20, 21};
  for (int i = 0; i < 10; ++i) bind(esc + "[" + std::to_string(vt220Numbers[i]) + "~", 0x3B + i);
  for (int i = 5; i < 10; ++i) {
    bind(esc + "[" + std::to_string(vt220Numbers[i]) + ";2~", 0x54 + i);
    bind(esc + "[" + std::to_string(vt220Numbers[i]) + ";5~", 0x5E + i);
  }
  const char* linuxConsole = "ABCDE";
  for (int i = 0; i < 5; ++i) bind(esc + "[[" + linuxConsole[i], 0x3B + i);
  bind(esc + "[Z", scanOf(keys::kShiftTab));
  list.push_back({esc + "[<", kBoundMousePrefix});
  return list;
}

}  // namespace

const std::vector<BoundSequence>& boundSequences() {
  static const std::vector<BoundSequence> list = buildSequences();
  return list;
}

int biosCodeForKey(int cursesKey) {
  if (cursesKey >= kBoundScanBase && cursesKey < kBoundScanBase + 256)
    return keys::extended(cursesKey - kBoundScanBase);
  if (cursesKey >= KEY_F(1) && cursesKey <= KEY_F(10)) return keys::extended(0x3B + cursesKey - KEY_F(1));
  if (cursesKey == KEY_F(11)) return keys::extended(0x85);
  if (cursesKey == KEY_F(12)) return keys::extended(0x86);
  // xterm numbers Shift+F1 as F13 and Ctrl+F1 as F25.
  if (cursesKey >= KEY_F(13) && cursesKey <= KEY_F(22)) return keys::extended(0x54 + cursesKey - KEY_F(13));
  if (cursesKey >= KEY_F(25) && cursesKey <= KEY_F(34)) return keys::extended(0x5E + cursesKey - KEY_F(25));
  switch (cursesKey) {
    case KEY_UP: case KEY_SR: return keys::kUp;
    case KEY_DOWN: case KEY_SF: return keys::kDown;
    case KEY_LEFT: case KEY_SLEFT: return keys::kLeft;
    case KEY_RIGHT: case KEY_SRIGHT: return keys::kRight;
    case KEY_HOME: case KEY_SHOME: case KEY_A1: case KEY_FIND: return keys::kHome;
    case KEY_END: case KEY_SEND: case KEY_C1: case KEY_SELECT: return keys::kEnd;
    case KEY_PPAGE: case KEY_SPREVIOUS: case KEY_A3: return keys::kPageUp;
    case KEY_NPAGE: case KEY_SNEXT: case KEY_C3: return keys::kPageDown;
    case KEY_IC: case KEY_SIC: return keys::kInsert;
    case KEY_DC: case KEY_SDC: return keys::kDelete;
    case KEY_BTAB: return keys::kShiftTab;
    case KEY_BACKSPACE: return keys::kBackspace;
    case KEY_ENTER: return keys::kEnter;
    default: return 0;
  }
}

int biosCodeForCharacter(char32_t character) {
  // Terminals send DEL (127) or BS (8) for the Backspace key.
  if (character == 127 || character == 8) return keys::kBackspace;
  // Ctrl-@ gives NUL, which the BIOS reports as scan code 3 with no character.
  if (character == 0) return keys::extended(0x03);
  if (character < 32) return static_cast<int>(character);
  int code = cp437::fromUnicode(character);
  return code > 0 ? code : 0;
}

int biosCodeForAlt(char32_t character) {
  static constexpr char kLetterRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  if (character >= 'a' && character <= 'z') {
    for (int i = 0; i < static_cast<int>(sizeof kLetterRows) - 1; ++i)
      if (kLetterRows[i] == static_cast<char>(character)) return keys::extended(0x10 + i);
  }
  if (character >= '1' && character <= '9') return keys::extended(0x78 + static_cast<int>(character - '1'));
  if (character == '0') return keys::extended(0x81);
  if (character == '-') return keys::extended(0x82);
  if (character == '=') return keys::extended(0x83);
  return 0;
}

}  // namespace tvx::terminal
