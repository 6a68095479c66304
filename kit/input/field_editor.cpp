// The field editor: edits one field in place on the text screen. The text
// lives in the field's cells while it is edited (typing, inserting and
// deleting shift the cells themselves) and is read back from them at the
// end, so what the caller gets is exactly what the user saw.
#include <algorithm>
#include <string>

#include "kit/input/input_kit.h"
#include "kit/input/pasted_text.h"
#include "platform/key_codes.h"

namespace tvx {

namespace {

constexpr int kCtrlE = 5;  // empties the field

// The extended keys that end a field with a fixed code, honoured in a
// selection field always and elsewhere only while the exit set is not empty.
struct ExitKey {
  int key;
  int code;
  int maskBit;  // 0: needs no bit of its own
};
constexpr ExitKey kExitKeys[] = {
    {keys::kDown, exit_code::kDown, 0},
    {keys::kUp, exit_code::kUp, 0},
    {keys::kCtrlHome, exit_code::kFirstField, 0},
    {keys::kCtrlEnd, exit_code::kLastField, 0},
    {keys::kShiftTab, exit_code::kPreviousField, 0},
    {keys::kPageUp, exit_code::kPageUp, InputKit::kMaskPageUp},
    {keys::kPageDown, exit_code::kPageDown, InputKit::kMaskPageDown},
    {keys::kF1, 1, 1 << 1},
    {keys::kF2, 2, 1 << 2},
    {keys::kF3, 3, 1 << 3},
    {keys::kF4, 4, 1 << 4},
    {keys::kF5, 5, 1 << 5},
    {keys::kF6, 6, 1 << 6},
    {keys::kF7, 7, 1 << 7},
    {keys::kF8, 8, 1 << 8},
    {keys::kF9, 9, 1 << 9},
    {keys::kF10, 10, 1 << 10},
};

// The cells of the field that lie on the screen: the text is kept in them,
// so a field must not reach past the row's end.
int cellsOnScreen(const InputKit::EditorField& field) {
  if (field.row < 1 || field.row > TextScreen::kRows || field.column < 1 ||
      field.column > TextScreen::kColumns)
    return 0;
  return std::clamp(field.width, 0, TextScreen::kColumns + 1 - field.column);
}

// The editor's working state; the text itself stays in the screen cells.
class Editing {
 public:
  Editing(TextScreen& screen, const InputKit::EditorField& field, char point)
      : screen_(screen), field_(field), width_(cellsOnScreen(field)), point_(point) {}

  void start(const std::string& text) {
    for (int i = 0; i < width_; ++i) screen_.setAttribute(field_.row, field_.column + i, field_.colour);
    if (static_cast<int>(text.size()) > width_) {
      for (int i = 0; i < width_; ++i) put(i, '*');
      length_ = width_;
    } else {
      for (int i = 0; i < width_; ++i) put(i, i < static_cast<int>(text.size()) ? text[i] : ' ');
      length_ = static_cast<int>(text.size());
    }
    position_ = 0;
    setInsert(true);
    screen_.cursor().hidden = false;
    placeCursor();
  }

  int length() const { return length_; }
  int position() const { return position_; }
  bool fresh() const { return fresh_; }
  void setFresh(bool fresh) { fresh_ = fresh; }

  void placeCursor() {
    screen_.cursor().row = field_.row;
    screen_.cursor().column = field_.column + position_;
  }

  void setInsert(bool insert) {
    insert_ = insert;
    screen_.cursor().startLine = insert ? InputKit::kInsertStart : InputKit::kOverwriteStart;
    screen_.cursor().endLine = insert ? InputKit::kInsertEnd : InputKit::kOverwriteEnd;
  }
  bool insert() const { return insert_; }

  void clear() {
    for (int i = 0; i < length_; ++i) put(i, ' ');
    length_ = 0;
    position_ = 0;
  }

  void left() { --position_; }
  void right() { ++position_; }
  void home() { position_ = 0; }
  void end() { position_ = length_; }

  // Deletes the character at index `at`; the rest moves left and the freed
  // last cell becomes a space.
  void removeAt(int at) {
    for (int i = at; i < length_ - 1; ++i) put(i, get(i + 1));
    put(length_ - 1, ' ');
    --length_;
  }
  void backspace() {
    removeAt(position_ - 1);
    --position_;
  }

  bool holdsPoint() const {
    for (int i = 0; i < length_; ++i)
      if (get(i) == static_cast<uint8_t>(point_)) return true;
    return false;
  }

  // Types one accepted character; false when the field has no room for it.
  bool type(uint8_t c) {
    if (!insert_) {
      if (position_ >= width_) return false;
      put(position_, c);
      if (position_ == length_) ++length_;
      ++position_;
      return true;
    }
    if (length_ >= width_) return false;
    for (int i = length_; i > position_; --i) put(i, get(i - 1));
    put(position_, c);
    ++length_;
    ++position_;
    return true;
  }

  bool full() const { return position_ == width_; }

  std::string readBack() const {
    std::string text;
    for (int i = 0; i < length_; ++i) text += static_cast<char>(get(i));
    return text;
  }

 private:
  uint8_t get(int i) const { return screen_.cell(field_.row, field_.column + i).character; }
  void put(int i, char c) { put(i, static_cast<uint8_t>(c)); }
  void put(int i, uint8_t c) { screen_.setCharacter(field_.row, field_.column + i, c); }

  TextScreen& screen_;
  const InputKit::EditorField& field_;
  int width_;
  char point_;
  int length_ = 0;
  int position_ = 0;
  bool insert_ = true;
  bool fresh_ = true;
};

// One run of the editor: the field's working state and what each key does
// to it. A key handler returns true when the key ends the field.
class FieldEdit {
 public:
  FieldEdit(Machine& machine, InputKit::EditorField& field, const std::string& allowed, char point)
      : machine_(machine), field_(field), allowed_(allowed), point_(point),
        editing_(machine.screen(), field, point) {}

  void start(const std::string& text) { editing_.start(text); }

  bool handle(int key) {
    if (key == WindowKit::kPasteWaiting) return typePaste();
    return key < 256 ? handleCharacter(key) : handleExtended(key);
  }

  void placeCursor() { editing_.placeCursor(); }
  std::string readBack() const { return editing_.readBack(); }
  int length() const { return editing_.length(); }
  int code() const { return code_; }

 private:
  using Kind = InputKit::Kind;
  using CaseRule = InputKit::CaseRule;
  using AutoAdvance = InputKit::AutoAdvance;

  bool viewOnly() const { return field_.viewOnly; }

  // Codes that would end the field pass through here; in exit-key mode
  // only the enabled exit keys (and Enter with the Enter flag) end it.
  bool finish(int candidate) {
    if (!field_.exitKeyMode) {
      code_ = candidate;
      return true;
    }
    if (candidate == exit_code::kEnter && !field_.enterFlag) candidate = exit_code::kPreviousField;
    if (candidate > exit_code::kEnter) return false;
    code_ = candidate;
    return true;
  }

  // The typed character after the field's case rule.
  uint8_t cased(int key) const {
    const uint8_t c = static_cast<uint8_t>(key);
    if (field_.kind != Kind::kText) return c;
    if (field_.caseRule == CaseRule::kUpper) return toUpper(c);
    if (field_.caseRule == CaseRule::kLower) return toLower(c);
    return c;
  }

  bool accepted(uint8_t c) const {
    if ((field_.kind != Kind::kText || !allowed_.empty()) &&
        allowed_.find(static_cast<char>(c)) == std::string::npos)
      return false;
    if (field_.kind != Kind::kNumber) return true;
    if (c == '-' && editing_.position() != 0) return false;
    return c != static_cast<uint8_t>(point_) ||
           (field_.decimals != 0 && (editing_.fresh() || !editing_.holdsPoint()));
  }

  bool typeCharacter(int key) {
    const uint8_t c = cased(key);
    if (!accepted(c)) return false;
    if (editing_.fresh() && editing_.position() == 0 && editing_.length() > 0) editing_.clear();
    editing_.setFresh(false);
    if (!editing_.type(c)) return false;
    // Pasted text is cut at the field's width: it does not advance.
    if (editing_.full() && field_.screenMode && field_.autoAdvance == AutoAdvance::kArmed && !pasting_) {
      field_.autoAdvance = AutoAdvance::kFired;
      return finish(exit_code::kEnter);
    }
    return false;
  }

  // Pasted text, a line at a time: in a screen a line end moves on to the
  // next field (the rest waits for it); a field alone takes one line.
  bool typePaste() {
    pasting_ = true;
    const PastedLine line = typePastedLine(machine_, [&](uint8_t c) {
      if (!field_.viewOnly) typeCharacter(c);
    });
    pasting_ = false;
    if (line == PastedLine::kUsedUp) return false;
    if (!field_.screenMode) {
      machine_.dropPaste();
      return false;
    }
    code_ = exit_code::kPastedLineEnd;
    return true;
  }

  bool escape() {
    if (field_.exitMask & InputKit::kMaskEscapeKeep) {
      code_ = exit_code::kEscapeKeep;
      return true;
    }
    if (viewOnly()) return false;
    code_ = exit_code::kEscape;
    return true;
  }

  // Keys with a character code (below 256).
  bool handleCharacter(int key) {
    if (key == keys::kSpace && editing_.fresh() && !viewOnly()) {
      editing_.clear();
      editing_.setFresh(false);
      return false;
    }
    if (key == keys::kEnter) return finish(exit_code::kEnter);
    if (key == keys::kEscape) return escape();
    if (key == keys::kTab) return field_.screenMode && finish(exit_code::kNextField);
    if (key == keys::kBackspace) {
      if (!viewOnly() && editing_.position() > 0) editing_.backspace();
      return false;
    }
    if (key == kCtrlE) {
      if (!viewOnly() && editing_.length() > 0) {
        editing_.clear();
        editing_.setInsert(true);
      }
      return false;
    }
    if (key < kFirstTypable) return false;
    if (viewOnly()) return key == keys::kSpace && finish(exit_code::kChosen);
    if (key == kDeleteCharacter) return false;
    return typeCharacter(key);
  }

  // The extended keys: cursor movement, then the exit keys.
  bool handleExtended(int key) {
    switch (key) {
      case keys::kLeft:
        if (editing_.position() > 0) {
          editing_.left();
          return false;
        }
        return field_.screenMode && finish(exit_code::kPreviousField);
      case keys::kRight:
        if (viewOnly()) return finish(exit_code::kNextField);
        if (editing_.position() < editing_.length()) {
          editing_.right();
          editing_.setFresh(false);
          return false;
        }
        return field_.screenMode && finish(exit_code::kNextField);
      case keys::kDelete:
        if (!viewOnly() && editing_.position() < editing_.length()) {
          editing_.removeAt(editing_.position());
          editing_.setFresh(false);
        }
        return false;
      case keys::kInsert:
        if (!viewOnly()) {
          editing_.setInsert(!editing_.insert());
          editing_.setFresh(false);
        }
        return false;
      case keys::kHome:
        if (!viewOnly()) editing_.home();
        return false;
      case keys::kEnd:
        if (!viewOnly()) {
          editing_.end();
          editing_.setFresh(false);
        }
        return false;
      default: return exitKey(key);
    }
  }

  bool exitKey(int key) {
    if (!viewOnly() && field_.exitMask == 0) return false;
    for (const ExitKey& exit : kExitKeys) {
      if (exit.key != key) continue;
      if (exit.maskBit != 0 && !(field_.exitMask & exit.maskBit)) return false;
      return finish(exit.code);
    }
    return false;
  }

  Machine& machine_;
  InputKit::EditorField& field_;
  const std::string& allowed_;
  char point_;
  Editing editing_;
  int code_ = 0;
  bool pasting_ = false;
};

}  // namespace

void InputKit::EDITFIELD(const std::string& text, std::string& buffer, const std::string& allowed) {
  FieldEdit edit(kit_.machine(), editor_, allowed, decimalPoint_);
  edit.start(text);
  for (;;) {
    const bool ended = edit.handle(kit_.keyOrPaste());
    edit.placeCursor();
    if (ended) break;
  }
  buffer = edit.readBack();
  editLength_ = edit.length();
  editExitCode_ = edit.code();
  editor_.viewOnly = false;
}

void InputKit::SAVECURSOR() { savedCursor_ = kit_.screen().cursor(); }

void InputKit::RESTCURSOR() { kit_.screen().cursor() = savedCursor_; }

}  // namespace tvx
