// DOS names are case-blind and DOS patterns have rules of their own ("*.*"
// matches a name without a dot); both are kept here so that the directory
// search and the file operations compare names the same way.
#include <array>
#include <vector>

#include "platform/posix/dos_posix.h"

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

// Upper case of every CP437 code, looked up once per character compared: a
// directory of tens of thousands of names compares a great many.
constexpr std::array<uint8_t, 256> makeUpperTable() {
  std::array<uint8_t, 256> table{};
  for (int code = 0; code < 256; ++code) table[code] = static_cast<uint8_t>(code);
  for (int code = 'a'; code <= 'z'; ++code) table[code] = static_cast<uint8_t>(code - 'a' + 'A');
  for (const CasePair& pair : kAccentedPairs) table[pair.lower] = pair.upper;
  return table;
}
constexpr std::array<uint8_t, 256> kUpper = makeUpperTable();

bool sameLetter(char a, char b) { return kUpper[static_cast<uint8_t>(a)] == kUpper[static_cast<uint8_t>(b)]; }

// Patterns of stars and plain characters only (the usual "*.ML6"): the
// classic matching that, on a mismatch, lets the last star take one more
// character. No memory is needed, and it is linear for one star.
bool starMatch(std::string_view pattern, std::string_view name) {
  size_t p = 0;
  size_t n = 0;
  size_t star = std::string_view::npos;
  size_t starName = 0;
  while (n < name.size()) {
    if (p < pattern.size() && pattern[p] == '*') {
      star = p++;
      starName = n;
    } else if (p < pattern.size() && sameLetter(pattern[p], name[n])) {
      ++p;
      ++n;
    } else if (star != std::string_view::npos) {
      p = star + 1;
      n = ++starName;
    } else {
      return false;
    }
  }
  while (p < pattern.size() && pattern[p] == '*') ++p;
  return p == pattern.size();
}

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
    return !atEnd && sameLetter(c, name_[n]) && matches(p + 1, n + 1);
  }

  std::string_view pattern_;
  std::string_view name_;
  std::vector<char> tried_;
};

bool plainMatch(std::string_view pattern, std::string_view name) {
  // '?' has rules of its own at a dot and at the end of a name.
  if (pattern.find('?') == std::string_view::npos) return starMatch(pattern, name);
  return Matcher(pattern, name).matches(0, 0);
}

}  // namespace

uint8_t upperCase(uint8_t code) { return kUpper[code]; }

bool sameNameIgnoringCase(std::string_view left, std::string_view right) {
  if (left.size() != right.size()) return false;
  for (size_t i = 0; i < left.size(); ++i)
    if (!sameLetter(left[i], right[i])) return false;
  return true;
}

bool matchesPattern(std::string_view pattern, std::string_view name) {
  // "*.*" and "*" match every name, with or without a dot.
  if (pattern == "*.*" || pattern == "*") return true;
  if (plainMatch(pattern, name)) return true;
  // "NAME.*" asks for NAME with any extension or none.
  if (pattern.size() >= 2 && pattern.substr(pattern.size() - 2) == ".*" &&
      name.find('.') == std::string_view::npos)
    return plainMatch(pattern.substr(0, pattern.size() - 2), name);
  return false;
}

}  // namespace tvx::dos_posix
