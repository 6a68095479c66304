#include "tools/addresses/cp437_text.h"

#include <iconv.h>
#include <locale.h>

#include <cerrno>

#include "platform/cp437.h"
#include "tools/addresses/text_decoding.h"

namespace tvx::addresses {
namespace {

// Base letters and what a combining accent (U+0300 to U+0308, U+030A,
// U+0327) makes of them, for text written decomposed (as macOS writes it).
struct Composition {
  char32_t mark;
  std::u32string_view bases;
  std::u32string_view composed;
};
constexpr Composition kCompositions[] = {
    {0x0300, U"AEIOUaeiou", U"ÀÈÌÒÙàèìòù"},
    {0x0301, U"AEIOUYaeiouy", U"ÁÉÍÓÚÝáéíóúý"},
    {0x0302, U"AEIOUaeiou", U"ÂÊÎÔÛâêîôû"},
    {0x0303, U"ANOano", U"ÃÑÕãñõ"},
    {0x0308, U"AEIOUaeiouy", U"ÄËÏÖÜäëïöüÿ"},
    {0x030A, U"Aa", U"Åå"},
    {0x0327, U"Cc", U"Çç"},
};

bool isCombiningMark(char32_t c) { return c >= 0x0300 && c <= 0x036F; }

char32_t composed(char32_t base, char32_t mark) {
  for (const Composition& entry : kCompositions) {
    if (entry.mark != mark) continue;
    size_t at = entry.bases.find(base);
    if (at != std::u32string_view::npos) return entry.composed[at];
  }
  return 0;
}

// iconv's transliteration follows the locale's tables: C.UTF-8 has them on
// every glibc system, so the result does not depend on the user's locale.
class Transliterator {
 public:
  Transliterator() {
    locale_ = ::newlocale(LC_ALL_MASK, "C.UTF-8", static_cast<locale_t>(0));
    if (locale_ == static_cast<locale_t>(0))
      locale_ = ::newlocale(LC_ALL_MASK, "C.utf8", static_cast<locale_t>(0));
  }
  ~Transliterator() {
    if (locale_ != static_cast<locale_t>(0)) ::freelocale(locale_);
  }
  Transliterator(const Transliterator&) = delete;
  Transliterator& operator=(const Transliterator&) = delete;

  // CP437 bytes for one character; "?" when there are none.
  std::string convert(char32_t c) {
    locale_t previous = locale_ != static_cast<locale_t>(0) ? ::uselocale(locale_) : static_cast<locale_t>(0);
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
    if (result.empty()) result = "?";
    return result;
  }

 private:
  locale_t locale_ = static_cast<locale_t>(0);
};

Transliterator& transliterator() {
  static Transliterator instance;
  return instance;
}

std::u32string codePoints(std::string_view utf8) {
  std::u32string out;
  size_t at = 0;
  while (at < utf8.size()) out.push_back(nextCodePoint(utf8, at));
  return out;
}

void appendConverted(Cp437Text& result, char32_t c, const std::string& written) {
  int code = cp437::fromUnicode(c);
  if (code > 0) {
    result.text.push_back(static_cast<char>(code));
    return;
  }
  std::string bytes = transliterator().convert(c);
  result.text += bytes;
  result.changes.push_back({written, cp437::toUtf8(bytes)});
}

}  // namespace

Cp437Text toCp437Line(std::string_view utf8) {
  std::u32string characters = codePoints(utf8);
  Cp437Text result;
  bool pendingSpace = false;
  for (size_t i = 0; i < characters.size(); ++i) {
    char32_t c = characters[i];
    if (c < 0x20 || c == 0x7F || c == 0xA0 || (c >= 0x80 && c < 0xA0) || c == 0x2028 || c == 0x2029) c = ' ';
    if (c == ' ') {
      pendingSpace = !result.text.empty();
      continue;
    }
    std::string written = cp437::encodeUtf8(c);
    bool markDropped = false;
    if (i + 1 < characters.size() && isCombiningMark(characters[i + 1])) {
      written += cp437::encodeUtf8(characters[i + 1]);
      char32_t joined = composed(c, characters[i + 1]);
      if (joined != 0) c = joined;
      else markDropped = true;
      ++i;
    } else if (isCombiningMark(c)) {
      result.changes.push_back({written, ""});
      continue;
    }
    if (pendingSpace) result.text.push_back(' ');
    pendingSpace = false;
    const size_t changesBefore = result.changes.size();
    const size_t textBefore = result.text.size();
    appendConverted(result, c, written);
    if (markDropped && result.changes.size() == changesBefore)
      result.changes.push_back({written, cp437::toUtf8(result.text.substr(textBefore))});
  }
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
    appendConverted(result, c, std::string(utf8.substr(start, at - start)));
  }
  return result;
}

}  // namespace tvx::addresses
