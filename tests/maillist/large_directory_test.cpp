// Directories with many entry files: every file is listed, chosen and
// printed, also beyond what a 16-bit count holds. The time these take is
// reported by the test run; nothing here times itself.
#include <cstdio>

#include "tests/maillist/mailing_list_fixture.h"

namespace tvx::testing {
namespace {

std::string fileName(int number) {
  char name[16];
  std::snprintf(name, sizeof name, "E%05d.ML6", number);
  return name;
}
std::vector<std::string> linesOf(int number) {
  return {"Name " + std::to_string(number), "Street", "", "Town", std::to_string(number)};
}

struct LargeDirectory : MailingListScenario {
  void fill(int count) {
    for (int number = 0; number < count; ++number) dir.write(fileName(number), entryFile(linesOf(number)));
  }
  std::string allLabels(int count) {
    std::string out;
    for (int number = 0; number < count; ++number) out += labelBytes(linesOf(number));
    return out;
  }
};

TEST_F(LargeDirectory, TwentyThousandFilesAreListedAndPrintedInOrder) {
  constexpr int kCount = 20000;
  fill(kCount);
  machine.type('b');
  machine.then([&] {
    EXPECT_EQ(text(8, 7, 10), "E00000.ML6");
    EXPECT_EQ(text(20, 7, 10), "E00012.ML6");  // thirteen rows of the list
  });
  machine.type({keys::kEnd, keys::kEnter, keys::kF10});
  expectEntry({"Name 19999", "Street", "", "Town", "19999"});
  machine.type('f');
  machine.then([&] { machine.quietPolls(kCount); });
  machine.type(keys::kEnter);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), allLabels(kCount));
}

TEST_F(LargeDirectory, MoreFilesThanASixteenBitCountDoNotWrap) {
  constexpr int kCount = 32769;
  fill(kCount);
  // The last of them, chosen with End and loaded.
  machine.type({'b', keys::kEnd, keys::kEnter, keys::kF10});
  expectEntry({"Name 32768", "Street", "", "Town", "32768"});
  // Marked at the very end of the list: printed alone.
  machine.type({'e', keys::kEnd, '+', keys::kEnter});
  machine.then([&] { machine.quietPolls(1); });
  machine.type(keys::kEnter);
  machine.then([&] {
    EXPECT_EQ(sent(), labelBytes(linesOf(32768)));
    machine.printer().clearBytes();
  });
  // All of them.
  machine.type('f');
  machine.then([&] { machine.quietPolls(kCount); });
  machine.type(keys::kEnter);
  quit();
  run();
  EXPECT_FALSE(scriptRanOut);
  EXPECT_EQ(sent(), allLabels(kCount));
}

}  // namespace
}  // namespace tvx::testing
