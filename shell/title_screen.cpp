#include "shell/title_screen.h"

#include <array>
#include <string>

#include "kit/windows/colours.h"
#include "torvenix/version.h"

namespace tvx {
namespace {

constexpr int kFrameWindow = 1;
constexpr int kPanelWindow = 3;
constexpr char kSubtitle[] = "(WITH CUSTOM BORDER EDITOR AND MAILING LIST)";
constexpr char kVersionLabel[] = "V E R S I O N  ";
constexpr char kPressAnyKey[] = "Press any key to continue";

// The product name in block letters: each letter seven cells wide and seven
// rows high, one blank between letters, written from column 8 (up to 70).
// '#' is a full block, '^' an upper half, '_' a lower half, ']' a right half.
using Glyph = std::array<const char*, 7>;
constexpr std::array<Glyph, 8> kLetters = {{
    {"#######", "  ###  ", "  ###  ", "  ###  ", "  ###  ", "  ###  ", "  ###  "},  // T
    {" _###_ ", "##   ##", "##   ##", "##   ##", "##   ##", "##   ##", " ^###^ "},  // O
    {"######_", "##   ##", "##   ##", "######^", "##  ## ", "##   ##", "##   ##"},  // R
    {"##   ##", "##   ##", "##   ##", " ## ## ", " ## ## ", "  ###  ", "  ]#   "},  // V
    {"#######", "##     ", "##     ", "#####  ", "##     ", "##     ", "#######"},  // E
    {"##   ##", "###  ##", "#### ##", "## ####", "##  ###", "##   ##", "##   ##"},  // N
    {" ##### ", "  ###  ", "  ###  ", "  ###  ", "  ###  ", "  ###  ", " ##### "},  // I
    {"##   ##", " ## ## ", "  ###  ", "  ###  ", "  ###  ", " ## ## ", "##   ##"},  // X
}};

std::string blockRow(int row) {
  std::string text;
  for (size_t letter = 0; letter < kLetters.size(); ++letter) {
    if (letter > 0) text.push_back(' ');
    for (const char* p = kLetters[letter][row]; *p; ++p) {
      switch (*p) {
        case '#': text.push_back(static_cast<char>(219)); break;
        case '^': text.push_back(static_cast<char>(223)); break;
        case '_': text.push_back(static_cast<char>(220)); break;
        case ']': text.push_back(static_cast<char>(222)); break;
        default: text.push_back(' '); break;
      }
    }
  }
  return text;
}

}  // namespace

// For the tests: the seven rows of the block letters.
std::string titleBlockRow(int row) { return blockRow(row); }

namespace {

void waitForAnyKey(Machine& machine) {
  // The keyboard itself is asked, not GETKEY: a mouse click does not end the
  // title, and the key is thrown away.
  readKeyboard(machine);
  machine.flushKeyboard();
}

}  // namespace

void showTitleScreen(WindowKit& kit) {
  int row = 1;
  int column = 1;
  kit.MAKEWIND(kFrameWindow, "", row, column, 80, 25, attribute(Colour::kBlack, Colour::kLightGrey),
               Frame::kDouble);
  row = 4;
  column = 3;
  kit.MAKEWIND(kPanelWindow, "", row, column, 74, 14, attribute(Colour::kYellow, Colour::kBlue),
               Frame::kBlank + Frame::kShadowed);

  const std::string shade74(74, static_cast<char>(176));
  const std::string shade1(1, static_cast<char>(176));
  kit.FASTPRT(shade74, 4, 3, Colour::kWhite, Colour::kBlue);
  for (int r = 5; r <= 16; ++r) {
    kit.FASTPRT(shade1 + shade1, r, 3, Colour::kWhite, Colour::kBlue);
    kit.FASTPRT(shade1 + shade1, r, 75, Colour::kWhite, Colour::kBlue);
  }
  kit.FASTPRT(shade74, 17, 3, Colour::kWhite, Colour::kBlue);

  for (int i = 0; i < 7; ++i) kit.FASTPRT(blockRow(i), 6 + i, 8, Colour::kYellow, Colour::kBlue);

  kit.FASTPRT(kSubtitle, 13, 19, Colour::kYellow, Colour::kBlue);
  kit.FASTPRT(std::string(kVersionLabel) + kVersion, 15, 30, Colour::kYellow, Colour::kBlue);
  kit.FASTPRT(kPressAnyKey, 24, 50, Colour::kRed, Colour::kLightGrey);

  waitForAnyKey(kit.machine());

  // An empty text only sets the colours of the screen text output.
  kit.FASTPRT("", 24, 1, Colour::kLightGrey, Colour::kBlue);
  kit.REMWIND(kPanelWindow, 1);
  kit.REMWIND(kFrameWindow, 1);
}

}  // namespace tvx
