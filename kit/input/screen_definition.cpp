// Defining an input screen: the field-definition lists are checked field by
// field and packed into seven-byte records, with the allowed characters of
// the text fields gathered into one restriction text.
#include <string>
#include <vector>

#include "kit/input/input_kit.h"
#include "kit/input/screen_fields.h"

namespace tvx {

namespace {

using PackedField = InputKit::PackedField;
using screen_fields::isText;

constexpr int kSelectionAddition = 30000;
constexpr int kLeaveIfChangedAddition = 20000;
constexpr int kLeaveExitAddition = 10000;
constexpr int kAutoAdvanceAddition = 1000;
constexpr int kDisplayOnlyAddition = 100;
constexpr int kLargestPlainCode = 1127;  // auto-advance + display-only + kind 27
constexpr int kDisplayOnlyOffset = 100;  // added to the code character
constexpr int kLargestPackedValue = 255;

// The field kinds a definition may use, with their code characters and
// allowed widths.
struct KindRule {
  int kind;
  char codeCharacter;
  int minimumWidth;
  int maximumWidth;
  bool dateWidths;  // 8 or 10 only
};
constexpr KindRule kKindRules[] = {
    {0, '0', 1, 15, false},  {1, '1', 2, 15, false},  {2, '2', 3, 15, false},  {3, '3', 4, 15, false},
    {4, '4', 5, 15, false},  {5, '5', 6, 15, false},  {6, '6', 7, 15, false},  {7, 'A', 1, 79, false},
    {8, 'D', 8, 10, true},   {10, ':', 1, 15, false}, {11, ';', 2, 15, false}, {12, '<', 3, 15, false},
    {13, '=', 4, 15, false}, {14, '>', 5, 15, false}, {15, '?', 6, 15, false}, {16, '@', 7, 15, false},
    {17, 'U', 1, 79, false}, {27, 'L', 1, 79, false},
};

const KindRule* findKind(int kind) {
  for (const KindRule& rule : kKindRules)
    if (rule.kind == kind) return &rule;
  return nullptr;
}

// The integers of one definition row that the screen keeps.
struct DefinitionRow {
  int code, row, column, width, colour;
};

}  // namespace

const InputKit::ScreenDefinition* InputKit::screenDefinition(int screen) const {
  if (screen < 1 || screen > kScreenCount) return nullptr;
  return &screens_[static_cast<size_t>(screen - 1)];
}

void InputKit::DEFSCREEN(int screen, int& widthOrError, const std::string& exitString,
                         const std::vector<int>& definitions, const std::vector<std::string>& restrictions,
                         int activeColour) {
  if (screen < 1 || screen > kScreenCount) {
    widthOrError = screen_error::kScreenNumber;
    return;
  }
  const int widthLimit = widthOrError;
  ScreenDefinition definition;
  definition.exitMask = screenExitMask(exitString);
  int error = 0;

  // The rows up to the end value; a row cut short by the end of the list is
  // a fault of its code.
  std::vector<DefinitionRow> rows;
  for (size_t at = 0; at < definitions.size() && definitions[at] != kFieldEnd; at += 6) {
    if (at + 6 > definitions.size()) {
      error = screen_error::kFieldCode;
      break;
    }
    const DefinitionRow row{definitions[at], definitions[at + 1], definitions[at + 2], definitions[at + 3],
                            definitions[at + 4]};
    if (row.row > kLargestPackedValue || row.column > kLargestPackedValue) {
      error = screen_error::kFieldPosition;
      break;
    }
    if (row.width > kLargestPackedValue) {
      error = screen_error::kFieldWidth;
      break;
    }
    rows.push_back(row);
  }

  bool anyActive = false;
  for (size_t index = 0; index < rows.size() && error == 0; ++index) {
    const DefinitionRow& row = rows[index];
    int rest = row.code;
    int flags = 0;
    if (rest >= kSelectionAddition) {
      rest -= kSelectionAddition;
      flags |= PackedField::kFlagSelection;
    } else if (rest >= kLeaveIfChangedAddition) {
      rest -= kLeaveIfChangedAddition;
      flags |= PackedField::kFlagLeaveIfChanged;
    } else if (rest >= kLeaveExitAddition) {
      rest -= kLeaveExitAddition;
      flags |= PackedField::kFlagLeaveExit;
    }
    if (rest > kLargestPlainCode) {
      error = screen_error::kFieldCode;
      break;
    }
    if (rest >= kAutoAdvanceAddition) {
      rest -= kAutoAdvanceAddition;
      flags |= PackedField::kFlagAutoAdvance;
    }
    bool displayOnly = false;
    if (rest >= kDisplayOnlyAddition) {
      rest -= kDisplayOnlyAddition;
      displayOnly = true;
      flags = 0;  // a field that is never entered cannot end the run
    }
    const KindRule* kind = rest >= 0 ? findKind(rest) : nullptr;
    if (kind == nullptr) {
      error = screen_error::kFieldCode;
      break;
    }
    const bool widthFits = kind->dateWidths
                               ? (row.width == 8 || row.width == 10)
                               : (row.width >= kind->minimumWidth && row.width <= kind->maximumWidth);
    if (!widthFits) {
      error = screen_error::kFieldWidth;
      break;
    }
    if (row.row < 1 || row.row > TextScreen::kRows || row.column < 1 || row.column + row.width > widthLimit) {
      error = screen_error::kFieldPosition;
      break;
    }
    const std::string restriction = index < restrictions.size() ? restrictions[index] : std::string();
    if (!displayOnly && isText(kind->codeCharacter) && !restriction.empty()) {
      if (restriction.size() > static_cast<size_t>(kMaxRestriction) ||
          definition.restrictionText.size() + 1 + restriction.size() >
              static_cast<size_t>(kMaxRestrictionText)) {
        error = screen_error::kRestrictionTooLong;
        break;
      }
      flags |= static_cast<int>(definition.restrictionText.size()) + 1;
      definition.restrictionText += static_cast<char>(restriction.size());
      definition.restrictionText += restriction;
    }

    PackedField packed;
    packed.bytes[0] = static_cast<uint8_t>(kind->codeCharacter + (displayOnly ? kDisplayOnlyOffset : 0));
    packed.bytes[1] = static_cast<uint8_t>(row.row);
    packed.bytes[2] = static_cast<uint8_t>(row.column);
    packed.bytes[3] = static_cast<uint8_t>(row.width);
    packed.bytes[4] = static_cast<uint8_t>(row.colour & 0x7F);
    packed.bytes[5] = static_cast<uint8_t>(flags & 0xFF);
    packed.bytes[6] = static_cast<uint8_t>((flags >> 8) & 0xFF);
    definition.fields.push_back(packed);
    if (!displayOnly) anyActive = true;
  }
  if (error == 0 && !anyActive) error = screen_error::kNoActiveField;

  definition.activeColour = static_cast<uint8_t>(((activeColour % 128) + 128) % 128);
  definition.usable = error == 0;
  screens_[static_cast<size_t>(screen - 1)] = std::move(definition);
  if (error != 0) widthOrError = error;
}

}  // namespace tvx
