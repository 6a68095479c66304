#include "labels/font_menu.h"

#include <string>
#include <vector>

#include "labels/font_list.h"
#include "labels/font_table.h"

namespace tvx {
namespace {

constexpr int kHelpWindow = 8;
constexpr int kMenuWindow = 9;
constexpr int kTooManyWindow = 16;

// The help box under the menu. The arrows (25, 24) and the Enter symbol
// (17, 196, 217) are PC characters; the keys are written again in red so
// that they stand out.
const std::vector<std::string>& helpLines() {
  static const std::vector<std::string> lines = {
      "Use \x19\x18 to select.    Plus(+) to mark",
      "and minus(-) to un-mark selection.",
      "Use \x11\xC4\xD9 to enter selections.",
      "ESC to exit with no selections.",
      "CAUTION! Some combinations are not",
      "compatible.  Consult manual.",
  };
  return lines;
}

struct Highlight {
  const char* text;
  int row;
  int column;
};

const std::vector<Highlight>& helpHighlights() {
  static const std::vector<Highlight> highlights = {
      {"\x19\x18", 18, 32}, {"+", 18, 54},   {"-", 19, 39},
      {"\x11\xC4\xD9", 20, 36}, {"ESC", 21, 30}, {"CAUTION!", 22, 29},
  };
  return highlights;
}

constexpr char kMenuTitle[] = "  FONT MENU";
constexpr char kMenuHeading[] = "FONT MENU";
constexpr char kTooManySelections[] = "Too many selections";
constexpr char kPressAnyKey[] = "Press any key to continue";

void showHelp(WindowKit& kit) {
  int row = 17;
  int column = 25;
  kit.MAKEWIND(kHelpWindow, "", row, column, 42, 8, 112, 1);
  int line = 1;
  for (const std::string& text : helpLines()) {
    int textRow = line++;
    kit.PRTWIND(text, textRow, 100);
  }
  for (const Highlight& highlight : helpHighlights())
    kit.FASTPRT(highlight.text, highlight.row, highlight.column, 4, 7);
}

void warnTooManySelections(WindowKit& kit) {
  int row = 11;
  int column = 25;
  kit.MAKEWIND(kTooManyWindow, "", row, column, 30, 4, 15, 2);
  kit.FASTPRT(kTooManySelections, 12, 30, 30, 0);  // foreground 30: blinking yellow
  kit.FASTPRT(kPressAnyKey, 13, 27, 14, 0);
  kit.GETKEY();
  kit.REMWIND(kTooManyWindow, 1);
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
void listMarkedFonts(WindowKit& kit, RegularLabelsVisit& visit,
                     const std::vector<std::string>& texts) {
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
    listed.push_back(texts[item - 1]);
    lastListed = item;
    writeFontListLine(kit, static_cast<int>(listed.size()), listed.back());
  }
  // With no mark found (Esc leaves "M") the list keeps showing what it showed.
  if (!listed.empty()) visit.fontList = listed;
}

}  // namespace

void runFontMenu(WindowKit& kit, RegularLabelsVisit& visit) {
  const std::vector<std::string> texts = fontMenuTexts();
  showHelp(kit);

  int row = 5;
  int column = 6;
  kit.MAKEWIND(kMenuWindow, kMenuTitle, row, column, 16, 16, 79, 111);
  kit.FASTPRT(kMenuHeading, 6, 9, 14, 4);

  // Every run starts with nothing marked; the mode comes back as the mark
  // string, "" when nothing was marked, or still "M" after Esc.
  std::string mode = "M";
  int selection = 0;
  int exitKey = 0;
  kit.SCROLL(texts, {}, "", static_cast<int>(texts.size()), mode, selection, exitKey, 0);
  visit.FontMarks = mode;

  if (!visit.FontMarks.empty()) listMarkedFonts(kit, visit, texts);

  kit.REMWIND(kMenuWindow, 1);
  kit.REMWIND(kHelpWindow, 1);
}

void SendFonts(PrinterChannel& printer, RegularLabelsVisit& visit) {
  // Each job walks the whole choice from the first item.
  visit.MarkPos = 1;
  std::string bytes;
  for (int item = nextMarkedFont(visit); item != 0; item = nextMarkedFont(visit))
    bytes += fontTable()[item - 1].bytes;
  if (!bytes.empty()) printer.send(bytes);
}

}  // namespace tvx
