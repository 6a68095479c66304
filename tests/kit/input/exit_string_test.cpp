// Exit strings: which keys end an input, for a screen and for the
// stand-alone field.
#include <gtest/gtest.h>

#include "kit/input/input_kit.h"

namespace tvx {
namespace {

constexpr int kF10 = 1 << 10;

struct ExitCase {
  const char* text;
  int screenMask;
  int globalMask;
  bool enterFlag;
};

// Digits set the bit of their own number, with 0 standing for bit 10, so "123456789" gives 0x3FE.
// One unknown character voids the whole string: "R0?" loses both its F10 bit and its Enter flag. R
// counts only in the global string, so "r0" gives no screen mask at all.
const ExitCase kExitCases[] = {
    {"", 0, 0, false},
    {"0", kF10, kF10, false},
    {"0U", kF10 | InputKit::kMaskPageUp, kF10 | InputKit::kMaskPageUp, false},
    {"0u", kF10 | InputKit::kMaskPageUp, kF10 | InputKit::kMaskPageUp, false},
    {"123456789", 0x3FE, 0x3FE, false},
    {"DE", InputKit::kMaskPageDown | InputKit::kMaskEscapeKeep,
     InputKit::kMaskPageDown | InputKit::kMaskEscapeKeep, false},
    {"0X", 0, 0, false},
    {"0 ", 0, 0, false},
    {"R", 0, 0, true},
    {"r0", 0, kF10, true},
    {"R0?", 0, 0, false},
};

TEST(ExitStrings, TableOfCases) {
  for (const ExitCase& c : kExitCases) {
    EXPECT_EQ(InputKit::screenExitMask(c.text), c.screenMask) << "\"" << c.text << "\"";
    // Starting from the opposite value makes a parse that never writes the flag fail.
    bool enterFlag = !c.enterFlag;
    EXPECT_EQ(InputKit::parseExitString(c.text, enterFlag), c.globalMask) << "\"" << c.text << "\"";
    if (*c.text != '\0') {
      EXPECT_EQ(enterFlag, c.enterFlag) << "\"" << c.text << "\"";
    }
  }
}

TEST(ExitStrings, AnEmptyGlobalStringLeavesTheEnterFlag) {
  bool enterFlag = true;
  EXPECT_EQ(InputKit::parseExitString("", enterFlag), 0);
  EXPECT_TRUE(enterFlag);
}

}  // namespace
}  // namespace tvx
