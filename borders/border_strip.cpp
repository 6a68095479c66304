#include "borders/border_strip.h"

#include <string>
#include <vector>

#include "borders/border_catalogue.h"
#include "printer/escp.h"

namespace tvx {
namespace {

// ESC L n1 n2: an 8-dot double-density (120 dpi) bit image of 175 columns.
const std::string kBitImageHeader = printerBytes({27, 76, kStripColumns % 256, kStripColumns / 256});
// Two elite spaces (1/6 inch) between and after the strips, leaving the
// printer at 10 pitch.
const std::string kStripSpacer = escp::kElite + "  " + escp::kPica;
using escp::kLineEnd;

const std::string kLetterQualityOn = printerBytes({27, 120, 49});        // ESC x 1
const std::string kDefineCharacters = printerBytes({27, 38, 0});         // ESC & 0
const std::string kCharacterSpacing = printerBytes({0, kDownloadedColumns, 0});  // a0 a1 a2
const std::string kUserCharactersOn = printerBytes({27, 112, 49,   // ESC p 1: proportional
                                                    27, 87, 49,    // ESC W 1: double width
                                                    27, 37, 49});  // ESC % 1: user-defined set
const std::string kUserSetOn = printerBytes({27, 37, 49});               // ESC % 1
const std::string kBuiltInSet = printerBytes({27, 37, 48});              // ESC % 0
const std::string kUserCharactersOff = printerBytes({27, 112, 48,   // ESC p 0
                                                     27, 87, 48,    // ESC W 0
                                                     27, 37, 48});  // ESC % 0

constexpr int kCharactersPerStrip = 7;

void printBitImageStrips(PrinterChannel& printer, const BorderState& borders, int edge, int across,
                         int borderNumber) {
  const std::vector<uint8_t> pattern = bitImageStrip(borderNumber, edge, borders);
  std::string image = kBitImageHeader;
  image.append(pattern.begin(), pattern.end());
  const int strips = across == 1 ? 1 : 2;
  for (int strip = 0; strip < strips; ++strip) {
    // Pattern bytes 10 and 13 are dots, not line ends: each image goes out
    // on the raw channel, opened for this strip alone.
    printer.sendRaw(image);
    if (across == 1) break;
    printer.send(kStripSpacer);
  }
  printer.send(kLineEnd);
}

void printDownloadedStrips(PrinterChannel& printer, int across, const BorderEntry& border) {
  const std::vector<uint8_t> table = downloadedCharacterTable(border.number);
  const std::string code(1, static_cast<char>(border.character));
  const std::string run(kCharactersPerStrip, static_cast<char>(border.character));

  // The character is defined anew for every strip: another program, or the
  // printer's own reset, may have replaced it since the last one.
  std::string out = kLetterQualityOn + kDefineCharacters + code + code + kCharacterSpacing;
  out.append(table.begin(), table.end());
  out += kUserCharactersOn + run + kBuiltInSet;
  if (across != 1) out += " " + kUserSetOn + run;
  out += kLineEnd;
  out += kUserCharactersOff;
  printer.send(out);
}

}  // namespace

void PrintBorderStrip(PrinterChannel& printer, const BorderState& borders, int startColumn, int edge,
                      int across, int borderNumber) {
  const BorderEntry* border = findBorder(borderNumber);
  if (border == nullptr) return;
  if (startColumn > 0) printer.send(std::string(static_cast<size_t>(startColumn), ' '));
  if (border->kind == StripKind::kBitImage) printBitImageStrips(printer, borders, edge, across, borderNumber);
  else printDownloadedStrips(printer, across, *border);
}

}  // namespace tvx
