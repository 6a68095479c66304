/*
 * Finds kinds of field in one constant table and applies what a kind says about allowed characters
 * and letter case. The three lookups share findRule and hand out a pointer into the table, which
 * stays valid for the whole run, or nullptr when no row matches. They do not look at the width, so
 * a caller has to ask the row's fits before using its field. The last two functions work from a
 * kind already found, and nothing here keeps state between calls.
 */
#include "kit/input/field_kinds.h"

#include <algorithm>

#include "kit/input/field_text.h"
#include "kit/windows/text_case.h"

namespace tvx {

namespace {

using Kind = InputKit::Kind;
using CaseRule = InputKit::CaseRule;
using FieldKind = InputKit::FieldKind;

constexpr int kTextWidth = 79;  // the widest text field
constexpr int kNumberWidth = 15;  // the widest number field

constexpr FieldKind number(int decimals) { return {Kind::kNumber, decimals, false, CaseRule::kNone}; }
// Zero fill also switches off right alignment, since FieldKind::rightAligned wants a number
// without it.
constexpr FieldKind zeroFilled(int decimals) { return {Kind::kNumber, decimals, true, CaseRule::kNone}; }
constexpr FieldKind text(CaseRule caseRule) { return {Kind::kText, 0, false, caseRule}; }
constexpr FieldKind kDate{Kind::kDate, 0, false, CaseRule::kNone};

// A number keeps a digit before its decimals.
constexpr FieldKindRule kRules[] = {
    {0, '0', "0", number(0), 1, kNumberWidth, false},
    {1, '1', "1", number(1), 2, kNumberWidth, false},
    {2, '2', "2", number(2), 3, kNumberWidth, false},
    {3, '3', "3", number(3), 4, kNumberWidth, false},
    {4, '4', "4", number(4), 5, kNumberWidth, false},
    {5, '5', "5", number(5), 6, kNumberWidth, false},
    {6, '6', "6", number(6), 7, kNumberWidth, false},
    {7, 'A', "A", text(CaseRule::kNone), 1, kTextWidth, false},
    {8, 'D', "D", kDate, 8, 10, true},
    {10, ':', "P0", zeroFilled(0), 1, kNumberWidth, false},
    {11, ';', "P1", zeroFilled(1), 2, kNumberWidth, false},
    {12, '<', "P2", zeroFilled(2), 3, kNumberWidth, false},
    {13, '=', "P3", zeroFilled(3), 4, kNumberWidth, false},
    {14, '>', "P4", zeroFilled(4), 5, kNumberWidth, false},
    {15, '?', "P5", zeroFilled(5), 6, kNumberWidth, false},
    {16, '@', "P6", zeroFilled(6), 7, kNumberWidth, false},
    {17, 'U', "U", text(CaseRule::kUpper), 1, kTextWidth, false},
    {27, 'L', "L", text(CaseRule::kLower), 1, kTextWidth, false},
};

constexpr char kDigits[] = "1234567890";

template <typename Matches>
const FieldKindRule* findRule(Matches matches) {
  // Rows are tried in table order and the first match wins.
  const auto* found = std::find_if(std::begin(kRules), std::end(kRules), matches);
  return found == std::end(kRules) ? nullptr : found;
}

}  // namespace

std::span<const FieldKindRule> fieldKindRules() { return kRules; }

// The codes have gaps (9, and 18 to 26), so they are compared and not used as an index: code 10 is
// the row at index 9.
const FieldKindRule* kindOfDefinitionCode(int code) {
  return findRule([code](const FieldKindRule& rule) { return rule.definitionCode == code; });
}

const FieldKindRule* kindOfCodeCharacter(char codeCharacter) {
  return findRule([codeCharacter](const FieldKindRule& rule) { return rule.codeCharacter == codeCharacter; });
}

const FieldKindRule* kindOfFieldCode(std::string_view code) {
  std::string upper = asciiUpper(code);
  // Turns "2P" into the table's spelling "P2"; "PP" needs no swap and matches no row.
  if (upper.size() == 2 && upper[1] == 'P' && upper[0] != 'P') std::swap(upper[0], upper[1]);
  return findRule([&upper](const FieldKindRule& rule) { return rule.fieldCode == upper; });
}

std::string kindCharacters(InputKit::Kind kind, char decimalPoint, int dateFormat,
                           const std::string& allowed) {
  // With a decimal point of ',' this gives "1234567890-,".
  if (kind == Kind::kNumber) return std::string(kDigits) + "-" + decimalPoint;
  if (kind == Kind::kDate) return std::string(kDigits) + dateSeparator(dateFormat);
  return allowed;
}

// Number and date rows carry CaseRule::kNone, so their text comes back unchanged.
std::string inFieldCase(const InputKit::FieldKind& field, std::string_view text) {
  if (field.caseRule == CaseRule::kUpper) return upperCase(text);
  if (field.caseRule == CaseRule::kLower) return lowerCase(text);
  return std::string(text);
}

}  // namespace tvx
