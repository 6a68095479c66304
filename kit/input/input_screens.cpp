// Input screens: numbered screens of fields at fixed places, defined once
// from field-definition lists and then run over the caller's values, one
// field after another with GETFIELD, until an exit key or the leaving of a
// field marked to end the run.
#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "kit/input/field_text.h"
#include "kit/input/input_kit.h"
#include "kit/input/screen_fields.h"
#include "kit/windows/text_case.h"

namespace tvx {

namespace {

using PackedField = InputKit::PackedField;
using screen_fields::codeString;
using screen_fields::decimalsOf;
using screen_fields::isNumber;
using screen_fields::isZeroFilled;

constexpr int kMarkFlags = PackedField::kFlagLeaveExit | PackedField::kFlagLeaveIfChanged |
                           PackedField::kFlagSelection;

// Leaving a field with these flags ends the run: always for a leave-exit or
// selection field, for a leave-exit-if-changed field only when it changed.
bool leavingEndsRun(int flags, bool changed) {
  return (flags & (PackedField::kFlagLeaveExit | PackedField::kFlagSelection)) ||
         ((flags & PackedField::kFlagLeaveIfChanged) && changed);
}

// A field's value as the screen shows it: trimmed, in the field's case, a
// number formatted to its decimals and width.
std::string screenValue(const PackedField& field, const std::string& value, char point) {
  const char kind = field.kindCharacter();
  std::string shown = prepareText(value);
  if (shown.empty()) return shown;
  if (kind == 'L') shown = lowerCase(shown);
  if (kind == 'U') shown = upperCase(shown);
  if (isNumber(kind)) shown = formatNumber(shown, decimalsOf(kind), field.width(), isZeroFilled(kind), point);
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

}  // namespace

void InputKit::drawScreenValue(const PackedField& field, const std::string& value) {
  const char kind = field.kindCharacter();
  const int width = field.width();
  std::string shown = value;
  bool right = false;
  if (static_cast<int>(value.size()) > width) {
    shown = isNumber(kind) ? std::string(static_cast<size_t>(width), '*')
                           : value.substr(0, static_cast<size_t>(width));
  } else if (isNumber(kind) && !isZeroFilled(kind)) {
    right = true;
  }
  redrawField(field.row(), field.column(), width, field.colour(), shown, right);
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
  const int count = static_cast<int>(fields.size());
  if (values.size() < fields.size()) values.resize(fields.size());
  auto fieldAt = [&](int number) -> const PackedField& { return fields[static_cast<size_t>(number - 1)]; };
  auto valueAt = [&](int number) -> std::string& { return values[static_cast<size_t>(number - 1)]; };

  screenMode_ = true;
  screenMask_ = definition->exitMask;
  // Screen mode ends with the run, however it ends.
  struct ScreenModeEnd {
    bool& screenMode;
    ~ScreenModeEnd() { screenMode = false; }
  } screenModeEnd{screenMode_};

  // Format and show the fields asked for.
  int firstPrepared = 1, lastPrepared = count;
  if (flagged != 0) firstPrepared = lastPrepared = flagged;
  for (int number = std::max(1, firstPrepared); number <= std::min(count, lastPrepared); ++number) {
    const PackedField& packed = fieldAt(number);
    valueAt(number) = screenValue(packed, valueAt(number), decimalPoint_);
    drawScreenValue(packed, valueAt(number));
  }

  const std::string runMode = asciiUpper(mode);
  if (runMode == "VIEW") return;
  const bool definitionOrderTabs = runMode == "U";

  SAVECURSOR();
  int current = field >= 1 && field <= count ? field : 1;
  bool backward = false;
  auto step = [&](int number) {
    if (backward) return number == 1 ? count : number - 1;
    return number == count ? 1 : number + 1;
  };
  auto position = [&](int number) {
    return fieldAt(number).row() * TextScreen::kColumns + fieldAt(number).column();
  };

  int marked = 0;  // the field just left, when it may end the run
  int markedFlags = 0;
  std::string markedStart;
  bool markedFired = false;
  int leftCode = 0;
  flagged = 0;
  for (;;) {
    for (int guard = 0; fieldAt(current).displayOnly() && guard < count; ++guard) current = step(current);

    if (marked != 0) {
      if (leavingEndsRun(markedFlags, valueAt(marked) != markedStart)) {
        flagged = marked;
        exitCode = markedFired ? exit_code::kAutoAdvance : leftCode;
        break;
      }
    }

    const PackedField& packed = fieldAt(current);
    const int flags = packed.flags();
    const int edited = current;
    const std::string startValue = valueAt(current);
    marked = (flags & kMarkFlags) ? current : 0;
    markedFlags = flags;
    markedStart = startValue;
    editor_.autoAdvance = (flags & PackedField::kFlagAutoAdvance) ? AutoAdvance::kArmed : AutoAdvance::kOff;
    editor_.viewOnly = (flags & PackedField::kFlagSelection) != 0;

    std::string allowed = allowedCharacters(*definition, packed);
    screenField_.ownColour = packed.colour();
    const int colour = definition->activeColour != 0 ? definition->activeColour : packed.colour();

    int code = 0;
    GETFIELD("", codeString(packed.kindCharacter()), packed.row(), packed.column(), packed.width(), colour,
             allowed, valueAt(current), code, 1);
    markedFired = editor_.autoAdvance == AutoAdvance::kFired;
    leftCode = code;
    if (code == exit_code::kPastedLineEnd) {
      // On to the next field that takes text, never round to the first and
      // never out of the screen; after the last one the paste is dropped.
      marked = 0;
      int next = current + 1;
      while (next <= count && fieldAt(next).displayOnly()) ++next;
      if (next <= count) current = next;
      else kit_.machine().dropPaste();
      continue;
    }

    int moveCode = code;
    if (definitionOrderTabs && moveCode == exit_code::kNextField) moveCode = exit_code::kDown;
    if (definitionOrderTabs && moveCode == exit_code::kPreviousField) moveCode = exit_code::kUp;
    backward = false;
    switch (moveCode) {
      case exit_code::kEnter:
      case exit_code::kDown: current = current == count ? 1 : current + 1; break;
      case exit_code::kUp:
        current = current == 1 ? count : current - 1;
        backward = true;
        break;
      case exit_code::kFirstField: current = 1; break;
      case exit_code::kLastField:
        current = count;
        backward = true;
        break;
      case exit_code::kNextField:
      case exit_code::kPreviousField: {
        // By place on the screen, without wrapping round.
        const int here = position(current);
        int best = 0;
        for (int number = 1; number <= count; ++number) {
          if (fieldAt(number).displayOnly()) continue;
          const int there = position(number);
          if (moveCode == exit_code::kNextField ? there > here && (best == 0 || there < position(best))
                                                : there < here && (best == 0 || there > position(best)))
            best = number;
        }
        if (best != 0) current = best;
        break;
      }
      default: break;
    }

    if (code < exit_code::kEnter || code == exit_code::kEscape) {
      flagged = leavingEndsRun(flags, valueAt(edited) != startValue) ? edited : 0;
      exitCode = code;
      break;
    }
  }
  RESTCURSOR();
  field = current;
}

}  // namespace tvx
