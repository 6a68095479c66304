#include "platform/posix/terminal/blank_colours.h"

#include <optional>

namespace tvx::terminal {
namespace {

constexpr size_t kWidth = TextScreen::kColumns;
// Blanks that already stand on the terminal in one colour are left alone
// in a run longer than this: moving the cursor over them is shorter than
// writing them again.
constexpr size_t kLongestRewrittenRun = 4;

bool sameSeen(uint8_t a, uint8_t b) { return (a & kSeenOfBlank) == (b & kSeenOfBlank); }

// One run of blanks of one background, [begin, end) of the row.
class BlankRun {
 public:
  BlankRun(const Row& wanted, const Row* shown, size_t begin, size_t end)
      : wanted_(wanted), shown_(shown), begin_(begin), end_(end),
        seen_(wanted[begin].attribute & kSeenOfBlank) {}

  // The attribute the whole run is drawn in.
  uint8_t attribute() const {
    const std::optional<uint8_t> standing = standingColour();
    if (standing && (end_ - begin_ > kLongestRewrittenRun || !neighbourWritten())) return *standing;
    if (const auto left = glyphBeside(begin_ - 1)) return *left;
    if (const auto right = glyphBeside(end_)) return *right;
    return standing.value_or(wanted_[begin_].attribute);
  }

 private:
  // The attribute every blank of the run already shows in, if they agree.
  std::optional<uint8_t> standingColour() const {
    if (!shown_) return std::nullopt;
    const Row& shown = *shown_;
    const uint8_t first = shown[begin_].attribute;
    for (size_t i = begin_; i < end_; ++i) {
      if (!showsOnlyBackground(shown[i].character) || shown[i].attribute != first) return std::nullopt;
    }
    if (!sameSeen(first, seen_)) return std::nullopt;
    return first;
  }

  bool written(size_t at) const {
    return at < kWidth && (!shown_ || !looksAlike(wanted_[at], (*shown_)[at]));
  }
  bool neighbourWritten() const { return (begin_ > 0 && written(begin_ - 1)) || written(end_); }

  // The attribute of the glyph at `at` when it shares the run's background.
  std::optional<uint8_t> glyphBeside(size_t at) const {
    if (at >= kWidth || !sameSeen(wanted_[at].attribute, seen_)) return std::nullopt;
    return wanted_[at].attribute;
  }

  const Row& wanted_;
  const Row* shown_;
  size_t begin_;
  size_t end_;
  uint8_t seen_;
};

}  // namespace

Row rowToDraw(const Row& wanted, const Row* shown, const std::function<bool(uint8_t)>& usable) {
  Row look = wanted;
  for (size_t begin = 0; begin < kWidth;) {
    if (!showsOnlyBackground(wanted[begin].character)) {
      ++begin;
      continue;
    }
    size_t end = begin + 1;
    while (end < kWidth && showsOnlyBackground(wanted[end].character) &&
           sameSeen(wanted[end].attribute, wanted[begin].attribute))
      ++end;
    const uint8_t attribute = BlankRun(wanted, shown, begin, end).attribute();
    if (usable(attribute)) {
      for (size_t i = begin; i < end; ++i) {
        look[i].attribute = attribute;
        // A blank already standing as it must look is not written again.
        if (shown && looksAlike(wanted[i], (*shown)[i]) && (*shown)[i].attribute == attribute)
          look[i] = (*shown)[i];
      }
    }
    begin = end;
  }
  return look;
}

}  // namespace tvx::terminal
