#include "tools/addresses/cp437_text.h"

#include <iconv.h>
#include <locale.h>
#include <unicode/normalizer2.h>
#include <unicode/translit.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <cctype>
#include <map>
#include <memory>

#include "platform/cp437.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

// The romanisation of Cyrillic by the country's own BGN/PCGN table; any
// other script by ICU's general one, then to plain ASCII.
struct CyrillicRomanisation {
  std::string_view country;
  std::string_view transform;
};
constexpr CyrillicRomanisation kCyrillic[] = {
    {"UA", "Ukrainian-Latin/BGN"}, {"BG", "Bulgarian-Latin/BGN"},  {"RS", "Serbian-Latin/BGN"},
    {"ME", "Serbian-Latin/BGN"},   {"MK", "Macedonian-Latin/BGN"}, {"BY", "Belarusian-Latin/BGN"},
    {"KZ", "Kazakh-Latin/BGN"},    {"KG", "Kirghiz-Latin/BGN"},    {"MN", "Mongolian-Latin/BGN"},
};
constexpr std::string_view kDefaultCyrillic = "Russian-Latin/BGN";
constexpr std::string_view kToAscii = "; Any-Latin; Latin-ASCII";
constexpr std::string_view kFallback = "Any-Latin; Latin-ASCII";

// Where "ø" is written "oe", as those countries' own post does.
constexpr std::string_view kOeCountries[] = {"DK", "NO", "FO", "GL"};

std::string transformId(const std::string& country) {
  std::string_view cyrillic = kDefaultCyrillic;
  for (const CyrillicRomanisation& entry : kCyrillic)
    if (entry.country == country) cyrillic = entry.transform;
  return std::string(cyrillic) + std::string(kToAscii);
}

// A transform is built once, on first use: building reads ICU's rule data,
// which takes longer than a whole import of Latin text.
icu::Transliterator* transformFor(const std::string& country) {
  static std::map<std::string, std::unique_ptr<icu::Transliterator>> made;
  const std::string id = transformId(country);
  auto found = made.find(id);
  if (found != made.end()) return found->second.get();
  UErrorCode status = U_ZERO_ERROR;
  std::unique_ptr<icu::Transliterator> transform(
      icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(id), UTRANS_FORWARD, status));
  if (U_FAILURE(status) || transform == nullptr) {
    status = U_ZERO_ERROR;
    transform.reset(icu::Transliterator::createInstance(icu::UnicodeString::fromUTF8(std::string(kFallback)),
                                                        UTRANS_FORWARD, status));
    if (U_FAILURE(status)) transform.reset();
  }
  return made.emplace(id, std::move(transform)).first->second.get();
}

// iconv's transliteration for a sign ICU leaves as it is ("€" gives "EUR").
// It follows the locale's tables: C.UTF-8 has them on every glibc system, so
// the result does not depend on the user's locale.
std::string iconvCp437(char32_t c) {
  static locale_t cLocale = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
  locale_t previous = cLocale != static_cast<locale_t>(0) ? ::uselocale(cLocale) : static_cast<locale_t>(0);
  std::string result;
  iconv_t converter = ::iconv_open("IBM437//TRANSLIT", "UTF-8");
  if (converter != reinterpret_cast<iconv_t>(-1)) {
    std::string in = cp437::encodeUtf8(c);
    char out[32];
    char* from = in.data();
    size_t fromLeft = in.size();
    char* to = out;
    size_t toLeft = sizeof out;
    if (::iconv(converter, &from, &fromLeft, &to, &toLeft) != static_cast<size_t>(-1))
      result.assign(out, static_cast<size_t>(to - out));
    ::iconv_close(converter);
  }
  if (previous != static_cast<locale_t>(0)) ::uselocale(previous);
  if (result.find('?') != std::string::npos) result.clear();
  return result;
}

bool isLineBreakOrControl(char32_t c) {
  return c < 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029;
}

// A character written as it is: one CP437 holds that is no letter of a
// script other than Latin.
bool keptAsIs(char32_t c) {
  if (c < 0x80) return true;
  if (cp437::fromUnicode(c) <= 0) return false;
  if (!u_isalpha(static_cast<UChar32>(c))) return true;
  UErrorCode status = U_ZERO_ERROR;
  const UScriptCode script = uscript_getScript(static_cast<UChar32>(c), &status);
  return script == USCRIPT_LATIN || script == USCRIPT_COMMON || script == USCRIPT_INHERITED;
}

bool writesOslashAsOe(const TextRules& rules) {
  for (std::string_view country : kOeCountries)
    if (rules.country == country) return true;
  return false;
}

std::string composed(std::string_view utf8) {
  // Only text with a combining mark needs composing; most has none.
  bool marks = false;
  for (size_t at = 0; at < utf8.size() && !marks;) {
    const char32_t c = nextCodePoint(utf8, at);
    marks = c >= 0x0300 && c <= 0x036F;
  }
  if (!marks) return std::string(utf8);
  UErrorCode status = U_ZERO_ERROR;
  const icu::Normalizer2* nfc = icu::Normalizer2::getNFCInstance(status);
  if (U_FAILURE(status)) return std::string(utf8);
  icu::UnicodeString text = nfc->normalize(icu::UnicodeString::fromUTF8(utf8), status);
  std::string out;
  if (U_FAILURE(status)) return std::string(utf8);
  text.toUTF8String(out);
  return out;
}

// Latin letters from a script without capitals (Han, kana, Hangul, Arabic,
// Hebrew) come out in lower case; a name or a place is written with a capital.
bool hasCapitals(std::string_view utf8) {
  for (size_t at = 0; at < utf8.size();) {
    const auto c = static_cast<UChar32>(nextCodePoint(utf8, at));
    if (u_isalpha(c) && u_hasBinaryProperty(c, UCHAR_CASED)) return true;
  }
  return false;
}

// Letters of a script without capitals, which Han, kana and Thai also
// write without spaces.
bool hasUncasedLetters(std::string_view utf8) {
  for (size_t at = 0; at < utf8.size();) {
    const auto c = static_cast<UChar32>(nextCodePoint(utf8, at));
    if (u_isalpha(c) && !u_hasBinaryProperty(c, UCHAR_CASED)) return true;
  }
  return false;
}

void capitaliseWords(std::string& ascii) {
  bool start = true;
  for (char& c : ascii) {
    if (start && c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    start = c == ' ' || c == '-';
  }
}

// A run of characters that are not kept as they are, in Latin letters.
std::string romanised(const std::string& run, const TextRules& rules) {
  icu::UnicodeString text = icu::UnicodeString::fromUTF8(run);
  if (icu::Transliterator* transform = transformFor(rules.country)) transform->transliterate(text);
  std::string out;
  text.toUTF8String(out);
  if (!hasCapitals(run)) capitaliseWords(out);
  return out;
}

// Appends the romanised run, character by character as CP437 holds them.
void appendRun(Cp437Text& result, const std::string& run, const TextRules& rules) {
  const std::string latin = romanised(run, rules);
  std::string written;
  for (size_t at = 0; at < latin.size();) {
    const size_t start = at;
    const char32_t c = nextCodePoint(latin, at);
    if (const int code = cp437::fromUnicode(c); code > 0) {
      written.push_back(static_cast<char>(code));
    } else if (u_isalnum(static_cast<UChar32>(c))) {
      result.unwritable.push_back(latin.substr(start, at - start));
    } else {
      written += iconvCp437(c);
    }
  }
  result.text += written;
  result.changes.push_back({run, cp437::toUtf8(written)});
}

// Printable ASCII with single spaces inside: a line as it is (most are).
bool isPlainLine(std::string_view text) {
  if (text.empty() || text.front() == ' ' || text.back() == ' ') return text.empty();
  for (size_t i = 0; i < text.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c < 0x20 || c > 0x7E || (c == ' ' && text[i + 1] == ' ')) return false;
  }
  return true;
}

// "ø" or "Ø" (`c`, from `start` to `at` of `text`) as "oe"; "Ø"
// before a capital is part of a word in capitals ("ØSTER" gives "OESTER").
void appendOslashAsOe(Cp437Text& result, char32_t c, const std::string& text, size_t start, size_t at) {
  size_t next = at;
  const bool capitals = next < text.size() && u_isupper(static_cast<UChar32>(nextCodePoint(text, next)));
  const char* written = c == U'ø' ? "oe" : (capitals ? "OE" : "Oe");
  result.text += written;
  result.changes.push_back({text.substr(start, at - start), written});
}

}  // namespace

Cp437Text toCp437Line(std::string_view utf8, const TextRules& rules) {
  Cp437Text result;
  if (isPlainLine(utf8)) {
    result.text = utf8;
    return result;
  }
  const std::string text = composed(utf8);
  bool pendingSpace = false;
  std::string run;  // characters not kept as they are, waiting for romanising
  // A script written without spaces (Han, kana) next to a letter or digit
  // gets one, as its syllables do: "千代田1-1" gives "Qian Dai Tian 1-1".
  bool spaceAfterRun = false;
  auto isAlnumEnd = [&] {
    return !result.text.empty() && std::isalnum(static_cast<unsigned char>(result.text.back()));
  };
  auto flushRun = [&] {
    if (run.empty()) return;
    const bool unspaced = hasUncasedLetters(run);
    if (unspaced && isAlnumEnd()) result.text.push_back(' ');
    appendRun(result, run, rules);
    spaceAfterRun = unspaced;
    run.clear();
  };
  for (size_t at = 0; at < text.size();) {
    const size_t start = at;
    char32_t c = nextCodePoint(text, at);
    if (isLineBreakOrControl(c)) c = ' ';
    if (c == ' ') {
      flushRun();
      spaceAfterRun = false;
      pendingSpace = !result.text.empty();
      continue;
    }
    if (pendingSpace) result.text.push_back(' ');
    pendingSpace = false;
    if (keptAsIs(c)) {
      flushRun();
      if (spaceAfterRun && c < 0x80 && std::isalnum(static_cast<int>(c)) && isAlnumEnd())
        result.text.push_back(' ');
      spaceAfterRun = false;
      result.text.push_back(static_cast<char>(cp437::fromUnicode(c)));
    } else if ((c == U'ø' || c == U'Ø') && writesOslashAsOe(rules)) {
      flushRun();
      appendOslashAsOe(result, c, text, start, at);
    } else {
      run.append(text, start, at - start);
    }
  }
  flushRun();
  while (!result.text.empty() && result.text.back() == ' ') result.text.pop_back();
  return result;
}

Cp437Text toCp437Exact(std::string_view utf8) {
  Cp437Text result;
  size_t at = 0;
  while (at < utf8.size()) {
    size_t start = at;
    char32_t c = nextCodePoint(utf8, at);
    // Control codes stay as the program held them (its own export keeps them).
    if (c >= 1 && c < 0x80) {
      result.text.push_back(static_cast<char>(c));
      continue;
    }
    if (const int code = cp437::fromUnicode(c); code > 0) {
      result.text.push_back(static_cast<char>(code));
      continue;
    }
    appendRun(result, std::string(utf8.substr(start, at - start)), {});
  }
  return result;
}

}  // namespace tvx::addresses
