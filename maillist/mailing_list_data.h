#pragma once
// What the mailing list keeps for the whole run: the current entry, five
// lines (the name, then four lines of address). It starts empty, survives
// leaving and re-entering the feature, and is overwritten by every load and
// by every entry printed.
#include <array>
#include <string>

namespace tvx {

inline constexpr int kEntryLines = 5;

struct MailingListData {
  std::array<std::string, kEntryLines> entry{};
};

}  // namespace tvx
