// SORTST: the order of texts in both modes, the untouched element 0, and the
// range stack staying within log2(N) for sorted, reversed, equal and random
// tables far beyond 32767 elements.
#include "kit/files/string_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <random>
#include <string>
#include <vector>

namespace tvx {
namespace {

constexpr const char* kElementZero = "element zero stays";

std::vector<std::string> table(std::vector<std::string> elements) {
  elements.insert(elements.begin(), kElementZero);
  return elements;
}

std::vector<std::string> sorted(std::vector<std::string> elements, int exact) {
  std::vector<std::string> t = table(std::move(elements));
  SORTST(t, static_cast<int>(t.size()) - 1, exact);
  EXPECT_EQ(t[0], kElementZero);
  return {t.begin() + 1, t.end()};
}

// An ordering written independently of the sort: unsigned bytes, a-z as A-Z
// when case is ignored.
std::string folded(const std::string& text, bool ignoreCase) {
  std::string result = text;
  if (ignoreCase) {
    for (char& c : result) {
      if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    }
  }
  return result;
}

bool inOrder(const std::string& a, const std::string& b, bool ignoreCase) {
  std::string x = folded(a, ignoreCase);
  std::string y = folded(b, ignoreCase);
  return !std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end(), [](char p, char q) {
    return static_cast<unsigned char>(p) < static_cast<unsigned char>(q);
  });
}

TEST(StringSortTest, SingleElementIsLeftAlone) {
  EXPECT_EQ(sorted({"zeta"}, 0), std::vector<std::string>{"zeta"});
  EXPECT_EQ(sorted({"zeta"}, 1), std::vector<std::string>{"zeta"});
}

TEST(StringSortTest, IgnoringCaseKeepsEachTextsOwnCase) {
  std::vector<std::string> result = sorted({"abd", "SMITH.ML6", "Abc", "jones.ml6", "smith.ml6"}, 0);
  EXPECT_EQ(result[0], "Abc");
  EXPECT_EQ(result[1], "abd");
  EXPECT_EQ(result[2], "jones.ml6");
  // Equal when case is ignored: both kept, side by side, in either order.
  std::vector<std::string> smiths = {result[3], result[4]};
  std::sort(smiths.begin(), smiths.end());
  EXPECT_EQ(smiths, (std::vector<std::string>{"SMITH.ML6", "smith.ml6"}));
}

struct OrderCase {
  std::vector<std::string> input;
  int exact;
  std::vector<std::string> expected;
};

class SortOrderTest : public ::testing::TestWithParam<OrderCase> {};

TEST_P(SortOrderTest, GivesTheExpectedOrder) {
  EXPECT_EQ(sorted(GetParam().input, GetParam().exact), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(Orders, SortOrderTest,
                         ::testing::Values(
        // Exact: every capital before every small letter.
                             OrderCase{{"abd", "Abc", "ABD"}, 1, {"ABD", "Abc", "abd"}},
                             OrderCase{{"abd", "Abc", "ABD"}, -7, {"ABD", "Abc", "abd"}},
                             OrderCase{{"b", "a", "Z", "A"}, 1, {"A", "Z", "a", "b"}},
                             OrderCase{{"b", "a", "Z", "A"}, 0, {"A", "a", "b", "Z"}},
        // A beginning sorts first; the empty text before everything.
                             OrderCase{{"ABC", "AB", "", "A"}, 0, {"", "A", "AB", "ABC"}},
                             OrderCase{{"ABC", "AB", "", "A"}, 1, {"", "A", "AB", "ABC"}},
        // Bytes compare unsigned: PC letters above 127 come after z.
                             OrderCase{{"\x82tude", "zebra", "Zoo"}, 1, {"Zoo", "zebra", "\x82tude"}},
        // Only a to z are folded: e-acute (130) and E-acute (144) stay apart,
        // and [ (91) sorts after z when case is ignored.
                             OrderCase{{"\x90", "\x82", "z", "["}, 0, {"z", "[", "\x82", "\x90"}},
                             OrderCase{{"\x90", "\x82", "z", "["}, 1, {"[", "z", "\x82", "\x90"}},
                             OrderCase{{"B", "a"}, 0, {"a", "B"}}, OrderCase{{"a", "B"}, 1, {"B", "a"}}));

TEST(StringSortTest, SortsOnlyTheFirstCountElements) {
  std::vector<std::string> t = table({"d", "c", "b", "a"});
  SORTST(t, 2, 0);
  EXPECT_EQ(t, (std::vector<std::string>{kElementZero, "c", "d", "b", "a"}));
}

TEST(StringSortTest, CountBeyondTheTableIsLimitedToIt) {
  std::vector<std::string> t = table({"b", "a"});
  SORTST(t, 1000, 0);
  EXPECT_EQ(t, (std::vector<std::string>{kElementZero, "a", "b"}));
  std::vector<std::string> empty;
  SORTST(empty, 5, 0);
  EXPECT_TRUE(empty.empty());
}

TEST(StringSortTest, SwapsTextsWithoutCopyingTheirCharacters) {
  // Texts too long to live inside the string object: their buffers must
  // travel with them.
  std::vector<std::string> t = table({});
  for (int k = 0; k < 200; ++k) t.push_back("entry file name number " + std::to_string((k * 7919) % 200));
  std::vector<std::pair<std::string, const char*>> buffers;
  for (size_t k = 1; k < t.size(); ++k) buffers.emplace_back(t[k], t[k].data());
  SORTST(t, 200, 0);
  for (const auto& [text, buffer] : buffers) {
    auto found = std::find(t.begin() + 1, t.end(), text);
    ASSERT_NE(found, t.end());
    EXPECT_EQ(found->data(), buffer) << text;
  }
}

// --- Large tables of every shape ---

enum class Shape { kSorted, kReversed, kAllEqual, kRandom, kOrganPipe, kFewDistinct, kMixedCase };

struct LargeCase {
  Shape shape;
  int count;
};

std::string nameOf(int k) {
  std::string digits = std::to_string(k);
  return std::string(8 - digits.size(), '0') + digits + ".ML6";
}

std::vector<std::string> shaped(Shape shape, int count) {
  std::vector<std::string> elements;
  elements.reserve(count);
  std::mt19937 random(12345u + static_cast<unsigned>(count));
  for (int k = 0; k < count; ++k) {
    switch (shape) {
      case Shape::kSorted: elements.push_back(nameOf(k)); break;
      case Shape::kReversed: elements.push_back(nameOf(count - k)); break;
      case Shape::kAllEqual: elements.push_back("SMITH.ML6"); break;
      case Shape::kRandom: elements.push_back(nameOf(static_cast<int>(random() % 100000000u))); break;
      case Shape::kOrganPipe: elements.push_back(nameOf(k < count / 2 ? k : count - k)); break;
      case Shape::kFewDistinct: elements.push_back(nameOf(static_cast<int>(random() % 3))); break;
      case Shape::kMixedCase: {
        std::string name = "name" + nameOf(static_cast<int>(random() % 1000));
        for (char& c : name) {
          if (random() % 2 != 0 && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
        }
        elements.push_back(name);
        break;
      }
    }
  }
  return elements;
}

void PrintTo(const LargeCase& c, std::ostream* out) {
  static const char* const kShapes[] = {"sorted",     "reversed",     "all equal", "random",
                                        "organ pipe", "few distinct", "mixed case"};
  *out << kShapes[static_cast<int>(c.shape)] << " x " << c.count;
}

class LargeSortTest : public ::testing::TestWithParam<LargeCase> {};

TEST_P(LargeSortTest, SortsInPlaceWithinTheRangeStackBound) {
  const int count = GetParam().count;
  for (int exact : {0, 1}) {
    std::vector<std::string> original = shaped(GetParam().shape, count);
    std::vector<std::string> t = table(original);
    SortStatistics statistics;
    sortTexts(t, count, exact, &statistics);

    ASSERT_EQ(t.size(), size_t(count) + 1);
    EXPECT_EQ(t[0], kElementZero);
    for (int k = 1; k < count; ++k) {
      ASSERT_TRUE(inOrder(t[k], t[k + 1], exact == 0)) << "at " << k << ": " << t[k] << " " << t[k + 1];
    }
    // The same texts, only moved.
    std::vector<std::string> after(t.begin() + 1, t.end());
    std::sort(original.begin(), original.end());
    std::sort(after.begin(), after.end());
    ASSERT_EQ(after, original);

    // Each range waiting on the stack is at least twice the one being worked
    // on, so the stack never holds more than log2(count) ranges: at most 15
    // for any count up to 32767, where the PC program's 16 places sufficed.
    EXPECT_LE(statistics.deepestRangeStack, std::bit_width(static_cast<unsigned>(count)) - 1);
    if (count <= 32767) {
      EXPECT_LE(statistics.deepestRangeStack, 15);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, LargeSortTest,
    ::testing::Values(LargeCase{Shape::kSorted, 2}, LargeCase{Shape::kReversed, 2},
                      LargeCase{Shape::kReversed, 3}, LargeCase{Shape::kRandom, 17},
                      LargeCase{Shape::kSorted, 32767}, LargeCase{Shape::kReversed, 32767},
                      LargeCase{Shape::kAllEqual, 32767}, LargeCase{Shape::kRandom, 32767},
                      LargeCase{Shape::kFewDistinct, 32767}, LargeCase{Shape::kMixedCase, 32767},
                      LargeCase{Shape::kSorted, 32768}, LargeCase{Shape::kRandom, 65537},
                      LargeCase{Shape::kSorted, 200000}, LargeCase{Shape::kReversed, 200000},
                      LargeCase{Shape::kAllEqual, 200000}, LargeCase{Shape::kRandom, 200000},
                      // Rising then falling puts the largest text in the middle of
                      // every range: the sort's slowest case (quadratic time), in
                      // which the stack must still stay shallow.
                      LargeCase{Shape::kOrganPipe, 3000}));

}  // namespace
}  // namespace tvx
