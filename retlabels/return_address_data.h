#pragma once
// What the return-address feature keeps for the whole run: the three lines
// of the return address. They start empty, survive leaving and re-entering
// the feature and are never written to disk.
#include <array>
#include <string>

namespace tvx {

struct ReturnAddressData {
  std::array<std::string, 3> ReturnAddressLines{};
};

}  // namespace tvx
