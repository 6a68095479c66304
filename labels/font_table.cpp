#include "labels/font_table.h"

namespace tvx {
namespace {

constexpr char ESC = 27;

}  // namespace

const std::vector<FontCommand>& fontTable() {
  static const std::vector<FontCommand> table = {
      // Plain text again: 10 cpi, cancel condensed, emphasized, italic,
      // typeface Roman, cancel proportional, double width, double height,
      // underline. Letter quality is left as it is.
      {"RESET", std::string{ESC, 'P', 18, ESC, 'F', ESC, '5', ESC, 'k', '0', ESC, 'p', '0',
                            ESC, 'W', '0', ESC, 'w', '0', ESC, '-', '0'}},
      {"10 char/inch", std::string{ESC, 'P'}},         // ESC P: pica
      {"12 char/inch", std::string{ESC, 'M'}},         // ESC M: elite
      {"15 char/inch", std::string{ESC, 'g'}},         // ESC g: 15 cpi
      {"Condensed", std::string{15}},                  // SI: condensed
      {"LQ", std::string{ESC, 'x', '1'}},              // ESC x 1: letter quality
      {"Bold", std::string{ESC, 'E'}},                 // ESC E: emphasized
      {"Italic", std::string{ESC, '4'}},               // ESC 4: italic
      {"Proportional", std::string{ESC, 'p', '1'}},    // ESC p 1: proportional spacing
      {"Double Wide", std::string{ESC, 'W', '1'}},     // ESC W 1: double width
      {"Double High", std::string{ESC, 'w', '1'}},     // ESC w 1: double height
      {"Underline", std::string{ESC, '-', '1'}},       // ESC - 1: underlining
  };
  return table;
}

std::vector<std::string> fontMenuTexts() {
  std::vector<std::string> texts;
  for (const FontCommand& command : fontTable()) texts.emplace_back(command.menuText);
  return texts;
}

}  // namespace tvx
