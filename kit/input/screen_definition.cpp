// Defining an input screen: the field-definition lists are checked field by
// field and packed into seven-byte records, with the allowed characters of
// the text fields gathered into one restriction text.
#include <algorithm>
#include <string>
#include <vector>

#include "kit/input/field_kinds.h"
#include "kit/input/input_kit.h"

namespace tvx {

namespace {

using PackedField = InputKit::PackedField;
using ScreenDefinition = InputKit::ScreenDefinition;

// A field's definition code: one of these additions (the largest that fits),
// then optionally auto-advance and display-only, then the kind.
struct CodeAddition {
  int addition;
  int flag;
};
constexpr CodeAddition kEndingAdditions[] = {
    {30000, PackedField::kFlagSelection},
    {20000, PackedField::kFlagLeaveIfChanged},
    {10000, PackedField::kFlagLeaveExit},
};
constexpr int kAutoAdvanceAddition = 1000;
constexpr int kDisplayOnlyAddition = 100;
constexpr int kLargestPlainCode = 1127;  // auto-advance + display-only + kind 27
constexpr int kDisplayOnlyOffset = 100;  // added to the code character
constexpr int kLargestPackedValue = 255;

// The integers of one definition row that the screen keeps.
struct DefinitionRow {
  int code, row, column, width, colour;
};

// What a definition code says: the kind (nullptr for a faulty code), the
// flags and whether the field is only shown.
struct DecodedCode {
  const FieldKindRule* kind = nullptr;
  int flags = 0;
  bool displayOnly = false;
};

DecodedCode decodeCode(int code) {
  DecodedCode decoded;
  int rest = code;
  for (const CodeAddition& ending : kEndingAdditions) {
    if (rest >= ending.addition) {
      rest -= ending.addition;
      decoded.flags |= ending.flag;
      break;
    }
  }
  if (rest > kLargestPlainCode) return {};
  if (rest >= kAutoAdvanceAddition) {
    rest -= kAutoAdvanceAddition;
    decoded.flags |= PackedField::kFlagAutoAdvance;
  }
  if (rest >= kDisplayOnlyAddition) {
    rest -= kDisplayOnlyAddition;
    decoded.displayOnly = true;
    decoded.flags = 0;  // a field that is never entered cannot end the run
  }
  decoded.kind = kindOfDefinitionCode(rest);
  return decoded;
}

// The rows up to the end value, each within the bytes of a packed record; 0
// or the fault of the first row that is not. A row cut short by the end of
// the list is a fault of its code.
int readRows(const std::vector<int>& definitions, std::vector<DefinitionRow>& rows) {
  for (size_t at = 0; at < definitions.size() && definitions[at] != InputKit::kFieldEnd; at += 6) {
    if (at + 6 > definitions.size()) return screen_error::kFieldCode;
    const DefinitionRow row{definitions[at], definitions[at + 1], definitions[at + 2], definitions[at + 3],
                            definitions[at + 4]};
    if (row.row > kLargestPackedValue || row.column > kLargestPackedValue)
      return screen_error::kFieldPosition;
    if (row.width > kLargestPackedValue) return screen_error::kFieldWidth;
    rows.push_back(row);
  }
  return 0;
}

// A width the kind takes, and a place on the screen left of the width limit.
int checkPlace(const DefinitionRow& row, const FieldKindRule& kind, int widthLimit) {
  if (!kind.fits(row.width)) return screen_error::kFieldWidth;
  if (row.row < 1 || row.row > TextScreen::kRows || row.column < 1 || row.column + row.width > widthLimit)
    return screen_error::kFieldPosition;
  return 0;
}

// Adds a restriction to the screen's restriction text, its position from 1
// into the flags; 0 or the fault of a restriction that does not fit.
int keepRestriction(ScreenDefinition& definition, const std::string& restriction, int& flags) {
  if (restriction.size() > static_cast<size_t>(InputKit::kMaxRestriction) ||
      definition.restrictionText.size() + 1 + restriction.size() >
          static_cast<size_t>(InputKit::kMaxRestrictionText))
    return screen_error::kRestrictionTooLong;
  flags |= static_cast<int>(definition.restrictionText.size()) + 1;
  definition.restrictionText += static_cast<char>(restriction.size());
  definition.restrictionText += restriction;
  return 0;
}

PackedField pack(const DefinitionRow& row, const DecodedCode& code) {
  PackedField packed;
  packed.bytes[0] =
      static_cast<uint8_t>(code.kind->codeCharacter + (code.displayOnly ? kDisplayOnlyOffset : 0));
  packed.bytes[1] = static_cast<uint8_t>(row.row);
  packed.bytes[2] = static_cast<uint8_t>(row.column);
  packed.bytes[3] = static_cast<uint8_t>(row.width);
  packed.bytes[4] = static_cast<uint8_t>(row.colour & 0x7F);
  packed.bytes[5] = static_cast<uint8_t>(code.flags & 0xFF);
  packed.bytes[6] = static_cast<uint8_t>((code.flags >> 8) & 0xFF);
  return packed;
}

// One field checked and added to the screen; 0 or its fault. Only a text
// field that is entered keeps its restriction.
int addField(ScreenDefinition& definition, const DefinitionRow& row, const std::string& restriction,
             int widthLimit) {
  DecodedCode code = decodeCode(row.code);
  if (code.kind == nullptr) return screen_error::kFieldCode;
  if (const int fault = checkPlace(row, *code.kind, widthLimit)) return fault;
  if (!code.displayOnly && code.kind->field.kind == InputKit::Kind::kText && !restriction.empty()) {
    if (const int fault = keepRestriction(definition, restriction, code.flags)) return fault;
  }
  definition.fields.push_back(pack(row, code));
  return 0;
}

bool anyEntered(const std::vector<PackedField>& fields) {
  return std::any_of(fields.begin(), fields.end(),
                     [](const PackedField& field) { return !field.displayOnly(); });
}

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
  std::vector<DefinitionRow> rows;
  int error = readRows(definitions, rows);
  for (size_t index = 0; index < rows.size() && error == 0; ++index) {
    const std::string restriction = index < restrictions.size() ? restrictions[index] : std::string();
    error = addField(definition, rows[index], restriction, widthLimit);
  }
  if (error == 0 && !anyEntered(definition.fields)) error = screen_error::kNoActiveField;

  definition.activeColour = static_cast<uint8_t>(((activeColour % 128) + 128) % 128);
  definition.usable = error == 0;
  screens_[static_cast<size_t>(screen - 1)] = std::move(definition);
  if (error != 0) widthOrError = error;
}

}  // namespace tvx
