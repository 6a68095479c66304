#include "kit/files/string_sort.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tvx {
namespace {

// Each range kept on the stack is at least twice the size of the one worked
// on, so a count of at most 2^31 - 1 never needs more than 30 places. (A
// stack of 16 is enough for every count below 131072.)
constexpr int kRangeStackPairs = 32;

struct Range {
  std::ptrdiff_t low;
  std::ptrdiff_t high;
};

unsigned char upperCased(unsigned char byte) {
  return byte >= 'a' && byte <= 'z' ? static_cast<unsigned char>(byte - 'a' + 'A') : byte;
}

std::string upperCasedText(const std::string& text) {
  std::string upper = text;
  for (char& byte : upper) byte = static_cast<char>(upperCased(static_cast<unsigned char>(byte)));
  return upper;
}

// <0, 0, >0 as element is below, equal to or above pivot. In the
// case-ignoring mode the pivot is already upper-cased and the element is
// upper-cased on the fly, so no comparison makes a copy.
int compareToPivot(std::string_view element, std::string_view pivot, bool ignoreCase) {
  if (!ignoreCase) return element.compare(pivot);
  size_t common = element.size() < pivot.size() ? element.size() : pivot.size();
  for (size_t k = 0; k < common; ++k) {
    int a = upperCased(static_cast<unsigned char>(element[k]));
    int b = static_cast<unsigned char>(pivot[k]);
    if (a != b) return a - b;
  }
  if (element.size() == pivot.size()) return 0;
  return element.size() < pivot.size() ? -1 : 1;
}

void noRest(size_t, size_t) {}

// The ranges still to sort, kept as a quicksort keeps them: the larger part
// of each split waits here while the smaller one is worked on.
class RangeStack {
 public:
  explicit RangeStack(SortStatistics* statistics) : statistics_(statistics) {}

  void push(std::ptrdiff_t low, std::ptrdiff_t high) {
    ranges_[used_++] = Range{low, high};
    if (statistics_ != nullptr && used_ > statistics_->deepestRangeStack)
      statistics_->deepestRangeStack = used_;
  }
  Range pop() { return ranges_[--used_]; }
  bool empty() const { return used_ == 0; }

 private:
  std::array<Range, kRangeStackPairs> ranges_;
  int used_ = 0;
  SortStatistics* statistics_;
};

// Where one partition left its range: every element up to leftEnd is at
// most the pivot, every one from rightStart on is at least it.
struct Split {
  std::ptrdiff_t leftEnd;
  std::ptrdiff_t rightStart;
};

// One partition of table[range] around its middle element. `pivot` is the
// caller's buffer, so that the case-ignoring mode reuses one allocation.
template <typename SwapRest>
Split partition(std::vector<std::string>& table, Range range, bool ignoreCase, std::string& pivot,
                const SwapRest& swapRest) {
  std::ptrdiff_t i = range.low;
  std::ptrdiff_t j = range.high;
  const std::string& middle = table[static_cast<size_t>((range.low + range.high) / 2)];
  pivot = ignoreCase ? upperCasedText(middle) : middle;
  do {
    while (compareToPivot(table[static_cast<size_t>(i)], pivot, ignoreCase) < 0) ++i;
    while (compareToPivot(table[static_cast<size_t>(j)], pivot, ignoreCase) > 0) --j;
    if (j >= i) {
      table[static_cast<size_t>(i)].swap(table[static_cast<size_t>(j)]);
      swapRest(static_cast<size_t>(i), static_cast<size_t>(j));
      ++i;
      --j;
    }
  } while (j >= i);
  return Split{j, i};
}

template <typename SwapRest>
void quickSort(std::vector<std::string>& table, int count, int exact, SortStatistics* statistics,
               const SwapRest& swapRest) {
  if (statistics != nullptr) *statistics = SortStatistics{};
  if (table.empty()) return;
  std::ptrdiff_t last = count;
  if (last > static_cast<std::ptrdiff_t>(table.size()) - 1)
    last = static_cast<std::ptrdiff_t>(table.size()) - 1;
  if (last < 2) return;
  const bool ignoreCase = exact == 0;

  RangeStack stack(statistics);
  stack.push(1, last);
  std::string pivot;
  do {
    Range range = stack.pop();
    do {
      const Split split = partition(table, range, ignoreCase, pivot, swapRest);
      // The larger part waits; the smaller one is split next.
      if (split.leftEnd - range.low < range.high - split.rightStart) {
        if (split.rightStart < range.high) stack.push(split.rightStart, range.high);
        range.high = split.leftEnd;
      } else {
        if (split.leftEnd > range.low) stack.push(range.low, split.leftEnd);
        range.low = split.rightStart;
      }
    } while (range.low < range.high);
  } while (!stack.empty());
}

}  // namespace

void SORTST(std::vector<std::string>& table, int count, int exact) {
  sortTexts(table, count, exact, nullptr);
}

void sortTexts(std::vector<std::string>& table, int count, int exact, SortStatistics* statistics) {
  quickSort(table, count, exact, statistics, noRest);
}

void sortRows(std::vector<std::string>& table, int count, int exact,
              const std::function<void(size_t, size_t)>& swapRest) {
  quickSort(table, count, exact, nullptr, swapRest);
}

}  // namespace tvx
