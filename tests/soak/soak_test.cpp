// The whole program under random keys: every feature visited, the printer
// switched off and on and failing mid-job at random, and every return to
// the main menu showing the main screen exactly. The suite types 20,000
// keys; TVX_SOAK_KEYS=1000000 runs the long soak (TVX_SOAK_SEED picks the
// keys). Leaks are the sanitizer build's to find.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <iostream>

#include "platform/dos.h"
#include "platform/key_codes.h"
#include "platform/posix/posix_services.h"
#include "shell/program.h"
#include "tests/soak/soak_machine.h"
#include "tests/support/temp_directory.h"

namespace tvx::testing {
namespace {

long fromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

TEST(Soak, RandomKeysThroughEveryFeatureAlwaysComeBackToTheMainScreen) {
  const long keys = fromEnvironment("TVX_SOAK_KEYS", 20000);
  const auto seed = static_cast<uint32_t>(fromEnvironment("TVX_SOAK_SEED", 1991));
  TempDirectory directory;
  // A few entry files for the mailing list to load, print and delete.
  directory.write("SMITH.ML6", "Jane Smith\r\n12 Elm Street\r\nApt 4\r\nSpringfield, IL 62701\r\nUSA\r\n");
  directory.write("JONES.ML6", "Bob Jones\n1 Main St\n\nAnytown\n");
  directory.write("ODD.ML6", std::string("\0\x01\xff\r\r\n", 6));

  const TextScreen reference = mainMenuReference();
  SoakMachine machine(seed, keys, reference);
  machine.setDos(makePosixDos(directory.path()));

  const auto start = std::chrono::steady_clock::now();
  for (;;) {
    try {
      runProgram(machine);
    } catch (const ScriptExhausted&) {
      break;
    }
    // Back in DOS: the screen is blank light grey on blue.
    for (const Cell& cell : machine.screen().cells()) ASSERT_EQ(cell, (Cell{' ', 0x17}));
    machine.programEnded();
  }
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();

  const SoakCounts& counts = machine.counts();
  EXPECT_EQ(machine.mismatch(), "") << "seed " << seed;
  EXPECT_GE(counts.keys, keys - 1);
  std::cout << counts.keys << " keys in " << seconds << " s (seed " << seed << "): " << counts.mainMenuReturns
            << " returns to the main menu, " << counts.programRuns << " exits, " << counts.printerToggles
            << " printer switches, " << counts.printerFailures << " failures mid-job\n";
  for (size_t item = 0; item < mainMenuItems().size(); ++item) {
    const std::string_view name = mainMenuItems()[item].name;
    std::cout << "  " << name << ": chosen " << counts.chosen[item] << "\n";
    EXPECT_GT(counts.chosen[item], 0) << name << " never chosen";
  }
  EXPECT_GT(counts.mainMenuReturns, 20);
}

// The soak's own check: a return to a main menu that is not the one the
// program first showed is reported, with where it differs.
TEST(Soak, ReportsAReturnToAMainMenuThatDiffers) {
  TextScreen reference = mainMenuReference();
  Cell changed = reference.cell(25, 80);
  changed.character ^= 1;
  reference.setCell(25, 80, changed);
  SoakMachine machine(7, 0, reference);
  machine.type({'A', keys::kEscape, keys::kEscape, keys::kEscape, keys::kEscape});
  try {
    runProgram(machine);
  } catch (const ScriptExhausted&) {
  }
  EXPECT_EQ(machine.counts().chosen[0], 1);  // the first item, chosen by its letter
  EXPECT_NE(machine.mismatch().find("row 25 column 80"), std::string::npos) << machine.mismatch();
}

}  // namespace
}  // namespace tvx::testing
