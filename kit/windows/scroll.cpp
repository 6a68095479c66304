// SCROLL: the bar menus and marking lists, shown one item per row inside
// the current window, with hot letters, a selection bar and the item's
// description in the message line. NEXTMARK walks a returned mark string.
#include <algorithm>
#include <optional>

#include "kit/windows/text_case.h"
#include "kit/windows/window_kit.h"
#include "platform/key_codes.h"

namespace tvx {

namespace {

constexpr char kMarked = static_cast<char>(WindowKit::kMarkCharacter);
constexpr char kUnmarked = ' ';
const std::string kSeparatorItem = "-";
constexpr int kTabShift = 14;  // columns a TAB shifts long items sideways

}  // namespace

// One run of SCROLL: the lists, colours and bar position of this call.
// Items count from 1; the item on row r is top + r - 1 with top = current - row + 1.
struct WindowKit::Menu {
  Menu(WindowKit& kit, const std::vector<std::string>& items, const std::vector<std::string>& descriptions,
       int count, bool marking, int hotColour)
      : kit(kit), items(items), descriptions(descriptions), count(count), marking(marking) {
    const CurrentWindow& window = kit.currentWindow();
    visibleRows = std::max(1, window.height - 2);
    textWidth = std::max(0, window.width - 4);
    const int colour = window.colour & 0x7F;
    itemColour = colour;
    barColour = (colour % 8) * 16 + (colour / 16) % 8;  // foreground and background swapped
    showHot = hotColour != 0;
    hotItemColour = (itemColour & 0xF0) | (hotColour % 16);
    hotBarColour = (barColour & 0xF0) | (hotColour % 16);
    marks.assign(count, kUnmarked);
    fits = count <= visibleRows;
    size_t longest = 0;
    for (int i = 1; i <= count; ++i) {
      const std::string& item = items[i - 1];
      longest = std::max(longest, item.size());
      hotLetters.push_back(separator(i) || item.empty() ? 0 : asciiUpper(item.front()));
    }
    // Long items may be shifted sideways only when no hot letter is coloured.
    if (!showHot && static_cast<int>(longest) > textWidth)
      maxOffset = static_cast<int>(longest) - textWidth + 1;
  }

  // A "-" is a line only in a list that fits and only between two items.
  bool separator(int item) const {
    return fits && item > 1 && item < count && items[item - 1] == kSeparatorItem;
  }
  int top() const { return current - row + 1; }

  void drawRow(int item, int onRow, bool bar) {
    if (separator(item)) {
      kit.LINEWIND(onRow, 1);
      return;
    }
    const std::string& text = items[item - 1];
    std::string piece = offset <= static_cast<int>(text.size()) ? text.substr(offset - 1) : "";
    piece.resize(textWidth, ' ');
    const std::string composed = std::string(1, marks[item - 1]) + piece + " ";
    kit.writeInWindow(onRow, 1, composed, bar ? barColour : itemColour, showHot ? 2 : 0,
                      bar ? hotBarColour : hotItemColour);
  }

  void drawPage(int firstItem) {
    for (int r = 1; r <= visibleRows && firstItem + r - 1 <= count; ++r) drawRow(firstItem + r - 1, r, false);
  }

  void showBar() {
    drawRow(current, row, true);
    // The item's first character, after its mark: where a screen reader reads.
    kit.focusInWindow(row, 2);
    const size_t index = static_cast<size_t>(current - 1);
    kit.PRTMSG(index < descriptions.size() ? descriptions[index] : std::string());
  }

  void moveBy(int delta) {
    drawRow(current, row, false);
    const int target = std::clamp(current + delta, 1, count);
    const int newRow = row + (target - current);
    current = target;
    if (newRow < 1) {
      drawPage(current);
      row = 1;
    } else if (newRow > visibleRows) {
      const int first = std::max(1, current - visibleRows + 1);
      drawPage(first);
      row = current - first + 1;
    } else {
      row = newRow;
    }
    const int step = delta > 0 ? 1 : -1;
    while (separator(current)) {
      current += step;
      row += step;
    }
    showBar();
  }

  // Returns false when the offset cannot change.
  bool shiftBy(int change) {
    const int shifted = std::clamp(offset + change, 1, maxOffset);
    if (shifted == offset) return false;
    offset = shifted;
    drawPage(top());
    showBar();
    return true;
  }

  bool goHome() {
    bool changed = false;
    if (offset != 1) {
      offset = 1;
      drawPage(top());
      changed = true;
    }
    if (current != 1) {
      moveBy(1 - current);
      return true;
    }
    if (changed) showBar();
    return changed;
  }

  void markCurrent(char mark) {
    marks[current - 1] = mark;
    if (current < count) moveBy(1);
    else showBar();
  }

  void toggleAll() {
    bool allMarked = true;
    for (int i = 1; i <= count; ++i)
      if (!separator(i) && marks[i - 1] != kMarked) allMarked = false;
    for (int i = 1; i <= count; ++i)
      if (!separator(i)) marks[i - 1] = allMarked ? kUnmarked : kMarked;
    const int first = top();
    for (int r = 1; r <= visibleRows && first + r - 1 <= count; ++r) {
      const int item = first + r - 1;
      if (separator(item)) continue;
      kit.writeInWindow(r, 1, std::string(1, marks[item - 1]), item == current ? barColour : itemColour);
    }
  }

  // The item whose hot letter is the key, searched from `start` to the end
  // and then from item 1; 0 when none.
  int findHot(char key, int start) const {
    for (int i = start; i <= count; ++i)
      if (hotLetters[i - 1] == key) return i;
    for (int i = 1; i < std::min(start, count + 1); ++i)
      if (hotLetters[i - 1] == key) return i;
    return 0;
  }

  // Puts the bar on `selection` (item 1 when out of range), the page
  // around it, and past a separator.
  void open(int selection) {
    current = selection >= 1 && selection <= count ? selection : 1;
    if (fits) {
      drawPage(1);
      row = current;
    } else {
      const int first = std::max(1, current - visibleRows + 1);
      drawPage(first);
      row = current - first + 1;
    }
    while (separator(current)) {
      ++current;
      ++row;
    }
    showBar();
  }

  // What one key did: nothing (the caller beeps), something, or it ended the
  // run by choosing (Enter, a hot letter of a bar menu) or by leaving (ESC).
  enum class Outcome { kNothing, kActed, kChosen, kLeft };

  Outcome take(int key, bool fromMouse) {
    if (const std::optional<int> delta = barMove(key, fromMouse)) return moved(*delta);
    if (key == keys::kHome) return acted(goHome());
    if (const int change = sidewaysShift(key)) return acted(shiftBy(change));
    if (key == keys::kEscape) return Outcome::kLeft;
    if (key == keys::kEnter) return Outcome::kChosen;
    if (marking && markingKey(key)) return Outcome::kActed;
    if (key >= 1 && key <= 255) return hotLetter(static_cast<char>(key));
    return Outcome::kNothing;
  }

  // The items a moving key takes the bar (0: it cannot move); none for any
  // other key. A mouse moving past either end does not wrap.
  std::optional<int> barMove(int key, bool fromMouse) const {
    const bool wraps = !fromMouse && fits;
    switch (key) {
      case keys::kDown:
        if (current < count) return 1;
        return wraps ? 1 - count : 0;  // to the first item
      case keys::kUp:
        if (current > 1) return -1;
        return wraps ? count - 1 : 0;  // to the last item
      case keys::kPageDown: return current < count ? 2 * visibleRows - row : 0;
      case keys::kPageUp: return current > 1 ? -(visibleRows + row - 1) : 0;
      case keys::kEnd: return count - current;
      default: return std::nullopt;
    }
  }

  // The columns a sideways key shifts long items; 0 for any other key.
  static int sidewaysShift(int key) {
    switch (key) {
      case keys::kRight: return 1;
      case keys::kLeft: return -1;
      case keys::kTab: return kTabShift;
      case keys::kShiftTab: return -kTabShift;
      default: return 0;
    }
  }

  // The keys of a marking list: mark, unmark, all or none.
  bool markingKey(int key) {
    if (key == '+' || key == keys::kInsert) {
      markCurrent(kMarked);
    } else if (key == '-' || key == keys::kDelete) {
      markCurrent(kUnmarked);
    } else if (key == keys::kSpace || key == kMarkCharacter) {
      toggleAll();
    } else {
      return false;
    }
    return true;
  }

  // A hot letter chooses its item at once in a bar menu; in a marking list
  // it moves the bar to the next item with that letter.
  Outcome hotLetter(char key) {
    const int start = marking ? current + 1 : current;
    const int found = findHot(asciiUpper(key), start);
    if (found == 0) return Outcome::kNothing;
    if (!marking) {
      if (found != current) moveBy(found - current);
      return Outcome::kChosen;
    }
    return moved(found - current);
  }

  Outcome moved(int delta) {
    if (delta == 0) return Outcome::kNothing;
    moveBy(delta);
    return Outcome::kActed;
  }
  static Outcome acted(bool changed) { return changed ? Outcome::kActed : Outcome::kNothing; }

  std::string markString() const {
    return std::find(marks.begin(), marks.end(), kMarked) == marks.end() ? std::string() : marks;
  }

  WindowKit& kit;
  const std::vector<std::string>& items;
  const std::vector<std::string>& descriptions;
  const int count;
  const bool marking;
  bool fits = true;
  int visibleRows = 1;
  int textWidth = 0;
  int itemColour = 0;
  int barColour = 0;
  int hotItemColour = 0;
  int hotBarColour = 0;
  bool showHot = false;
  std::string marks;
  std::vector<char> hotLetters;
  int offset = 1;
  int maxOffset = 1;
  int current = 1;
  int row = 1;
};

void WindowKit::SCROLL(const std::vector<std::string>& items, const std::vector<std::string>& descriptions,
                       [[maybe_unused]] std::string_view title, int count, std::string& mode, int& selection,
                       int& exitKey, int hotColour) {
  count = std::min(count, static_cast<int>(items.size()));
  // A window too low for one row inside its frame has nowhere to show an
  // item: writing one would land below the window.
  if (count < 1 || currentWindow().height < 3) {  // nothing to choose from
    selection = 0;
    exitKey = keys::kEscape;
    return;
  }
  const bool marking = asciiUpper(mode) == "M";
  Menu menu(*this, items, descriptions, count, marking, hotColour);
  menu.open(selection);
  for (;;) {
    const int key = GETKEY();
    const Menu::Outcome outcome = menu.take(key, fromMouse());
    if (outcome == Menu::Outcome::kNothing) SIGNAL();  // the key moved nothing
    if (outcome == Menu::Outcome::kLeft) {
      exitKey = keys::kEscape;
      break;
    }
    if (outcome == Menu::Outcome::kChosen) {
      exitKey = keys::kEnter;
      if (marking) mode = menu.markString();
      break;
    }
  }
  selection = menu.current;
}

int WindowKit::NEXTMARK(const std::string& marks, int& position) {
  if (position == 0) return 0;
  int result = 0;
  for (int i = std::max(position, 1); i <= static_cast<int>(marks.size()); ++i)
    if (marks[i - 1] == kMarked) {
      result = i;
      break;
    }
  position = result + 1;
  return result;
}

}  // namespace tvx
