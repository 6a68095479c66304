#pragma once
// The bytes of an input file as UTF-8 text: a UTF-8 or UTF-16 byte-order
// mark is honoured and removed, text that is valid UTF-8 is taken as such,
// and anything else is read as Windows-1252, the code page that spreadsheets
// and mail programs on Windows write. A file with NUL or other control bytes
// that no text holds is refused as binary.
#include <string>
#include <string_view>

namespace tvx::addresses {

struct DecodedText {
  bool ok = false;
  std::string utf8;
  std::string encoding;  // "UTF-8", "UTF-8 with BOM", "UTF-16LE", "Windows-1252"
  int errorLine = 0;
  std::string error;
};

DecodedText decodeText(std::string_view bytes);

bool isValidUtf8(std::string_view text);

// Windows-1252 to UTF-8; the five codes that page leaves unassigned become '?'.
std::string windows1252ToUtf8(std::string_view text);

// Text in a named character set (as a vCard CHARSET gives it) to UTF-8 with
// iconv. False when iconv knows no such set or the text is not in it.
bool charsetToUtf8(std::string_view text, const std::string& charset, std::string& utf8);

// One code point at `at`, moving `at` past it; invalid bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t& at);

}  // namespace tvx::addresses
