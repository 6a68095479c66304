#include "tools/addresses/text_decoding.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "platform/cp437.h"

namespace tvx::addresses {
namespace {

// Windows-1252 codes 0x80 to 0x9F; 0 marks the five it leaves unassigned.
constexpr std::array<char32_t, 32> kWindows1252High = {
    0x20AC, 0,      0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0,      0x017D, 0,      0,      0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0,      0x017E, 0x0178,
};

constexpr char32_t kReplacement = 0xFFFD;

// Control bytes that text files hold: tab, line feed, form feed, carriage
// return; a DOS end-of-file mark (26) at the very end is allowed too.
bool isTextControl(unsigned char byte) { return byte == 9 || byte == 10 || byte == 12 || byte == 13; }

int lineOf(std::string_view text, size_t at) {
  int line = 1;
  for (size_t i = 0; i < at && i < text.size(); ++i)
    if (text[i] == '\n') ++line;
  return line;
}

// The first byte that no text holds, or npos.
size_t findBinaryByte(std::string_view text) {
  for (size_t i = 0; i < text.size(); ++i) {
    unsigned char byte = static_cast<unsigned char>(text[i]);
    if (byte >= 32 || isTextControl(byte)) continue;
    if (byte == 26 && i + 1 == text.size()) continue;
    if (byte == 127) continue;
    return i;
  }
  return std::string_view::npos;
}

bool startsWith(std::string_view text, std::string_view prefix) {
  return text.substr(0, prefix.size()) == prefix;
}

}  // namespace

char32_t nextCodePoint(std::string_view text, size_t& at) {
  unsigned char lead = static_cast<unsigned char>(text[at]);
  if (lead < 0x80) {
    ++at;
    return lead;
  }
  size_t length = 0;
  char32_t c = 0;
  char32_t least = 0;
  if ((lead & 0xE0) == 0xC0) length = 2, c = lead & 0x1F, least = 0x80;
  else if ((lead & 0xF0) == 0xE0) length = 3, c = lead & 0x0F, least = 0x800;
  else if ((lead & 0xF8) == 0xF0) length = 4, c = lead & 0x07, least = 0x10000;
  if (length == 0 || at + length > text.size()) {
    ++at;
    return kReplacement;
  }
  for (size_t k = 1; k < length; ++k) {
    unsigned char next = static_cast<unsigned char>(text[at + k]);
    if ((next & 0xC0) != 0x80) {
      ++at;
      return kReplacement;
    }
    c = (c << 6) | (next & 0x3F);
  }
  if (c < least || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) {
    ++at;
    return kReplacement;
  }
  at += length;
  return c;
}

bool isValidUtf8(std::string_view text) {
  size_t at = 0;
  while (at < text.size()) {
    size_t before = at;
    char32_t c = nextCodePoint(text, at);
    // U+FFFD itself is three bytes; a replacement of one byte is a fault.
    if (c == kReplacement && at - before != 3) return false;
  }
  return true;
}

std::string windows1252ToUtf8(std::string_view text) {
  std::string out;
  out.reserve(text.size() + text.size() / 8);
  for (unsigned char byte : text) {
    if (byte < 0x80) {
      out.push_back(static_cast<char>(byte));
    } else if (byte < 0xA0) {
      char32_t c = kWindows1252High[byte - 0x80];
      out += c == 0 ? std::string("?") : cp437::encodeUtf8(c);
    } else {
      out += cp437::encodeUtf8(byte);  // the rest is Latin-1
    }
  }
  return out;
}

bool charsetToUtf8(std::string_view text, const std::string& charset, std::string& utf8) {
  iconv_t converter = ::iconv_open("UTF-8", charset.c_str());
  if (converter == reinterpret_cast<iconv_t>(-1)) return false;
  std::string out(text.size() * 4 + 16, '\0');
  char* in = const_cast<char*>(text.data());
  size_t inLeft = text.size();
  char* to = out.data();
  size_t toLeft = out.size();
  bool ok = true;
  while (inLeft > 0) {
    if (::iconv(converter, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1)) {
      if (errno == E2BIG) {
        size_t used = static_cast<size_t>(to - out.data());
        out.resize(out.size() * 2);
        to = out.data() + used;
        toLeft = out.size() - used;
        continue;
      }
      ok = false;
      break;
    }
  }
  if (ok) ::iconv(converter, nullptr, nullptr, &to, &toLeft);
  ::iconv_close(converter);
  if (!ok) return false;
  out.resize(static_cast<size_t>(to - out.data()));
  utf8.swap(out);
  return true;
}

DecodedText decodeText(std::string_view bytes) {
  DecodedText decoded;
  std::string_view text = bytes;
  const bool utf16le = startsWith(text, "\xFF\xFE");
  const bool utf16be = startsWith(text, "\xFE\xFF");
  if (utf16le || utf16be) {
    const char* name = utf16le ? "UTF-16LE" : "UTF-16BE";
    if (!charsetToUtf8(text.substr(2), name, decoded.utf8)) {
      decoded.error = std::string("the text is not valid ") + name;
      return decoded;
    }
    decoded.encoding = name;
  } else if (startsWith(text, "\xEF\xBB\xBF")) {
    decoded.utf8 = std::string(text.substr(3));
    decoded.encoding = "UTF-8 with BOM";
  } else {
    decoded.utf8 = std::string(text);
    decoded.encoding = "UTF-8";
  }
  if (size_t at = findBinaryByte(decoded.utf8); at != std::string_view::npos) {
    decoded.errorLine = lineOf(decoded.utf8, at);
    decoded.error = "this is not a text file (a control byte " +
                    std::to_string(static_cast<unsigned char>(decoded.utf8[at])) + " that no text holds)";
    decoded.utf8.clear();
    return decoded;
  }
  if (!decoded.utf8.empty() && decoded.utf8.back() == 26) decoded.utf8.pop_back();
  if (decoded.encoding == "UTF-8" && !isValidUtf8(decoded.utf8)) {
    decoded.utf8 = windows1252ToUtf8(decoded.utf8);
    decoded.encoding = "Windows-1252";
  }
  decoded.ok = true;
  return decoded;
}

}  // namespace tvx::addresses
