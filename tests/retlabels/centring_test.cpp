// Centring of a return-address line in its 24-column field.
#include <gtest/gtest.h>

#include "borders/return_address_print.h"

namespace tvx {
namespace {

TEST(CentreSpaces, HalvesGoToTheEvenNeighbour) {
  // clang-format off
  struct Case {
    int length;
    int spaces;
  } cases[] = {
      // odd lengths: x.5 rounds to even
      {1, 12}, {3, 10}, {5, 10}, {7, 8}, {9, 8}, {11, 6}, {13, 6}, {15, 4}, {17, 4}, {19, 2}, {21, 2}, {23, 0},
      // even lengths: exact
      {0, 12}, {2, 11}, {4, 10}, {10, 7}, {12, 6}, {14, 5}, {22, 1}, {24, 0},
      // never negative
      {25, 0}, {30, 0},
  };
  // clang-format on
  for (const Case& c : cases) EXPECT_EQ(centreSpaces(c.length), c.spaces) << "length " << c.length;
}

}  // namespace
}  // namespace tvx
