#pragma once
// The bytes of an input file as UTF-8 text: a UTF-8 or UTF-16 byte-order
// mark is honoured and removed, text that is valid UTF-8 is taken as such,
// and anything else is read as Windows-1252, the code page that spreadsheets
// and mail programs on Windows write. A file with NUL or other control bytes
// that no text holds is refused as binary.
//
// The input is read as a stream: surveyText reads it once to learn its
// encoding and to find a byte no text holds; a TextStream then gives its
// UTF-8 text a block at a time, as often as it is rewound.
#include <iconv.h>

#include <string>
#include <string_view>

#include "tools/addresses/byte_source.h"

namespace tvx::addresses {

// UTF-16 without a byte-order mark (as Mac OS X's Address Book writes it) is
// known by where its zero bytes are.
enum class Encoding {
  kUtf8,
  kUtf8WithBom,
  kUtf16Le,
  kUtf16Be,
  kUtf16LeUnmarked,
  kUtf16BeUnmarked,
  kWindows1252
};

// "UTF-8", "UTF-8 with BOM", "UTF-16LE", "UTF-16BE without a byte-order mark", "Windows-1252" ...
const char* encodingName(Encoding encoding);

struct TextSurvey {
  bool ok = false;
  Encoding encoding = Encoding::kUtf8;
  int errorLine = 0;
  std::string error;
};

// Reads the whole source once, holding no more than a block of it.
TextSurvey surveyText(ByteSource& source);

// The text of a source in its encoding, as UTF-8, a block at a time; with
// `asWritten`, the bytes after the byte-order mark as they are. A DOS
// end-of-file mark (26), which only the very end holds once surveyed, is
// left out.
class TextStream {
 public:
  TextStream(ByteSource& source, Encoding encoding, bool asWritten = false);
  ~TextStream();
  TextStream(const TextStream&) = delete;
  TextStream& operator=(const TextStream&) = delete;

  // The next block of text, empty at the end; false when the source cannot
  // be read or the text is not in its encoding (error() says which).
  bool next(std::string_view& block);
  void rewind();
  const std::string& error() const { return error_; }

 private:
  bool convertUtf16(std::string_view bytes);

  ByteSource& source_;
  Encoding encoding_;
  bool asWritten_;
  size_t markLeft_ = 0;  // bytes of the byte-order mark still to pass over
  iconv_t converter_;
  std::string carry_;    // bytes of a UTF-16 unit cut by a block's end
  std::string out_;
  std::string error_;
};

struct DecodedText {
  bool ok = false;
  std::string utf8;
  std::string encoding;  // as encodingName says
  int errorLine = 0;
  std::string error;
};

// The whole of `bytes` decoded at once, as surveyText and TextStream do it.
DecodedText decodeText(std::string_view bytes);

bool isValidUtf8(std::string_view text);

// Windows-1252 to UTF-8; the five codes that page leaves unassigned become '?'.
std::string windows1252ToUtf8(std::string_view text);

// Text in a named character set (as a vCard CHARSET gives it) to UTF-8 with
// iconv. False when iconv knows no such set or the text is not in it.
bool charsetToUtf8(std::string_view text, const std::string& charset, std::string& utf8);

// The length of `text` without a UTF-8 sequence that its end cuts short.
size_t completeLength(std::string_view text);

// One code point at `at`, moving `at` past it; invalid bytes give U+FFFD.
char32_t nextCodePoint(std::string_view text, size_t& at);

}  // namespace tvx::addresses
