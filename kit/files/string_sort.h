#pragma once
// SORTST, the window kit's string sort: puts elements 1 to count of a table
// of texts in ascending order, in place; element 0 is never touched.
//
// Texts compare byte by byte as unsigned codes, a text that begins another
// being the smaller. With exact 0 the letters a to z compare as A to Z, as
// DOS upper-cases them; other bytes, the accented letters of the PC
// character set among them, compare as they are. Any other exact compares
// the bytes unchanged. The sort swaps whole texts without copying their
// characters and is not stable.
//
// It is a quicksort without recursion that always goes on with the smaller
// part of a split and keeps the larger on a small range stack, so the stack
// never holds more than log2(count) ranges.
#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace tvx {

void SORTST(std::vector<std::string>& table, int count, int exact);

// What one sort did, for the tests and the benchmark.
struct SortStatistics {
  int deepestRangeStack = 0;  // most ranges the stack held at once
};

// SORTST, also reporting its statistics. A count above the table's last
// index is taken as that index; a count below 2 leaves the table as it is.
void sortTexts(std::vector<std::string>& table, int count, int exact, SortStatistics* statistics);

// SORTST over a table whose rows have more to them than the text: each swap
// of elements i and j of `table` is also handed to `swapRest`, so that the
// other parts of the rows move with their texts.
void sortRows(std::vector<std::string>& table, int count, int exact,
              const std::function<void(size_t, size_t)>& swapRest);

}  // namespace tvx
