#include "labels/label_panel.h"

#include <string>
#include <vector>

#include "labels/font_list.h"
#include "labels/label_texts.h"

namespace tvx {
namespace {

constexpr char kOneInchHeading[] = "[ One inch Label ]";
constexpr char kHalfInchHeading[] = "[ One and one-half inch Label ]";
constexpr char kEnterName[] = "Enter name";
constexpr char kAndAddress[] = "and address";
constexpr char kInformation[] = "information";
constexpr char kFontsCaption[] = "FONTS:";
constexpr char kDefaultFont[] = "Default Font";

}  // namespace

void defineLabelScreen(InputKit& input, LabelSize size) {
  const bool oneInch = size == LabelSize::ENTRYONE;
  defineScreen(input, oneInch ? kOneInchScreen : kHalfInchScreen,
               oneInch ? oneInchFieldRows() : halfInchFieldRows(), kScreenExitString,
               kActiveFieldColour);
}

void buildPanel(WindowKit& kit, InputKit& input, PrinterChannel& printer,
                RegularLabelsVisit& visit, LabelSize size) {
  printer.PRNRESET();
  const bool oneInch = size == LabelSize::ENTRYONE;
  if (!oneInch) defineLabelScreen(input, size);

  int row = 5;
  int column = 29;
  kit.MAKEWIND(kPanelWindow, "", row, column, 47, 12, 28, 11);
  if (oneInch)
    kit.FASTPRT(kOneInchHeading, 5, 43, 14, 1);
  else
    kit.FASTPRT(kHalfInchHeading, 5, 37, 14, 1);

  kit.FASTPRT(kEnterName, 6, 33, 11, 1);
  kit.FASTPRT(kAndAddress, 7, 32, 11, 1);
  kit.FASTPRT(kInformation, 8, 32, 11, 1);
  kit.FASTPRT(kFontsCaption, 9, 34, 12, 1);
  kit.FASTPRT(kDefaultFont, 10, 31, 15, 1);

  row = 6;
  column = 44;
  kit.MAKEWIND(kFieldAreaWindow, "", row, column, 30, oneInch ? 5 : 8, 112, 0);

  if (!visit.fontList.empty()) showFontList(kit, visit.fontList);
  visit.LabelKind = size;
}

void removePanel(WindowKit& kit) {
  kit.REMWIND(kFontListWindow, 1);
  kit.REMWIND(kFieldAreaWindow, 1);
  kit.REMWIND(kPanelWindow, 1);
}

}  // namespace tvx
