// The cells of the screens the terminal figures compare, as the program
// draws them on the test machine: the title screen, the main menu, and the
// first screen of every main-menu feature (the screen its item opens). Each
// is written as a file a minimal terminal program can draw the same cells
// from (see floor_screen.c): 25 lines of 80 cells, a cell as the Unicode
// code point and the attribute byte in hexadecimal, "%x:%x ".
//   screen_cells OUT-DIR   also writes OUT-DIR/features: "KEY<TAB>ITEM" per feature
#include <cstdio>
#include <ctime>
#include <fstream>
#include <functional>
#include <iostream>
#include <string>

#include "platform/cp437.h"
#include "platform/key_codes.h"
#include "shell/main_menu.h"
#include "shell/program.h"
#include "tests/support/test_machine.h"

namespace {

using tvx::testing::ScriptExhausted;
using tvx::testing::TestMachine;

void writeCells(const tvx::TextScreen& screen, const std::string& path) {
  std::ofstream out(path);
  for (int row = 1; row <= tvx::TextScreen::kRows; ++row) {
    for (int column = 1; column <= tvx::TextScreen::kColumns; ++column) {
      const tvx::Cell cell = screen.cell(row, column);
      const uint8_t code = cell.character;
      const char32_t shown = code == 0 || code == 255 ? U' ' : tvx::cp437::toUnicode(code);
      char text[24];
      std::snprintf(text, sizeof text, "%x:%x ", static_cast<unsigned>(shown),
                    static_cast<unsigned>(cell.attribute));
      out << text;
    }
    out << '\n';
  }
}

// Today's date, as the real program shows it on the main screen.
tvx::DosDate today() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return {local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

// Runs the program with the keys until it waits for one more, then writes
// the screen it shows.
void screenAfter(const std::vector<int>& keys, const std::string& path) {
  TestMachine machine;
  machine.setDate(today());
  for (int key : keys) machine.type(key);
  try {
    tvx::runProgram(machine);
  } catch (const ScriptExhausted&) {
  }
  writeCells(machine.screen(), path);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: screen_cells OUT-DIR\n";
    return 2;
  }
  const std::string dir = argv[1];
  screenAfter({}, dir + "/title.cells");
  screenAfter({tvx::keys::kEnter}, dir + "/menu.cells");

  TestMachine tableMachine;
  tvx::WindowKit kit(tableMachine);
  std::ofstream features(dir + "/features");
  for (const tvx::FeatureMenuRow& row : tvx::mainMenu(kit, {}).rows) {
    if (row.item == "-" || row.leaves) continue;
    const char key = row.item.front();
    screenAfter({tvx::keys::kEnter, key}, dir + "/" + key + ".cells");
    features << key << '\t' << row.item << '\n';
  }
  return 0;
}
