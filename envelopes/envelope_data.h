#pragma once
// What the envelopes feature keeps for the whole run: three lines of return
// address and five of addressee, its own, apart from the return-address
// labels. They start empty and are never written to disk.
#include <array>
#include <string>

namespace tvx {

inline constexpr int kEnvelopeReturnLines = 3;    // elements 1 to 3
inline constexpr int kEnvelopeAddresseeLines = 5; // elements 4 to 8

struct EnvelopeData {
  std::array<std::string, kEnvelopeReturnLines + kEnvelopeAddresseeLines> EnvelopeLines{};
};

}  // namespace tvx
