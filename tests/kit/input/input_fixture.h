#pragma once
// A fresh stand-in PC with a window kit and an input kit over it, set up as
// the program's start-up does.
#include <string>
#include <vector>

#include "kit/input/input_kit.h"
#include "kit/windows/window_kit.h"
#include "platform/key_codes.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {

struct InputFixture {
  TestMachine machine;
  WindowKit kit{machine};
  InputKit input{kit};

  InputFixture() {
    kit.INITWIND(0, 0, 8, 0, 0);
    input.SETINPUT(0, 1, "");
  }

  // Defines `screen` from field rows; returns the width-or-error result.
  int define(int screen, const std::vector<int>& definitions,
             const std::vector<std::string>& restrictions = {}, const std::string& exitString = "0",
             int activeColour = 0) {
    int widthOrError = 80;
    input.DEFSCREEN(screen, widthOrError, exitString, definitions, restrictions, activeColour);
    return widthOrError;
  }

  std::string text(int row, int column, int length) const {
    return screenText(machine.screen(), row, column, length);
  }
  uint8_t attribute(int row, int column) const { return attributeAt(machine.screen(), row, column); }
  const Cursor& cursor() const { return machine.screen().cursor(); }
};

}  // namespace tvx::testing
