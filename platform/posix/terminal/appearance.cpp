#include "platform/posix/terminal/appearance.h"

#include <cstring>

namespace tvx::terminal {

const Rgb kVgaPalette[16] = {
    {0x00, 0x00, 0x00}, {0x00, 0x00, 0xAA}, {0x00, 0xAA, 0x00}, {0x00, 0xAA, 0xAA},
    {0xAA, 0x00, 0x00}, {0xAA, 0x00, 0xAA}, {0xAA, 0x55, 0x00}, {0xAA, 0xAA, 0xAA},
    {0x55, 0x55, 0x55}, {0x55, 0x55, 0xFF}, {0x55, 0xFF, 0x55}, {0x55, 0xFF, 0xFF},
    {0xFF, 0x55, 0x55}, {0xFF, 0x55, 0xFF}, {0xFF, 0xFF, 0x55}, {0xFF, 0xFF, 0xFF},
};

namespace {

// PC colour order is blue-green-red in bits 0-2; ANSI order is red-green-blue.
constexpr int kAnsiForPc[8] = {0, 4, 2, 6, 1, 5, 3, 7};

}  // namespace

ColourMode chooseColourMode(bool hasColours, bool canChangeColours, int colours, int colourPairs) {
  // Pairs count as much as colours: 256 colours with only 64 pairs still end in kAnsi8, because 16
  // x 8 + 1 = 129 pairs are needed for more.
  if (!hasColours || colours < 8 || colourPairs < 8) return ColourMode::kMonochrome;
  // Sixteen foregrounds on eight backgrounds, plus the terminal's pair 0.
  if (canChangeColours && colours >= 16 && colourPairs >= 129) return ColourMode::kVgaRedefined;
  if (colours >= 16 && colourPairs >= 129) return ColourMode::kAnsi16;
  return ColourMode::kAnsi8;
}

int terminalColour(ColourMode mode, int pcColour) {
  // Keeps the table index within 0-7 whatever number comes in.
  pcColour &= 15;
  switch (mode) {
    case ColourMode::kVgaRedefined:
    // The bright bit keeps its place: PC 9 becomes 4 + 8 = 12, while kAnsi8 gives 4.
    case ColourMode::kAnsi16: return kAnsiForPc[pcColour & 7] + (pcColour & 8);
    case ColourMode::kAnsi8: return kAnsiForPc[pcColour & 7];
    case ColourMode::kMonochrome: return pcColour < 8 ? 0 : 7;
  }
  return 0;
}

CursorLook cursorLook(const Cursor& cursor) {
  if (cursor.hidden || (cursor.startLine & 0x20) || !TextScreen::inside(cursor.row, cursor.column))
    return CursorLook::kHidden;
  int start = cursor.startLine & 0x1F;
  int end = cursor.endLine & 0x1F;
  if (start > end) return CursorLook::kHidden;
  return end - start + 1 >= 4 ? CursorLook::kBlock : CursorLook::kUnderline;
}

// clang-format off
char lineDrawingStandIn(uint8_t code) {
  // 176-223: shades, single and double box lines (double ones drawn single), blocks.
  static constexpr char kBoxes[] =
      "aah" "xuuuk" "kuxkjjjk"   // 176-191: ░▒▓ │┤╡╢╖ ╕╣║╗╝╜╛┐
      "mvwtqnt" "tmlvwtqnv"      // 192-207: └┴┬├─┼╞ ╟╚╔╩╦╠═╬╧
      "vwwmmllnnjl"              // 208-218: ╨╤╥╙╘╒╓╫╪┘┌
      "00000";                   // 219-223: █▄▌▐▀
  // One letter for each code 176-223; a missing one would shift all that follow. Code 196 reads
  // index 20, 'q'.
  static_assert(sizeof kBoxes - 1 == 48);
  if (code >= 176 && code <= 223) return kBoxes[code - 176];
  switch (code) {
    case 4: return '`';     // ♦
    case 7: case 249: case 250: return '~';  // bullets
    case 16: case 26: return '+';  // ► →
    case 17: case 27: return ',';  // ◄ ←
    case 24: case 30: return '-';  // ↑ ▲
    case 25: case 31: return '.';  // ↓ ▼
    case 156: return '}';   // £
    case 227: return '{';   // π
    case 241: return 'g';   // ±
    case 242: return 'z';   // ≥
    case 243: return 'y';   // ≤
    case 248: return 'f';   // °
    case 254: return '0';   // ■
    default: return 0;
  }
}
// clang-format on

char asciiStandIn(uint8_t code) {
  static constexpr char kLow[] = " oo*****o0o**&&*><|!PS_|^v><L-^v";  // 0-31
  static constexpr char kHigh[] =
      "CueaaaaceeeiiiAA" "EaAooouuyOUcLYPf"   // 128-159
      "aiounNao?--24!<>" "###|++++++|+++++"   // 160-191
      "++++-++++++++=++" "+++++++++++#####"   // 192-223
      "aBGpSsutFOOd8fen" "=+><()/~o..vn2# ";  // 224-255
  static_assert(sizeof kLow - 1 == 32 && sizeof kHigh - 1 == 128);
  if (code < 32) return kLow[code];
  // Code 127 lies in neither table; without this line it would index kHigh at -1.
  if (code == 127) return '^';
  if (code < 127) return static_cast<char>(code);
  return kHigh[code - 128];
}

}  // namespace tvx::terminal
