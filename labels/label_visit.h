#pragma once
// What one visit of the regular-labels feature keeps: the label size in use,
// the font choice. All of it starts afresh each
// time the feature is entered.
#include <string>
#include <vector>

namespace tvx {

enum class LabelSize {
  ENTRYONE,  // the one-inch label, five lines
  ENTRYTWO,  // the one-and-one-half-inch label, eight lines
};

struct RegularLabelsVisit {
  LabelSize LabelKind = LabelSize::ENTRYONE;
  // The mark string of the last run of the font menu: the mark character on
  // each chosen font, a blank on the others; "" when nothing was marked, "M"
  // when the menu was left with Esc.
  std::string FontMarks;
  // The walking position over FontMarks (the position argument of NEXTMARK).
  int MarkPos = 0;
  // The menu texts that the panel's font list (window 7) shows; empty while
  // the panel shows its "Default Font" caption.
  std::vector<std::string> fontList;
};

}  // namespace tvx
