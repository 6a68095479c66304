/*
 * Expands the strip notation by recursive descent: a sequence reads items until its end, and an
 * item that opens a bracket reads a sequence in turn. All levels share one position in the text,
 * so each reader carries on where the last one stopped. Each group collects its bytes in a vector
 * of its own, copied to the level above only once the group has closed.
 */
#include "borders/border_pattern.h"

#include <cctype>

namespace tvx {
namespace {

class PatternReader {
 public:
  explicit PatternReader(std::string_view text) : text_(text) {}

  // Reads items up to the end or a closing bracket; false on a fault.
  bool readSequence(std::vector<uint8_t>& out, bool inGroup) {
    for (;;) {
      skipBlanks();
      if (atEnd()) return !inGroup;
      if (peek() == ')') {
        if (!inGroup) return false;
        ++position_;
        return true;
      }
      if (!readItem(out)) return false;
    }
  }

 private:
  bool readItem(std::vector<uint8_t>& out) {
    int value = 0;
    if (!readNumber(value)) return false;
    skipBlanks();
    if (atEnd() || peek() != '*') {
      if (value > 255) return false;
      out.push_back(static_cast<uint8_t>(value));
      return true;
    }
    ++position_;  // '*'
    // The number turned out to be a count, so the limit of 255 does not apply: "300*0" gives 300
    // zeros, while a bare "300" is a fault.
    const int times = value;
    skipBlanks();
    std::vector<uint8_t> group;
    if (!atEnd() && peek() == '(') {
      ++position_;
      if (!readSequence(group, true)) return false;
    } else {
      int repeated = 0;
      if (!readNumber(repeated) || repeated > 255) return false;
      group.push_back(static_cast<uint8_t>(repeated));
    }
    for (int i = 0; i < times; ++i) out.insert(out.end(), group.begin(), group.end());
    return true;
  }

  bool readNumber(int& value) {
    if (atEnd() || !std::isdigit(static_cast<unsigned char>(peek()))) return false;
    value = 0;
    while (!atEnd() && std::isdigit(static_cast<unsigned char>(peek()))) {
      value = value * 10 + (peek() - '0');
      if (value > 100000) return false;  // no table repeats or holds anything near this
      ++position_;
    }
    return true;
  }

  void skipBlanks() {
    while (!atEnd() && peek() == ' ') ++position_;
  }
  bool atEnd() const { return position_ >= text_.size(); }
  char peek() const { return text_[position_]; }

  std::string_view text_;
  size_t position_ = 0;
};

}  // namespace

std::vector<uint8_t> expandStripPattern(std::string_view pattern) {
  std::vector<uint8_t> out;
  PatternReader reader(pattern);
  // After a fault, out keeps the complete items before it: "1 2 3*(4" gives 1 2 and nothing of the
  // open group.
  reader.readSequence(out, false);
  return out;
}

}  // namespace tvx
