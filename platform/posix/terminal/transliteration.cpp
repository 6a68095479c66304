#include "platform/posix/terminal/transliteration.h"

#include <cerrno>
#include <clocale>

#include <iconv.h>
#include <locale.h>

#include "platform/cp437.h"

namespace tvx::terminal {
namespace {

// The transliteration tables belong to a locale's character type; the
// user's locale comes first, C.UTF-8 (which has the common ones) after it,
// since a plain C locale knows almost none.
class Transliterator {
 public:
  Transliterator()
      : converter_(iconv_open("CP437//TRANSLIT", "UTF-8")),
        fallback_(newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr))) {}
  ~Transliterator() {
    if (converter_ != reinterpret_cast<iconv_t>(-1)) iconv_close(converter_);
    if (fallback_) freelocale(fallback_);
  }
  Transliterator(const Transliterator&) = delete;
  Transliterator& operator=(const Transliterator&) = delete;

  std::string convert(char32_t character) {
    std::string result = convertHere(character);
    if (result.find('?') != std::string::npos && fallback_) {
      locale_t previous = uselocale(fallback_);
      std::string again = convertHere(character);
      uselocale(previous);
      if (again.find('?') == std::string::npos) result = again;
    }
    return result.empty() ? "?" : result;
  }

 private:
  std::string convertHere(char32_t character) {
    if (converter_ == reinterpret_cast<iconv_t>(-1)) return "?";
    std::string in = cp437::encodeUtf8(character);
    char out[32];
    char* inPointer = in.data();
    size_t inLeft = in.size();
    char* outPointer = out;
    size_t outLeft = sizeof out;
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);  // a fresh shift state
    size_t done = iconv(converter_, &inPointer, &inLeft, &outPointer, &outLeft);
    if (done == static_cast<size_t>(-1) || inLeft != 0) return "?";
    std::string result;
    for (const char* p = out; p < outPointer && result.size() < kLongestTransliteration; ++p) {
      auto byte = static_cast<unsigned char>(*p);
      if (byte >= 32 && byte != 127) result.push_back(static_cast<char>(byte));
    }
    return result;
  }

  iconv_t converter_;
  locale_t fallback_;
};

}  // namespace

std::string cp437ForCharacter(char32_t character) {
  // C0 and C1 control characters, and no character at all, type nothing.
  if (character < 32 || (character >= 127 && character < 160) || character > 0x10FFFF ||
      (character >= 0xD800 && character <= 0xDFFF))
    return {};
  const int code = cp437::fromUnicode(character);
  if (code >= kFirstTypedGlyph && code != 127) return std::string(1, static_cast<char>(code));
  if (code > 0 && code < kFirstTypedGlyph) return {};
  static Transliterator transliterator;
  return transliterator.convert(character);
}

}  // namespace tvx::terminal
