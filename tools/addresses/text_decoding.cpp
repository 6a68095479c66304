#include "tools/addresses/text_decoding.h"

#include <algorithm>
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

constexpr char kEndOfFileMark = 26;

size_t byteOrderMarkSize(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8WithBom: return 3;
    case Encoding::kUtf16Le:
    case Encoding::kUtf16Be: return 2;
    default: return 0;
  }
}

bool isUtf16(Encoding encoding) {
  return encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16Be ||
         encoding == Encoding::kUtf16LeUnmarked || encoding == Encoding::kUtf16BeUnmarked;
}

bool isLittleEndian(Encoding encoding) {
  return encoding == Encoding::kUtf16Le || encoding == Encoding::kUtf16LeUnmarked;
}

// How many of the first bytes tell UTF-16 without a byte-order mark.
constexpr size_t kLookedAtForUtf16 = 8192;

// UTF-16 without a byte-order mark, by its zero bytes: text of Latin letters
// has a zero in every other byte, always on the same side of each pair, and
// no other text holds a zero byte at all. `whole`: `start` is all the input.
Encoding unmarkedUtf16(std::string_view start, bool whole) {
  constexpr size_t kShortest = 16;  // fewer bytes tell nothing: "Ann\0Bob\0" is no text
  if (start.size() < kShortest || (whole && start.size() % 2 != 0)) return Encoding::kUtf8;
  size_t zerosFirst = 0, zerosSecond = 0;
  for (size_t i = 0; i + 1 < start.size(); i += 2) {
    zerosFirst += start[i] == '\0' ? 1 : 0;
    zerosSecond += start[i + 1] == '\0' ? 1 : 0;
  }
  const size_t pairs = start.size() / 2;
  // A letter such as U+0100 has its zero on the other side: a few may.
  if (zerosSecond * 3 >= pairs && zerosFirst * 16 <= zerosSecond) return Encoding::kUtf16LeUnmarked;
  if (zerosFirst * 3 >= pairs && zerosSecond * 16 <= zerosFirst) return Encoding::kUtf16BeUnmarked;
  return Encoding::kUtf8;
}

// The encoding the first bytes mark or their zero bytes show; kUtf8 when
// they show none.
Encoding markedEncoding(std::string_view start, bool whole) {
  if (start.starts_with("\xFF\xFE")) return Encoding::kUtf16Le;
  if (start.starts_with("\xFE\xFF")) return Encoding::kUtf16Be;
  if (start.starts_with("\xEF\xBB\xBF")) return Encoding::kUtf8WithBom;
  return unmarkedUtf16(start, whole);
}

// The length a UTF-8 lead byte announces; 0 for a byte no sequence begins with.
size_t sequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if ((lead & 0xE0) == 0xC0) return 2;
  if ((lead & 0xF0) == 0xE0) return 3;
  if ((lead & 0xF8) == 0xF0) return 4;
  return 0;
}

// Follows a text block by block: its lines, the first byte no text holds,
// and whether it is all valid UTF-8, a sequence cut by a block's end too.
class TextCheck {
 public:
  void add(std::string_view text) {
    for (size_t i = 0; i < text.size() && binaryLine_ == 0; ++i) {
      const unsigned char byte = static_cast<unsigned char>(text[i]);
      if (markLine_ != 0) binaryLine_ = markLine_, binaryByte_ = kEndOfFileMark;
      else if (byte == kEndOfFileMark) markLine_ = line_;
      else if (byte < 32 && !isTextControl(byte)) binaryLine_ = line_, binaryByte_ = byte;
      if (byte == '\n') ++line_;
    }
    if (valid_) checkUtf8(text);
  }
  bool finish() {
    if (!pending_.empty()) valid_ = false;
    return valid_;
  }
  int binaryLine() const { return binaryLine_; }
  int binaryByte() const { return binaryByte_; }

 private:
  void checkUtf8(std::string_view text) {
    size_t at = 0;
    if (!pending_.empty()) {
      const size_t wanted = sequenceLength(static_cast<unsigned char>(pending_[0]));
      at = std::min(wanted - pending_.size(), text.size());
      pending_ += text.substr(0, at);
      if (pending_.size() < wanted) return;
      valid_ = isValidUtf8(pending_);
      pending_.clear();
    }
    text = text.substr(at);
    // A sequence that the block's end cuts is checked with the next block.
    size_t tail = text.size();
    for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
      const unsigned char byte = static_cast<unsigned char>(text[text.size() - back]);
      if ((byte & 0xC0) == 0x80) continue;
      if (sequenceLength(byte) > back) tail = text.size() - back;
      break;
    }
    pending_ = std::string(text.substr(tail));
    valid_ = valid_ && isValidUtf8(text.substr(0, tail));
  }

  int line_ = 1;
  int markLine_ = 0;    // where an end-of-file mark was met; 0: none yet
  int binaryLine_ = 0;  // where the first byte no text holds is; 0: none
  int binaryByte_ = 0;
  bool valid_ = true;
  std::string pending_;
};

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

size_t completeLength(std::string_view text) {
  for (size_t back = 1; back <= 3 && back <= text.size(); ++back) {
    const unsigned char byte = static_cast<unsigned char>(text[text.size() - back]);
    if ((byte & 0xC0) == 0x80) continue;
    return sequenceLength(byte) > back ? text.size() - back : text.size();
  }
  return text.size();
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

const char* encodingName(Encoding encoding) {
  switch (encoding) {
    case Encoding::kUtf8WithBom: return "UTF-8 with BOM";
    case Encoding::kUtf16Le: return "UTF-16LE";
    case Encoding::kUtf16Be: return "UTF-16BE";
    case Encoding::kUtf16LeUnmarked: return "UTF-16LE without a byte-order mark";
    case Encoding::kUtf16BeUnmarked: return "UTF-16BE without a byte-order mark";
    case Encoding::kWindows1252: return "Windows-1252";
    default: return "UTF-8";
  }
}

TextSurvey surveyText(ByteSource& source) {
  TextSurvey survey;
  source.rewind();
  std::string start;
  std::string_view block;
  bool whole = false;
  while (start.size() < kLookedAtForUtf16) {
    if (!source.next(block)) {
      survey.error = "cannot be read: " + source.error();
      return survey;
    }
    whole = block.empty();
    if (whole) break;
    start += block.substr(0, kLookedAtForUtf16 - start.size());
  }
  const Encoding marked = markedEncoding(start, whole);
  TextStream text(source, marked);
  TextCheck check;
  for (;;) {
    if (!text.next(block)) {
      survey.error = text.error();
      return survey;
    }
    if (block.empty()) break;
    check.add(block);
  }
  if (check.binaryLine() != 0) {
    survey.errorLine = check.binaryLine();
    survey.error = "this is not a text file (a control byte " + std::to_string(check.binaryByte()) +
                   " that no text holds)";
    return survey;
  }
  const bool valid = check.finish();
  survey.encoding = marked == Encoding::kUtf8 && !valid ? Encoding::kWindows1252 : marked;
  survey.ok = true;
  return survey;
}

TextStream::TextStream(ByteSource& source, Encoding encoding, bool asWritten)
    : source_(source), encoding_(encoding), asWritten_(asWritten), converter_(reinterpret_cast<iconv_t>(-1)) {
  if (!asWritten && isUtf16(encoding))
    converter_ = ::iconv_open("UTF-8", isLittleEndian(encoding) ? "UTF-16LE" : "UTF-16BE");
  rewind();
}

TextStream::~TextStream() {
  if (converter_ != reinterpret_cast<iconv_t>(-1)) ::iconv_close(converter_);
}

void TextStream::rewind() {
  source_.rewind();
  markLeft_ = byteOrderMarkSize(encoding_);
  carry_.clear();
  error_.clear();
  if (converter_ != reinterpret_cast<iconv_t>(-1)) ::iconv(converter_, nullptr, nullptr, nullptr, nullptr);
}

bool TextStream::next(std::string_view& block) {
  for (;;) {
    std::string_view bytes;
    if (!source_.next(bytes)) {
      error_ = "cannot be read: " + source_.error();
      return false;
    }
    const size_t skipped = std::min(markLeft_, bytes.size());
    markLeft_ -= skipped;
    bytes.remove_prefix(skipped);
    if (bytes.empty() && skipped > 0) continue;
    out_.clear();
    if (converter_ != reinterpret_cast<iconv_t>(-1)) {
      if (!convertUtf16(bytes)) return false;
    } else if (encoding_ == Encoding::kWindows1252 && !asWritten_) {
      out_ = windows1252ToUtf8(bytes);
    } else {
      out_.assign(bytes);
    }
    std::erase(out_, kEndOfFileMark);
    if (out_.empty() && !bytes.empty()) continue;
    block = out_;
    return true;
  }
}

// A block of UTF-16 to UTF-8; the half of a unit or pair the block's end
// cuts waits for the next one.
bool TextStream::convertUtf16(std::string_view bytes) {
  const char* name = isLittleEndian(encoding_) ? "UTF-16LE" : "UTF-16BE";
  carry_ += bytes;
  out_.resize(carry_.size() * 2 + 16);
  char* in = carry_.data();
  size_t inLeft = carry_.size();
  char* to = out_.data();
  size_t toLeft = out_.size();
  const bool atEnd = bytes.empty();
  if (::iconv(converter_, &in, &inLeft, &to, &toLeft) == static_cast<size_t>(-1) &&
      (errno != EINVAL || atEnd)) {
    error_ = std::string("the text is not valid ") + name;
    return false;
  }
  out_.resize(static_cast<size_t>(to - out_.data()));
  carry_.erase(0, carry_.size() - inLeft);
  return true;
}

DecodedText decodeText(std::string_view bytes) {
  DecodedText decoded;
  TextSource source(bytes);
  const TextSurvey survey = surveyText(source);
  if (!survey.ok) {
    decoded.errorLine = survey.errorLine;
    decoded.error = survey.error;
    return decoded;
  }
  TextStream text(source, survey.encoding);
  std::string_view block;
  for (;;) {
    if (!text.next(block)) {
      decoded.error = text.error();
      return decoded;
    }
    if (block.empty()) break;
    decoded.utf8 += block;
  }
  decoded.encoding = encodingName(survey.encoding);
  decoded.ok = true;
  return decoded;
}

}  // namespace tvx::addresses
