#pragma once
// The kinds of field the input kit knows, in one table: how GETFIELD's field
// code and a screen definition's kind number name a kind, the code character
// a packed screen field keeps for it, what the kind makes of the field (text
// with a case rule, a number with its decimals, a date) and the widths it
// may have.
#include <span>
#include <string>
#include <string_view>

#include "kit/input/input_kit.h"

namespace tvx {

struct FieldKindRule {
  int definitionCode;          // the kind in a screen's field definitions
  char codeCharacter;          // the kind in a packed screen field
  std::string_view fieldCode;  // GETFIELD's field code for it, in capitals
  InputKit::FieldKind field;
  int minimumWidth;
  int maximumWidth;
  bool dateWidths;  // only the two ends of the range: 8 or 10

  bool fits(int width) const {
    if (dateWidths) return width == minimumWidth || width == maximumWidth;
    return width >= minimumWidth && width <= maximumWidth;
  }
};

// Every kind, one row each.
std::span<const FieldKindRule> fieldKindRules();

// The kind of a definition code (0 to 27, without the additions), of a
// packed field's code character (without the display-only offset), or of a
// field code in any case, with a zero-filled number written "P2" or "2P".
// nullptr for none.
const FieldKindRule* kindOfDefinitionCode(int code);
const FieldKindRule* kindOfCodeCharacter(char codeCharacter);
const FieldKindRule* kindOfFieldCode(std::string_view code);

// The characters a number or a date field takes, in place of any the caller
// allows: digits with the sign and the decimal point, or digits with the
// separator of the date format (1 to 5). A text field, or a field of no
// kind, takes the caller's `allowed`.
std::string kindCharacters(InputKit::Kind kind, char decimalPoint, int dateFormat,
                           const std::string& allowed);

// A text in a text field's case.
std::string inFieldCase(const InputKit::FieldKind& field, std::string_view text);

}  // namespace tvx
