#include "labels/font_menu.h"

#include <string>
#include <vector>

#include "labels/font_list.h"
#include "labels/font_menu_texts.h"
#include "labels/font_table.h"

namespace tvx {
namespace {

namespace texts = font_menu_texts;

void warnTooManySelections(WindowKit& kit) {
  makeWindow(kit, texts::kTooManyWindow);
  drawTexts(kit, texts::kTooManyTexts);
  kit.GETKEY();
  kit.REMWIND(texts::kTooManyWindow.number, 1);
}

// Blanks every mark after item `lastKept`, so that the choice is exactly what
// the font list shows.
void dropMarksAfter(std::string& marks, int lastKept) {
  for (size_t i = static_cast<size_t>(lastKept); i < marks.size(); ++i) marks[i] = ' ';
}

// The next marked item of the font table from visit.MarkPos, or 0.
int nextMarkedFont(RegularLabelsVisit& visit) {
  if (visit.MarkPos > static_cast<int>(visit.FontMarks.size())) return 0;
  int item = WindowKit::NEXTMARK(visit.FontMarks, visit.MarkPos);
  if (item < 1 || item > static_cast<int>(fontTable().size())) return 0;
  return item;
}

// Lists the marked fonts in window 7, up to six of them.
void listMarkedFonts(WindowKit& kit, RegularLabelsVisit& visit, const std::vector<std::string>& items) {
  std::vector<std::string> listed;
  int lastListed = 0;
  visit.MarkPos = 1;
  for (int item = nextMarkedFont(visit); item != 0; item = nextMarkedFont(visit)) {
    if (static_cast<int>(listed.size()) == kFontListLines) {
      warnTooManySelections(kit);
      dropMarksAfter(visit.FontMarks, lastListed);
      break;
    }
    if (listed.empty()) openFontList(kit);
    listed.push_back(items[item - 1]);
    lastListed = item;
    writeFontListLine(kit, static_cast<int>(listed.size()), listed.back());
  }
  // With no mark found (Esc leaves "M") the list keeps showing what it showed.
  if (!listed.empty()) visit.fontList = listed;
}

}  // namespace

void runFontMenu(WindowKit& kit, RegularLabelsVisit& visit) {
  const std::vector<std::string> items = fontMenuTexts();
  drawHelpBox(kit, texts::kHelpWindow, texts::kHelpLines, texts::kHelpKeys);
  makeWindow(kit, texts::kMenuWindow, texts::kMenuTitle);
  drawText(kit, texts::kMenuHeading);

  // Every run starts with nothing marked; the mode comes back as the mark
  // string, "" when nothing was marked, or still "M" after Esc.
  std::string mode = "M";
  int selection = 0;
  int exitKey = 0;
  kit.SCROLL(items, {}, "", static_cast<int>(items.size()), mode, selection, exitKey, 0);
  visit.FontMarks = mode;

  if (!visit.FontMarks.empty()) listMarkedFonts(kit, visit, items);

  kit.REMWIND(texts::kMenuWindow.number, 1);
  kit.REMWIND(texts::kHelpWindow.number, 1);
}

}  // namespace tvx
