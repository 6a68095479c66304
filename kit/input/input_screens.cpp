// Input screens: numbered screens of fields at fixed places, defined once
// from field-definition lists and then run over the caller's values, one
// field after another with GETFIELD, until an exit key or the leaving of a
// field marked to end the run.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/input/field_kinds.h"
#include "kit/input/field_text.h"
#include "kit/input/input_kit.h"
#include "kit/windows/text_case.h"

namespace tvx {

namespace {

using PackedField = InputKit::PackedField;
using FieldKind = InputKit::FieldKind;

// The kind of a packed field. DEFSCREEN packs only the table's kinds; a
// record of any other would be a field of no kind.
const FieldKindRule& kindOf(const PackedField& field) {
  static constexpr FieldKindRule kNoKind{-1, '\0', "", {}, 0, 0, false};
  const FieldKindRule* rule = kindOfCodeCharacter(field.kindCharacter());
  return rule != nullptr ? *rule : kNoKind;
}

// Leaving a field with these flags ends the run: always for a leave-exit or
// selection field, for a leave-exit-if-changed field only when it changed.
bool leavingEndsRun(int flags, bool changed) {
  return (flags & (PackedField::kFlagLeaveExit | PackedField::kFlagSelection)) ||
         ((flags & PackedField::kFlagLeaveIfChanged) && changed);
}

// A field's value as the screen shows it: trimmed, in the field's case, a
// number formatted to its decimals and width.
std::string screenValue(const PackedField& field, const std::string& value, char point) {
  const FieldKind kind = kindOf(field).field;
  std::string shown = prepareText(value);
  if (shown.empty()) return shown;
  shown = inFieldCase(kind, shown);
  if (kind.kind == InputKit::Kind::kNumber)
    shown = formatNumber(shown, kind.decimals, field.width(), kind.zeroFill, point);
  return shown;
}

// The characters a field's restriction allows ("" for none).
std::string allowedCharacters(const InputKit::ScreenDefinition& definition, const PackedField& field) {
  const int at = field.restrictionPosition();
  if (at <= 0) return "";
  const std::string& text = definition.restrictionText;
  const size_t length = static_cast<uint8_t>(text[static_cast<size_t>(at - 1)]);
  return text.substr(static_cast<size_t>(at), length);
}

// The fields of a running screen, numbered from 1, and the moves between
// them. Display-only fields are passed over in the direction of the last
// move: backwards after Up or Ctrl-End, forwards after any other.
class ScreenWalk {
 public:
  ScreenWalk(const std::vector<PackedField>& fields, bool definitionOrderTabs)
      : fields_(fields), definitionOrderTabs_(definitionOrderTabs) {}

  int count() const { return static_cast<int>(fields_.size()); }
  const PackedField& field(int number) const { return fields_[static_cast<size_t>(number - 1)]; }

  // The field itself, or the first one past it that is entered, in the
  // direction of the last move.
  int entered(int number) const {
    for (int guard = 0; field(number).displayOnly() && guard < count(); ++guard) number = step(number);
    return number;
  }

  // Where the exit code of a field leads: Enter, Up and Down round the
  // definition order, Tab and Shift-Tab by place on the screen (in
  // definition order with "U" tabs), Ctrl-Home and Ctrl-End to the ends.
  int move(int number, int code) {
    if (definitionOrderTabs_ && code == exit_code::kNextField) code = exit_code::kDown;
    if (definitionOrderTabs_ && code == exit_code::kPreviousField) code = exit_code::kUp;
    backward_ = code == exit_code::kUp || code == exit_code::kLastField;
    switch (code) {
      case exit_code::kEnter:
      case exit_code::kDown:
      case exit_code::kUp: return step(number);
      case exit_code::kFirstField: return 1;
      case exit_code::kLastField: return count();
      case exit_code::kNextField: return byPlace(number, true);
      case exit_code::kPreviousField: return byPlace(number, false);
      default: return number;
    }
  }

  // The next field that takes text, never round to the first: 0 after the
  // last one.
  int nextTakingText(int number) const {
    int next = number + 1;
    while (next <= count() && field(next).displayOnly()) ++next;
    return next <= count() ? next : 0;
  }

 private:
  int step(int number) const {
    if (backward_) return number == 1 ? count() : number - 1;
    return number == count() ? 1 : number + 1;
  }

  int place(int number) const { return field(number).row() * TextScreen::kColumns + field(number).column(); }

  // The nearest entered field after (or before) this one on the screen,
  // without wrapping round; the field itself when there is none.
  int byPlace(int number, bool forward) const {
    const int here = place(number);
    int best = 0;
    for (int other = 1; other <= count(); ++other) {
      if (field(other).displayOnly()) continue;
      const int there = place(other);
      const bool beyond = forward ? there > here : there < here;
      if (beyond && (best == 0 || (forward ? there < place(best) : there > place(best)))) best = other;
    }
    return best != 0 ? best : number;
  }

  const std::vector<PackedField>& fields_;
  const bool definitionOrderTabs_;
  bool backward_ = false;
};

// The field just left and how it was left.
struct LeftField {
  int number = 0;  // none yet, or one left by a line end of pasted text
  int flags = 0;
  std::string start;      // its value when it was entered
  int code = 0;           // its exit code
  bool filledUp = false;  // left by auto-advance

  bool endsRun(const std::vector<std::string>& values) const {
    return number != 0 && leavingEndsRun(flags, values[static_cast<size_t>(number - 1)] != start);
  }
  int exitCode() const { return filledUp ? exit_code::kAutoAdvance : code; }
};

}  // namespace

void InputKit::drawScreenValue(const PackedField& field, const std::string& value) {
  const FieldKind kind = kindOf(field).field;
  const int width = field.width();
  std::string shown = value;
  bool right = false;
  if (static_cast<int>(value.size()) > width) {
    shown = kind.kind == Kind::kNumber ? std::string(static_cast<size_t>(width), '*')
                                       : value.substr(0, static_cast<size_t>(width));
  } else {
    right = kind.rightAligned();
  }
  redrawField(field.row(), field.column(), width, field.colour(), shown, right);
}

// The values formatted and shown: every field's, or with `flagged` that
// field's only.
void InputKit::showScreenValues(const std::vector<PackedField>& fields, int flagged,
                                std::vector<std::string>& values) {
  const int count = static_cast<int>(fields.size());
  const int first = flagged != 0 ? flagged : 1;
  const int last = flagged != 0 ? flagged : count;
  for (int number = std::max(1, first); number <= std::min(count, last); ++number) {
    const PackedField& packed = fields[static_cast<size_t>(number - 1)];
    std::string& value = values[static_cast<size_t>(number - 1)];
    value = screenValue(packed, value, decimalPoint_);
    drawScreenValue(packed, value);
  }
}

// One field of a running screen edited in place; its exit code.
int InputKit::editScreenField(const ScreenDefinition& definition, const PackedField& field,
                              std::string& value) {
  const int flags = field.flags();
  editor_.autoAdvance = (flags & PackedField::kFlagAutoAdvance) ? AutoAdvance::kArmed : AutoAdvance::kOff;
  editor_.viewOnly = (flags & PackedField::kFlagSelection) != 0;
  std::string allowed = allowedCharacters(definition, field);
  screenField_.ownColour = field.colour();
  const int colour = definition.activeColour != 0 ? definition.activeColour : field.colour();
  int code = 0;
  GETFIELD("", std::string(kindOf(field).fieldCode), field.row(), field.column(), field.width(), colour,
           allowed, value, code, 1);
  return code;
}

void InputKit::RUNSCREEN(int screen, int& field, const std::string& mode, int& flagged, int& exitCode,
                         std::vector<std::string>& values) {
  const ScreenDefinition* definition = screenDefinition(screen);
  if (definition == nullptr || !definition->usable) {
    flagged = 0;
    exitCode = exit_code::kNotRun;
    return;
  }
  const std::vector<PackedField>& fields = definition->fields;
  if (values.size() < fields.size()) values.resize(fields.size());

  screenMode_ = true;
  screenMask_ = definition->exitMask;
  // Screen mode ends with the run, however it ends.
  struct ScreenModeEnd {
    bool& screenMode;
    ~ScreenModeEnd() { screenMode = false; }
  } screenModeEnd{screenMode_};

  showScreenValues(fields, flagged, values);
  const std::string runMode = asciiUpper(mode);
  if (runMode == "VIEW") return;

  SAVECURSOR();
  ScreenWalk walk(fields, runMode == "U");
  int current = field >= 1 && field <= walk.count() ? field : 1;
  LeftField left;
  flagged = 0;
  for (;;) {
    current = walk.entered(current);
    if (left.endsRun(values)) {
      flagged = left.number;
      exitCode = left.exitCode();
      break;
    }

    std::string& value = values[static_cast<size_t>(current - 1)];
    left = LeftField{current, walk.field(current).flags(), value};
    left.code = editScreenField(*definition, walk.field(current), value);
    left.filledUp = editor_.autoAdvance == AutoAdvance::kFired;
    if (left.code == exit_code::kPastedLineEnd) {
      // The paste goes on in the next field; after the last one it is dropped.
      left = LeftField{};
      const int next = walk.nextTakingText(current);
      if (next != 0) current = next;
      else kit_.machine().dropPaste();
      continue;
    }

    current = walk.move(current, left.code);
    if (left.code < exit_code::kEnter || left.code == exit_code::kEscape) {
      flagged = left.endsRun(values) ? left.number : 0;
      exitCode = left.code;
      break;
    }
  }
  RESTCURSOR();
  field = current;
}

}  // namespace tvx
