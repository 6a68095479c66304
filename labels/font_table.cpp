#include "labels/font_table.h"

#include "printer/escp.h"

namespace tvx {
namespace {

constexpr char ESC = 27;

}  // namespace

const std::vector<FontCommand>& fontTable() {
  static const std::vector<FontCommand> table = {
      {"RESET", escp::kFontReset},
      {"10 char/inch", escp::kPica},
      {"12 char/inch", escp::kElite},
      {"15 char/inch", std::string{ESC, 'g'}},         // ESC g: 15 cpi
      {"Condensed", escp::kCondensedOn},
      {"LQ", std::string{ESC, 'x', '1'}},              // ESC x 1: letter quality
      {"Bold", escp::kEmphasizedOn},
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
