// The table of field kinds against the two ways a field is given its kind:
// the kind number of a screen definition and the field code of GETFIELD.
// Every kind is found by each of its names, keeps its kind in a packed
// screen field (display-only or not), is taken by a screen definition at
// exactly the widths the field input takes it at, and is edited inside a
// running screen as its field code is alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <stdexcept>
#include <string>

#include "kit/input/field_kinds.h"
#include "tests/kit/input/input_fixture.h"

namespace tvx {
namespace {

using testing::InputFixture;
namespace k = keys;

// Each kind as the feature screens number it, the field code naming the
// same kind, a text to type into such a field and what the field makes of
// it (at 15 characters for a number, 30 for a text).
struct Naming {
  int definitionCode;
  const char* fieldCode;
  const char* typed;
  const char* entered;
};

// clang-format off
const Naming kNamings[] = {
    {0,  "0",  "-12",        "-12"},
    {1,  "1",  "1.25",       "1.2"},
    {2,  "2",  "1.25",       "1.25"},
    {3,  "3",  "1.25",       "1.250"},
    {4,  "4",  "1.25",       "1.2500"},
    {5,  "5",  "1.25",       "1.25000"},
    {6,  "6",  "1.25",       "1.250000"},
    {7,  "A",  "aB\x84",     "aB\x84"},
    {8,  "D",  "02-29-1996", "02-29-1996"},
    {10, "P0", "-12",        "-00000000000012"},
    {11, "P1", "1.25",       "0000000000001.2"},
    {12, "P2", "1.25",       "000000000001.25"},
    {13, "P3", "1.25",       "00000000001.250"},
    {14, "P4", "1.25",       "0000000001.2500"},
    {15, "P5", "1.25",       "000000001.25000"},
    {16, "P6", "1.25",       "00000001.250000"},
    {17, "U",  "aB\x84",     "AB\x8E"},
    {27, "L",  "aB\x84",     "ab\x84"},
};
// clang-format on

const FieldKindRule& ruleOf(const Naming& naming) {
  const FieldKindRule* rule = kindOfDefinitionCode(naming.definitionCode);
  if (rule == nullptr) throw std::logic_error("no kind numbered " + std::to_string(naming.definitionCode));
  return *rule;
}

// The widest number, a date's own widest, a text of 30.
int roomyWidth(const FieldKindRule& rule) { return std::min(rule.maximumWidth, 30); }

TEST(FieldKinds, EveryKindIsFoundByEachOfItsNames) {
  for (const Naming& naming : kNamings) {
    const FieldKindRule& rule = ruleOf(naming);
    EXPECT_EQ(kindOfFieldCode(naming.fieldCode), &rule) << naming.fieldCode;
    EXPECT_EQ(kindOfCodeCharacter(rule.codeCharacter), &rule) << naming.fieldCode;
  }
  for (const FieldKindRule& rule : fieldKindRules()) {
    const bool named = std::any_of(std::begin(kNamings), std::end(kNamings), [&](const Naming& naming) {
      return naming.definitionCode == rule.definitionCode;
    });
    EXPECT_TRUE(named) << "kind " << rule.definitionCode << " (" << rule.fieldCode << ")";
  }
}

TEST(FieldKinds, APackedFieldKeepsItsKindWhetherEnteredOrOnlyShown) {
  for (const Naming& naming : kNamings) {
    const FieldKindRule& rule = ruleOf(naming);
    const int width = rule.minimumWidth;
    InputFixture fixture;
    ASSERT_EQ(fixture.define(1, {naming.definitionCode, 1, 1, width, 7, 99,        //
                                 naming.definitionCode + 100, 2, 1, width, 7, 99,  //
                                 InputKit::kFieldEnd}),
              80)
        << naming.fieldCode;
    const std::vector<InputKit::PackedField>& fields = fixture.input.screenDefinition(1)->fields;
    EXPECT_FALSE(fields[0].displayOnly()) << naming.fieldCode;
    EXPECT_TRUE(fields[1].displayOnly()) << naming.fieldCode;
    for (const InputKit::PackedField& field : fields)
      EXPECT_EQ(kindOfCodeCharacter(field.kindCharacter()), &rule) << naming.fieldCode;
  }
}

TEST(FieldKinds, ADefinitionTakesAKindAtTheWidthsTheFieldInputTakesItAt) {
  for (const Naming& naming : kNamings) {
    for (int width = 0; width <= 80; ++width) {
      InputFixture screen;
      const int defined = screen.define(1, {naming.definitionCode, 1, 1, width, 7, 99, InputKit::kFieldEnd});
      EXPECT_TRUE(defined == 80 || defined == screen_error::kFieldWidth) << naming.fieldCode << " " << width;

      InputFixture alone;  // no keys: only the kind the field was given counts
      std::string allowed, text;
      int code = 0;
      try {
        alone.input.GETFIELD("", naming.fieldCode, 1, 1, width, 7, allowed, text, code, 0);
      } catch (const testing::ScriptExhausted&) {
      }
      const bool taken = alone.input.editor().kind != InputKit::Kind::kNone;
      EXPECT_EQ(defined == 80, taken) << naming.fieldCode << " of width " << width;
    }
  }
}

TEST(FieldKinds, AScreenFieldIsEditedAsItsFieldCodeAlone) {
  for (const Naming& naming : kNamings) {
    const int width = roomyWidth(ruleOf(naming));
    InputFixture alone;
    alone.machine.typeText(naming.typed);
    alone.machine.type(k::kEnter);
    std::string allowed, text;
    int code = 0;
    alone.input.GETFIELD("", naming.fieldCode, 1, 1, width, 7, allowed, text, code, 0);
    ASSERT_EQ(code, exit_code::kEnter) << naming.fieldCode;
    EXPECT_EQ(text, naming.entered) << naming.fieldCode;

    InputFixture screen;
    ASSERT_EQ(screen.define(1, {naming.definitionCode, 5, 1, width, 7, 99, InputKit::kFieldEnd}), 80);
    screen.machine.typeText(naming.typed);
    screen.machine.type(k::kEnter);  // back into the only field, where the keys run out
    std::vector<std::string> values{""};
    int field = 1, flagged = 0, exitCode = 0;
    EXPECT_THROW(screen.input.RUNSCREEN(1, field, "", flagged, exitCode, values), testing::ScriptExhausted);
    EXPECT_EQ(values[0], text) << naming.fieldCode;
    EXPECT_EQ(screen.input.editor().kind, alone.input.editor().kind) << naming.fieldCode;
    EXPECT_EQ(screen.input.editor().decimals, alone.input.editor().decimals) << naming.fieldCode;
    EXPECT_EQ(screen.input.editor().caseRule, alone.input.editor().caseRule) << naming.fieldCode;
  }
}

}  // namespace
}  // namespace tvx
