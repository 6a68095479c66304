#pragma once
// A fresh window kit on a test machine whose screen is covered with a
// pattern of varied characters and attributes, so that a cell put back
// wrongly (or not at all) shows.
#include <gtest/gtest.h>

#include <array>

#include "kit/windows/window_kit.h"
#include "tests/support/test_machine.h"

namespace tvx::testing {

inline void fillWithPattern(TextScreen& screen) {
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int column = 1; column <= TextScreen::kColumns; ++column)
      screen.setCell(row, column,
                     Cell{static_cast<uint8_t>('A' + (row * 7 + column) % 26),
                          static_cast<uint8_t>((row * 3 + column * 5) % 127 + 1)});
}

class KitTest : public ::testing::Test {
 protected:
  KitTest() : kit(machine) {
    kit.INITWIND(0, 0, 8, 0, 0);
    fillWithPattern(machine.screen());
  }

  TextScreen& screen() { return machine.screen(); }
  Cell at(int row, int column) { return machine.screen().cell(row, column); }
  std::array<Cell, TextScreen::kRows * TextScreen::kColumns> snapshot() { return machine.screen().cells(); }
  void make(int window, const std::string& title, int row, int column, int width, int height, int colour,
            int style) {
    kit.MAKEWIND(window, title, row, column, width, height, colour, style);
  }

  TestMachine machine;
  WindowKit kit;
};

}  // namespace tvx::testing
