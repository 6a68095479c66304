// The input options, the exit strings and the input of one field: either
// stand-alone in a small window of its own (window 21), or in place as one
// field of a running input screen.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/input/field_kinds.h"
#include "kit/input/input_kit.h"

namespace tvx {

namespace {

constexpr int kBrightColour = 1000;  // added to a colour: a bright field

using FieldKind = InputKit::FieldKind;

// What a field code says about a field of the given width: no kind at all
// for a code the table does not know or a width the kind does not take.
FieldKind readFieldCode(const std::string& code, int width) {
  const FieldKindRule* rule = kindOfFieldCode(code);
  return rule != nullptr && rule->fits(width) ? rule->field : FieldKind{};
}

// Banker's rounding of half an integer: halves go to the even neighbour.
int halfRoundedToEven(int value) {
  const int half = value / 2;
  if (value % 2 == 0) return half;
  return half % 2 == 0 ? half : half + 1;
}

}  // namespace

// --- One field ---

void InputKit::redrawField(int row, int column, int width, uint8_t colour, const std::string& text,
                           bool rightAligned) {
  if (width <= 0) return;
  std::vector<Cell> cells(static_cast<size_t>(width), Cell{' ', colour});
  const std::string shown = text.substr(0, static_cast<size_t>(width));
  const size_t offset = rightAligned ? static_cast<size_t>(width) - shown.size() : 0;
  for (size_t i = 0; i < shown.size(); ++i) cells[offset + i].character = static_cast<uint8_t>(shown[i]);
  kit_.writeCells(row, column, cells);
}

// Window 21 for a stand-alone field: its size from the frame and the title,
// the field inside it in the window's colours swapped. False when the window
// does not fit the screen.
bool InputKit::openFieldWindow(const std::string& title, int row, int column, int width, int colour,
                               int frame) {
  const int plainColour = ((colour % kBrightColour) + kBrightColour) % kBrightColour;
  const bool bright = colour >= kBrightColour;
  const int titleLength = static_cast<int>(title.size());
  int windowWidth, windowHeight, rowOffset, columnOffset;
  if (frame <= 0) {
    windowWidth = titleLength + width;
    windowHeight = 1;
    rowOffset = 0;
    columnOffset = titleLength;
  } else if (frame < 100) {
    windowWidth = titleLength + width + 4;
    windowHeight = 3;
    rowOffset = 1;
    columnOffset = titleLength + 2;
  } else {
    const int extra = titleLength > width ? titleLength - width : 0;
    windowWidth = extra + width + 4;
    windowHeight = 5;
    rowOffset = 3;
    columnOffset = 2 + halfRoundedToEven(extra);
  }
  int windowRow = row, windowColumn = column;
  kit_.MAKEWIND(WindowKit::kFieldWindow, title, windowRow, windowColumn, windowWidth, windowHeight,
                plainColour & 0xFF, frame);
  if (kit_.FREEWIND(WindowKit::kFieldWindow)) return false;
  const int c = plainColour & 0x7F;
  // The field stands out from its window: the window's colours swapped,
  // except in a bare field without window or title.
  const int swapped = ((c & 0x07) << 4) | ((c >> 4) & 0x07) | (bright ? 0x08 : 0);
  field21_.row = windowRow + rowOffset;
  field21_.column = windowColumn + columnOffset;
  field21_.width = width;
  field21_.colour = static_cast<uint8_t>(frame <= 0 && title.empty() ? c : swapped);
  return true;
}

// The edit of a field until its text is accepted: ESC puts the start text
// back (and, where ESC may not end the input, goes on), a number too wide
// for the field or a wrong date sounds the signal and is edited again.
void InputKit::editUntilAccepted(const FieldKind& kind, const std::string& start, const std::string& allowed,
                                 std::string& text, int& exitCode) {
  EditorField& field = editor_;
  const bool viewOnly = field.viewOnly;
  const int fieldWidth = field.width;
  std::string current = start;
  for (;;) {
    field.viewOnly = viewOnly;
    std::string typed;
    EDITFIELD(current, typed, allowed);
    const int code = editExitCode_;
    if (code == exit_code::kEscape) {
      current = start;
      if (field.screenMode || field.exitKeyMode) continue;
      // The window keeps showing what the caller gets back.
      redrawField(field.row, field.column, fieldWidth, field.colour, start, false);
      text = start;
      exitCode = exit_code::kEscape;
      break;
    }
    std::string result = trimSpaces(typed);
    if (kind.kind == Kind::kNumber) {
      const std::string formatted =
          formatNumber(result, kind.decimals, fieldWidth, kind.zeroFill, decimalPoint_);
      if (static_cast<int>(formatted.size()) > fieldWidth) {
        kit_.SIGNAL();
        if (code == exit_code::kPastedLineEnd) kit_.machine().dropPaste();  // the rest has no place
        current = result;
        continue;
      }
      result = formatted;
    } else if (kind.kind == Kind::kDate && !result.empty() && !validDate(result, fieldWidth, dateFormat_)) {
      kit_.SIGNAL();
      if (code == exit_code::kPastedLineEnd) kit_.machine().dropPaste();  // the rest has no place
      current = result;
      continue;
    }
    text = result;
    exitCode = code == exit_code::kEscapeKeep ? exit_code::kEscape : code;
    break;
  }
}

void InputKit::GETFIELD(const std::string& title, const std::string& code, int row, int column, int width,
                        int colour, std::string& allowed, std::string& text, int& exitCode, int frame) {
  const FieldKind kind = readFieldCode(code, width);
  allowed = kindCharacters(kind.kind, decimalPoint_, dateFormat_, allowed);
  currentDecimals_ = kind.decimals;

  const bool standAlone = !screenMode_;
  EditorField& field = editor_;
  field.kind = kind.kind;
  field.decimals = kind.decimals;
  field.caseRule = kind.caseRule;
  field.screenMode = screenMode_;
  if (!screenMode_) {
    field.autoAdvance = AutoAdvance::kOff;
    field.viewOnly = false;
  }

  std::string start = text;
  int previousWindow = -1;
  if (standAlone) {
    field.exitMask = globalMask_;
    field.exitKeyMode = globalMask_ != 0 || enterFlag_;
    field.enterFlag = enterFlag_;
    previousWindow = kit_.currentWindow().number;
    kit_.setInnerMode(true);
    start = inFieldCase(kind, start);

    if (kit_.FREEWIND(WindowKit::kFieldWindow)) {
      if (!openFieldWindow(title, row, column, width, colour, frame)) {
        // The window does not fit the screen: there is nowhere to type, so
        // the input ends as if cancelled and the caller's text stays.
        kit_.setInnerMode(false);
        exitCode = exit_code::kEscape;
        return;
      }
    } else {
      kit_.USEWIND(WindowKit::kFieldWindow);
    }
    field.row = field21_.row;
    field.column = field21_.column;
    field.width = field21_.width;
    field.colour = field21_.colour;
    SAVECURSOR();
  } else {
    field.exitMask = screenMask_;
    field.exitKeyMode = false;
    field.enterFlag = false;
    field.row = row;
    field.column = column;
    field.width = width;
    field.colour = static_cast<uint8_t>(colour & 0xFF);
  }
  const int fieldWidth = field.width;

  // However the input ends (a test's key script may run out), a stand-alone
  // field gives back the cursor, the window kit's mode and current window.
  struct StandAloneEnd {
    InputKit& input;
    int previousWindow;
    bool active;
    ~StandAloneEnd() {
      if (!active) return;
      input.RESTCURSOR();
      input.editor_.exitKeyMode = false;
      input.kit_.setInnerMode(false);
      if (previousWindow >= 0) input.kit_.USEWIND(previousWindow);
    }
  } standAloneEnd{*this, previousWindow, standAlone};

  start = prepareText(start);
  if (kind.kind == Kind::kNumber) {
    start = formatNumber(start, kind.decimals, fieldWidth, kind.zeroFill, decimalPoint_);
    if (static_cast<int>(start.size()) > fieldWidth) start.clear();
  } else if (static_cast<int>(start.size()) > fieldWidth) {
    start.resize(static_cast<size_t>(std::max(0, fieldWidth)));
  }

  editUntilAccepted(kind, start, allowed, text, exitCode);

  if (!standAlone) {
    redrawField(field.row, field.column, fieldWidth, screenField_.ownColour, text, kind.rightAligned());
  }
}

void InputKit::ENDFIELD(int restore) {
  constexpr int kWindow = WindowKit::kFieldWindow;
  if (kit_.FREEWIND(kWindow)) return;
  if (restore > 0) {
    kit_.REMWIND(kWindow, 1);
    return;
  }
  // Release the window but leave what it shows on the screen: keep the
  // cells of its rectangle and write them back over what removal restored.
  const WindowKit::WindowRecord& record = kit_.WINDTAB(kWindow);
  const int top = record.top, left = record.left, width = record.width, height = record.height;
  std::vector<std::vector<Cell>> rows;
  for (int r = 0; r < height; ++r) {
    std::vector<Cell> cells;
    for (int c = 0; c < width; ++c) cells.push_back(kit_.screen().cell(top + r, left + c));
    rows.push_back(std::move(cells));
  }
  kit_.REMWIND(kWindow, 1);
  for (int r = 0; r < height; ++r) kit_.writeCells(top + r, left, rows[static_cast<size_t>(r)]);
}

}  // namespace tvx
