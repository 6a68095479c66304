// Fuzz target for SCROLL: any menu (bar or marking list, short or long,
// with separators, hot letters and descriptions) in any window that fits,
// driven by any keys and mouse events. Checks that the run ends with an
// item of the list chosen, that marks come back one per item, that nothing
// outside the window and the message line was written, and that removing
// the window and closing the message line puts the screen back cell for
// cell.
#include <algorithm>

#include "kit/windows/window_kit.h"
#include "tests/fuzz/fuzz_input.h"

using namespace tvx;
using namespace tvx::fuzzing;

namespace {

constexpr int kMenuWindow = 3;

bool insideRectangle(int index, int top, int left, int width, int height) {
  const int row = index / TextScreen::kColumns + 1, column = index % TextScreen::kColumns + 1;
  return row >= top && row < top + height && column >= left && column < left + width;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  FuzzInput in(data, size);
  testing::TestMachine machine;
  if (in.flag()) machine.removeMouse();
  paintPattern(machine.screen(), in.byte());
  const TextScreen original = machine.screen();

  WindowKit kit(machine);
  kit.INITWIND(0, 0, 8, 0, 0);

  // The message line somewhere on the screen, or none.
  const bool message = in.flag();
  const int messageRow = in.number(1, 25), messageColumn = in.number(1, 80);
  const int messageWidth = in.number(1, 81 - messageColumn);
  if (message) kit.OPENMSG(messageRow, messageColumn, messageWidth, in.byte());

  int row = in.number(1, 25), column = in.number(1, 80);
  const int width = in.number(3, 80), height = in.number(3, 25);
  const int frameStyle = in.number(0, 199);
  kit.MAKEWIND(kMenuWindow, in.text(20), row, column, width, height, in.byte(), frameStyle);
  if (kit.FREEWIND(kMenuWindow)) return 0;  // it does not fit: nothing to fuzz
  const WindowKit::WindowRecord record = kit.WINDTAB(kMenuWindow);

  const int count = in.number(0, 60);
  std::vector<std::string> items, descriptions;
  for (int i = 0; i < count; ++i) {
    const int shape = in.byte() % 4;
    items.push_back(shape == 0 ? std::string("-") : in.text(shape == 1 ? 90 : 12));
  }
  const int describedItems = in.number(0, count);
  for (int i = 0; i < describedItems; ++i) descriptions.push_back(in.text(90));
  const bool marking = in.flag();
  std::string mode = marking ? (in.flag() ? "M" : "m") : "A";
  int selection = in.number(-2, count + 2);
  const int hotColour = in.flag() ? 0 : in.byte();
  int exitKey = -1;
  scriptKeys(machine, in, 4000);

  const TextScreen before = machine.screen();
  const bool roomForItems = kit.currentWindow().height >= 3;
  bool ended = true;
  try {
    kit.SCROLL(items, descriptions, "", count, mode, selection, exitKey, hotColour);
  } catch (const testing::ScriptExhausted&) {
    ended = false;
  }

  // Only the window (with its shadow) and the message line may have changed.
  const TextScreen& after = machine.screen();
  for (size_t i = 0; i < after.cells().size(); ++i) {
    if (after.cells()[i] == before.cells()[i]) continue;
    const int index = static_cast<int>(i);
    const bool inWindow = insideRectangle(index, record.top, record.left, record.width, record.height);
    const bool inMessage = message && insideRectangle(index, messageRow, messageColumn, messageWidth, 1);
    if (!inWindow && !inMessage) {
      std::fprintf(stderr, "row %d column %d changed; window %d,%d %dx%d, frame %d; message %d,%d width %d\n",
                   index / 80 + 1, index % 80 + 1, record.top, record.left, record.width, record.height,
                   frameStyle, messageRow, messageColumn, messageWidth);
      finding("SCROLL wrote outside its window and the message line");
    }
  }

  if (ended) {
    require(exitKey == keys::kEnter || exitKey == keys::kEscape, "SCROLL ended with an unknown key");
    if (count >= 1 && roomForItems) {
      require(selection >= 1 && selection <= count, "SCROLL chose an item outside the list");
    } else {
      require(selection == 0 && exitKey == keys::kEscape,
              "an empty list (or one with no room) chose something");
    }
    if (marking && exitKey == keys::kEnter) {
      require(mode.empty() || static_cast<int>(mode.size()) == count, "the marks are not one per item");
      for (char mark : mode)
        require(mark == ' ' || mark == static_cast<char>(WindowKit::kMarkCharacter),
                "a mark is neither set nor clear");
      int position = 1, found = 0;
      while (WindowKit::NEXTMARK(mode, position) != 0) ++found;
      require(found ==
                  static_cast<int>(std::count(mode.begin(), mode.end(), char(WindowKit::kMarkCharacter))),
              "NEXTMARK missed a mark");
    }
  }

  kit.REMWIND(kMenuWindow, 1);
  if (message) kit.CLOSEMSG(1);
  const int diff = firstDifference(machine.screen(), original);
  if (diff >= 0) {
    std::fprintf(stderr, "cell %d (row %d column %d) not put back\n", diff, diff / 80 + 1, diff % 80 + 1);
    finding("removing the menu window did not put the screen back");
  }
  return 0;
}
