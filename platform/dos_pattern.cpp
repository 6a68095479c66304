// DOS names are case-blind and DOS patterns have rules of their own ("*.*"
// matches a name without a dot); both are kept here so that the directory
// search and the file operations compare names the same way.
#include <vector>

#include "platform/dos_posix.h"

namespace tvx::dos_posix {
namespace {

// The CP437 letters that exist in both cases, lower case first.
struct CasePair {
  uint8_t lower;
  uint8_t upper;
};
constexpr CasePair kAccentedPairs[] = {
    {135, 128},  // ç Ç
    {129, 154},  // ü Ü
    {130, 144},  // é É
    {132, 142},  // ä Ä
    {134, 143},  // å Å
    {145, 146},  // æ Æ
    {148, 153},  // ö Ö
    {164, 165},  // ñ Ñ
};

// Matching with memory of the positions tried, so that patterns with several
// stars stay linear in the name length times the pattern length.
class Matcher {
 public:
  Matcher(std::string_view pattern, std::string_view name)
      : pattern_(pattern), name_(name), tried_((pattern.size() + 1) * (name.size() + 1), 0) {}

  bool matches(size_t p, size_t n) {
    char& memo = tried_[p * (name_.size() + 1) + n];
    if (memo != 0) return memo == 1;
    bool result = compute(p, n);
    memo = result ? 1 : 2;
    return result;
  }

 private:
  bool compute(size_t p, size_t n) {
    if (p == pattern_.size()) return n == name_.size();
    char c = pattern_[p];
    bool atEnd = n == name_.size();
    if (c == '*') return matches(p + 1, n) || (!atEnd && matches(p, n + 1));
    if (c == '?') {
      if (!atEnd && matches(p + 1, n + 1)) return true;
      // A run of '?' may fall short at the end of the name or at its dot,
      // where the pattern's run also ends.
      if (atEnd || name_[n] == '.') {
        size_t after = p;
        while (after < pattern_.size() && pattern_[after] == '?') ++after;
        if (after == pattern_.size() || pattern_[after] == '.') return matches(after, n);
      }
      return false;
    }
    return !atEnd && upperCase(static_cast<uint8_t>(c)) == upperCase(static_cast<uint8_t>(name_[n])) &&
           matches(p + 1, n + 1);
  }

  std::string_view pattern_;
  std::string_view name_;
  std::vector<char> tried_;
};

bool plainMatch(std::string_view pattern, std::string_view name) {
  return Matcher(pattern, name).matches(0, 0);
}

}  // namespace

uint8_t upperCase(uint8_t code) {
  if (code >= 'a' && code <= 'z') return static_cast<uint8_t>(code - 'a' + 'A');
  for (const CasePair& pair : kAccentedPairs)
    if (code == pair.lower) return pair.upper;
  return code;
}

bool sameNameIgnoringCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i)
    if (upperCase(static_cast<uint8_t>(left[i])) != upperCase(static_cast<uint8_t>(right[i])))
      return false;
  return true;
}

bool matchesPattern(std::string_view pattern, std::string_view name) {
  if (plainMatch(pattern, name)) return true;
  // "NAME.*" asks for NAME with any extension or none.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return plainMatch(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

}  // namespace tvx::dos_posix
