#include "platform/posix/terminal/key_decoding.h"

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

std::vector<KeySequence> buildSequences() {
  std::vector<KeySequence> list;
  auto bind = [&](std::string sequence, int scan) {
    list.push_back({std::move(sequence), keys::extended(scan)});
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
  // The keypad's Enter in application mode.
  list.push_back({esc + "OM", keys::kEnter});
  return list;
}

}  // namespace

const std::vector<KeySequence>& boundSequences() {
  static const std::vector<KeySequence> list = buildSequences();
  return list;
}

const std::vector<TerminfoKey>& terminfoKeys() {
  using namespace keys;
  static const std::vector<TerminfoKey> list = [] {
    std::vector<TerminfoKey> table = {
        {"kcuu1", kUp},           {"kri", kUp},       {"kcud1", kDown},
        {"kind", kDown},          {"kcub1", kLeft},   {"kLFT", kLeft},
        {"kcuf1", kRight},        {"kRIT", kRight},   {"khome", kHome},
        {"kHOM", kHome},          {"ka1", kHome},     {"kfnd", kHome},
        {"kend", kEnd},           {"kEND", kEnd},     {"kc1", kEnd},
        {"kslt", kEnd},           {"kpp", kPageUp},   {"kPRV", kPageUp},
        {"ka3", kPageUp},         {"knp", kPageDown}, {"kNXT", kPageDown},
        {"kc3", kPageDown},       {"kich1", kInsert}, {"kIC", kInsert},
        {"kdch1", kDelete},       {"kDC", kDelete},   {"kcbt", kShiftTab},
        {"kbs", kBackspace},      {"kent", kEnter},   {"kf11", extended(0x85)},
        {"kf12", extended(0x86)},
    };
    // F1-F10; xterm numbers Shift+F1 as F13 and Ctrl+F1 as F25.
    static const char* const kNames[] = {"kf1",  "kf2",  "kf3",  "kf4",  "kf5",  "kf6",  "kf7",  "kf8",
                                         "kf9",  "kf10", "kf13", "kf14", "kf15", "kf16", "kf17", "kf18",
                                         "kf19", "kf20", "kf21", "kf22", "kf25", "kf26", "kf27", "kf28",
                                         "kf29", "kf30", "kf31", "kf32", "kf33", "kf34"};
    static constexpr int kFirstScan[] = {0x3B, 0x54, 0x5E};  // plain, Shift, Ctrl
    for (int i = 0; i < 30; ++i) table.push_back({kNames[i], extended(kFirstScan[i / 10] + i % 10)});
    return table;
  }();
  return list;
}

int biosCodeForCharacter(char32_t character) {
  // Terminals send DEL (127) or BS (8) for the Backspace key.
  if (character == 127 || character == 8) return keys::kBackspace;
  // Ctrl-@ gives NUL, which the BIOS reports as scan code 3 with no character.
  if (character == 0) return keys::extended(0x03);
  if (character < 127) return static_cast<int>(character);
  return 0;
}

namespace {

// Alt with a key other than a letter or a digit: the enhanced keyboard
// BIOS's code for it (Alt+Shift gives the same code as Alt). Shifted
// punctuation is read as the key it is on, on a US keyboard.
struct AltKey {
  char32_t character;
  int scan;  // the extended code's scan code; 0 gives the character itself
};
// clang-format off
constexpr AltKey kAltKeys[] = {
    {'-', 0x82},  {'_', 0x82},  {'=', 0x83},  {'+', 0x83},  {'[', 0x1A},  {'{', 0x1A},
    {']', 0x1B},  {'}', 0x1B},  {';', 0x27},  {':', 0x27},  {'\'', 0x28}, {'"', 0x28},
    {'`', 0x29},  {'~', 0x29},  {'\\', 0x2B}, {'|', 0x2B},  {',', 0x33},  {'<', 0x33},
    {'.', 0x34},  {'>', 0x34},  {'/', 0x35},  {'?', 0x35},  {'!', 0x78},  {'@', 0x79},
    {'#', 0x7A},  {'$', 0x7B},  {'%', 0x7C},  {'^', 0x7D},  {'&', 0x7E},  {'*', 0x7F},
    {'(', 0x80},  {')', 0x81},
    {keys::kEscape, 0x01},  {keys::kBackspace, 0x0E}, {127, 0x0E},  {keys::kTab, 0xA5},
    {keys::kEnter, 0x1C},   {'\n', 0x1C},
    {keys::kSpace, 0},  // the BIOS gives Alt+Space as a plain space
};
// clang-format on

}  // namespace

int biosCodeForAlt(char32_t character) {
  static constexpr char kLetterRows[] = "qwertyuiop\0\0\0\0asdfghjkl\0\0\0\0\0zxcvbnm";
  if (character >= 'A' && character <= 'Z') character += 'a' - 'A';
  if (character >= 'a' && character <= 'z') {
    for (int i = 0; i < static_cast<int>(sizeof kLetterRows) - 1; ++i)
      if (kLetterRows[i] == static_cast<char>(character)) return keys::extended(0x10 + i);
  }
  if (character >= '1' && character <= '9') return keys::extended(0x78 + static_cast<int>(character - '1'));
  if (character == '0') return keys::extended(0x81);
  for (const AltKey& key : kAltKeys)
    if (key.character == character) return key.scan ? keys::extended(key.scan) : static_cast<int>(character);
  return 0;
}

}  // namespace tvx::terminal
