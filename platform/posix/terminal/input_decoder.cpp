#include "platform/posix/terminal/input_decoder.h"

#include <algorithm>

#include "platform/key_codes.h"
#include "platform/posix/terminal/transliteration.h"

namespace tvx::terminal {
namespace {

constexpr char kEsc = '\033';
constexpr std::string_view kPasteStart = "\033[200~";
constexpr std::string_view kPasteEnd = "\033[201~";
constexpr std::string_view kSgrMouse = "\033[<";
constexpr std::string_view kX10Mouse = "\033[M";
// Longer ones are not sequences any terminal sends: they are dropped.
constexpr size_t kLongestSgrBody = 32;
constexpr size_t kLongestCsi = 64;

bool startsWith(std::string_view text, std::string_view start) {
  return text.substr(0, start.size()) == start;
}

// What a UTF-8 lead byte says: the length of its character (0 for a byte
// that leads none), the bits it carries, and the range of the second byte
// (which rules out overlong forms, surrogates and anything past U+10FFFF).
struct Utf8Lead {
  size_t length = 0;
  char32_t value = 0;
  unsigned char low = 0x80, high = 0xBF;
};

Utf8Lead utf8Lead(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return {2, static_cast<char32_t>(lead & 0x1F)};
  if (lead >= 0xE0 && lead <= 0xEF)
    return {3, static_cast<char32_t>(lead & 0x0F), static_cast<unsigned char>(lead == 0xE0 ? 0xA0 : 0x80),
            static_cast<unsigned char>(lead == 0xED ? 0x9F : 0xBF)};
  if (lead >= 0xF0 && lead <= 0xF4)
    return {4, static_cast<char32_t>(lead & 0x07), static_cast<unsigned char>(lead == 0xF0 ? 0x90 : 0x80),
            static_cast<unsigned char>(lead == 0xF4 ? 0x8F : 0xBF)};
  return {};
}

// One character from `text` at `at`. Returns the bytes it takes, with
// `character` 0 for bytes that are no character (then one byte is taken),
// or 0 when the text ends inside the character and `final` is not set.
size_t readCharacter(std::string_view text, size_t at, bool final, bool utf8,
                     const InputDecoder::ByteCharacter& byteCharacter, char32_t& character) {
  const auto lead = static_cast<unsigned char>(text[at]);
  character = 0;
  if (lead < 0x80) {
    character = lead;
    return 1;
  }
  if (!utf8) {
    if (byteCharacter) character = byteCharacter(lead);
    return 1;
  }
  const Utf8Lead start = utf8Lead(lead);
  if (start.length == 0) return 1;
  char32_t value = start.value;
  for (size_t i = 1; i < start.length; ++i) {
    if (at + i >= text.size()) return final ? 1 : 0;
    const auto byte = static_cast<unsigned char>(text[at + i]);
    const unsigned char lo = i == 1 ? start.low : 0x80, hi = i == 1 ? start.high : 0xBF;
    if (byte < lo || byte > hi) return 1;
    value = (value << 6) | (byte & 0x3F);
  }
  character = value;
  return start.length;
}

}  // namespace

InputDecoder::InputDecoder(const std::vector<KeySequence>& sequences, bool utf8, ByteCharacter byteCharacter)
    : utf8_(utf8), byteCharacter_(std::move(byteCharacter)) {
  for (const KeySequence& entry : sequences)
    if (entry.sequence.size() >= 2 && entry.sequence[0] == kEsc && entry.code != 0)
      sequences_.push_back(entry);
}

void InputDecoder::feed(std::string_view bytes) {
  pending_.append(bytes);
  process(false);
}

void InputDecoder::timeOut() {
  if (inPaste_) {
    paste_.append(pending_.substr(0, kLongestPaste - std::min(kLongestPaste, paste_.size())));
    pending_.clear();
    endPaste();
  }
  process(true);
}

void InputDecoder::process(bool final) {
  for (;;) {
    if (inPaste_) {
      takePasteBytes();
      if (inPaste_) return;
      continue;
    }
    if (pending_.empty()) return;
    if (!decodeOne(final)) return;
  }
}

bool InputDecoder::takeEvent(InputEvent& event) {
  if (events_.empty()) return false;
  event = std::move(events_.front());
  events_.pop_front();
  return true;
}

void InputDecoder::pushKey(int code) {
  if (code == 0) return;
  InputEvent event;
  event.kind = InputEvent::kKey;
  event.key = code;
  events_.push_back(std::move(event));
}

// A character CP437 has a code of its own for (32 and above) is the key of
// that code. One that types several characters ("EUR" for the euro sign),
// or the glyph of a control code (which as a key would be Esc, Enter, Tab
// ...), comes as a text typed at once, as a paste comes: a field takes all
// of it with one key press.
void InputDecoder::typeCharacter(char32_t character) {
  if (character < 128) {
    pushKey(biosCodeForCharacter(character));
    return;
  }
  std::string text = cp437ForCharacter(character);
  if (text.size() == 1 && static_cast<unsigned char>(text[0]) >= 32) {
    pushKey(static_cast<unsigned char>(text[0]));
    return;
  }
  if (text.empty()) return;
  InputEvent event;
  event.kind = InputEvent::kPaste;
  event.text = std::move(text);
  events_.push_back(std::move(event));
}

bool InputDecoder::decodeOne(bool final) {
  if (pending_[0] == kEsc) return decodeEscape(final);
  char32_t character = 0;
  const size_t length = readCharacter(pending_, 0, final, utf8_, byteCharacter_, character);
  if (length == 0) return false;
  // Bytes that are no character are dropped.
  if (character != 0 || static_cast<unsigned char>(pending_[0]) == 0) typeCharacter(character);
  pending_.erase(0, length);
  return true;
}

// Each decoder below takes the pending bytes, which start with ESC, and
// returns true when it took some of them, false when it needs more bytes
// to tell (only while `final` is false).
bool InputDecoder::decodeEscape(bool final) {
  const std::string_view p = pending_;
  if (p.size() == 1) {
    if (!final) return false;
    pushKey(keys::kEscape);
    pending_.erase(0, 1);
    return true;
  }
  if (startsWith(p, kPasteStart)) {
    pending_.erase(0, kPasteStart.size());
    inPaste_ = true;
    paste_.clear();
    return true;
  }
  if (startsWith(p, kSgrMouse)) return decodeSgrMouse(final);
  if (startsWith(p, kX10Mouse)) return decodeX10Mouse(final);

  // The longest known sequence the bytes start with, unless more bytes
  // could still make a longer one.
  size_t bestLength = 0;
  int bestCode = 0;
  bool couldGrow = p.size() < kPasteStart.size() && startsWith(kPasteStart, p);
  for (const KeySequence& entry : sequences_) {
    const std::string& s = entry.sequence;
    if (s.size() <= p.size()) {
      if (s.size() > bestLength && startsWith(p, s)) {
        bestLength = s.size();
        bestCode = entry.code;
      }
    } else if (startsWith(s, p)) {
      couldGrow = true;
    }
  }
  if (couldGrow && !final) return false;
  if (bestLength > 0) {
    pushKey(bestCode);
    pending_.erase(0, bestLength);
    return true;
  }

  switch (p[1]) {
    case '[': return decodeUnknownCsi(final);
    case 'O': return decodeUnknownSs3(final);
    case kEsc: return decodeDoubleEscape(final);
    default: return decodeAltCharacter(final);
  }
}

bool InputDecoder::decodeSgrMouse(bool final) {
  const std::string_view p = pending_;
  for (size_t i = kSgrMouse.size(); i < p.size(); ++i) {
    const char c = p[i];
    if (c == 'M' || c == 'm') {
      if (auto report = parseSgrMouse(p.substr(kSgrMouse.size(), i + 1 - kSgrMouse.size())))
        pushMouse(*report);
      pending_.erase(0, i + 1);
      return true;
    }
    if (!((c >= '0' && c <= '9') || c == ';') || i - kSgrMouse.size() >= kLongestSgrBody) {
      pending_.erase(0, i);  // not a report: dropped up to the byte that shows it
      return true;
    }
  }
  if (!final) return false;
  pending_.clear();
  return true;
}

bool InputDecoder::decodeX10Mouse(bool final) {
  const std::string_view p = pending_;
  if (p.size() < kX10Mouse.size() + 3) {
    if (!final) return false;
    pending_.clear();
    return true;
  }
  if (auto report = parseX10Mouse(static_cast<unsigned char>(p[3]), static_cast<unsigned char>(p[4]),
                                  static_cast<unsigned char>(p[5])))
    pushMouse(*report);
  pending_.erase(0, kX10Mouse.size() + 3);
  return true;
}

// An unknown CSI sequence: parameters, intermediates, a final byte.
bool InputDecoder::decodeUnknownCsi(bool final) {
  const std::string_view p = pending_;
  for (size_t i = 2; i < p.size() && i < kLongestCsi; ++i) {
    const auto c = static_cast<unsigned char>(p[i]);
    if (c >= 0x40 && c <= 0x7E) {
      pending_.erase(0, i + 1);
      return true;
    }
    if (c < 0x20 || c > 0x3F) {
      pending_.erase(0, i);  // broken off: what follows is read afresh
      return true;
    }
  }
  if (p.size() >= kLongestCsi) {
    pending_.erase(0, kLongestCsi);
    return true;
  }
  if (!final) return false;
  // ESC [ alone is Alt+[; a sequence broken off is dropped.
  if (p.size() == 2) pushKey(biosCodeForAlt('['));
  pending_.clear();
  return true;
}

bool InputDecoder::decodeUnknownSs3(bool final) {
  if (pending_.size() < 3) {
    if (!final) return false;
    pushKey(biosCodeForAlt('O'));
    pending_.erase(0, 2);
    return true;
  }
  pending_.erase(0, 3);  // an SS3 key nobody knows
  return true;
}

bool InputDecoder::decodeDoubleEscape(bool final) {
  const std::string_view p = pending_;
  // ESC ESC [ ...: Alt with a key that sends a sequence; the key counts.
  if (p.size() >= 3 && (p[2] == '[' || p[2] == 'O')) {
    pending_.erase(0, 1);
    return true;
  }
  if (p.size() == 2 && !final) return false;
  pushKey(biosCodeForAlt(keys::kEscape));
  pending_.erase(0, 2);
  return true;
}

// ESC and a character: Alt with that key, or nothing.
bool InputDecoder::decodeAltCharacter(bool final) {
  char32_t character = 0;
  const size_t length = readCharacter(pending_, 1, final, utf8_, byteCharacter_, character);
  if (length == 0) return false;
  if (character == 0) {
    pending_.erase(0, 1);  // the byte after ESC is no character: it is dropped next
    return true;
  }
  pushKey(biosCodeForAlt(character));
  pending_.erase(0, 1 + length);
  return true;
}

void InputDecoder::pushMouse(const MouseReport& report) {
  InputEvent event;
  event.kind = InputEvent::kMouse;
  event.mouse = report;
  events_.push_back(std::move(event));
}

void InputDecoder::takePasteBytes() {
  const size_t end = pending_.find(kPasteEnd);
  size_t keep = 0;
  size_t take = end == std::string::npos ? pending_.size() : end;
  if (end == std::string::npos) {
    // The end marker may be arriving: its start stays pending.
    for (size_t k = std::min(pending_.size(), kPasteEnd.size() - 1); k > 0; --k) {
      if (std::string_view(pending_).substr(pending_.size() - k) == kPasteEnd.substr(0, k)) {
        keep = k;
        break;
      }
    }
    take = pending_.size() - keep;
  }
  const size_t room = kLongestPaste - std::min(kLongestPaste, paste_.size());
  paste_.append(pending_, 0, std::min(take, room));
  if (end == std::string::npos) {
    pending_.erase(0, take);
    return;
  }
  pending_.erase(0, end + kPasteEnd.size());
  endPaste();
}

void InputDecoder::endPaste() {
  inPaste_ = false;
  std::string text;
  for (size_t at = 0; at < paste_.size() && text.size() < kLongestPaste;) {
    char32_t character = 0;
    const size_t length = readCharacter(paste_, at, true, utf8_, byteCharacter_, character);
    at += length;
    if (character == '\r') {
      text.push_back('\n');
      if (at < paste_.size() && paste_[at] == '\n') ++at;  // CR LF is one line end
    } else if (character == '\n') {
      text.push_back('\n');
    } else if (character == '\t') {
      text.push_back(' ');
    } else if (character >= 32 && character != 127) {
      text += character < 128 ? std::string(1, static_cast<char>(character)) : cp437ForCharacter(character);
    }
  }
  paste_.clear();
  if (text.empty()) return;
  InputEvent event;
  event.kind = InputEvent::kPaste;
  event.text = std::move(text);
  events_.push_back(std::move(event));
}

}  // namespace tvx::terminal
