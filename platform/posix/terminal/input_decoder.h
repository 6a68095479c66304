#pragma once
// Terminal input bytes into what the stand-in PC's keyboard and mouse
// driver get: BIOS key codes, mouse reports and pasted text. It knows
// nothing of the terminal itself, so tests and the fuzzer feed it bytes.
//
// Escape sequences come from a table (the terminal description's keys and
// the extra ones of key_decoding.h); ESC with a character is Alt with that
// key; an unknown CSI or SS3 sequence is dropped whole, never read as ESC
// and letters. SGR (ESC [ <) and X10 (ESC [ M) mouse reports become
// MouseReports. A bracketed paste (ESC [ 200 ~ ... ESC [ 201 ~) becomes one
// text, and so does a typed character that is several in CP437. Characters
// are UTF-8 or, for a single-byte locale, one per byte.
#include <deque>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/posix/terminal/key_decoding.h"
#include "platform/posix/terminal/mouse_tracker.h"

namespace tvx::terminal {

struct InputEvent {
  enum Kind { kKey, kMouse, kPaste } kind = kKey;
  int key = 0;        // kKey: the BIOS key code
  MouseReport mouse;  // kMouse
  // kPaste: text that comes as one (a bracketed paste, or a key that types
  // several characters or a control code's glyph); CP437, '\n' for each
  // line end, no other code below 14.
  std::string text;
};

// A paste longer than this keeps only its start: no field or screen takes
// more, and the decoder's memory stays bounded whatever a terminal sends.
inline constexpr size_t kLongestPaste = 64 * 1024;

class InputDecoder {
 public:
  // The character of one byte in a single-byte locale (0: none).
  using ByteCharacter = std::function<char32_t(unsigned char)>;

  // Sequences that do not start with ESC are ignored (control characters
  // are read as they are).
  InputDecoder(const std::vector<KeySequence>& sequences, bool utf8, ByteCharacter byteCharacter = {});

  void feed(std::string_view bytes);
  // True while the bytes so far end in the middle of something (a lone ESC,
  // a sequence, a character, a paste) that more bytes may complete.
  bool waiting() const { return !pending_.empty() || inPaste_; }
  // How long to wait for those bytes, in milliseconds.
  int waitMs() const { return inPaste_ ? kPasteWaitMs : kEscapeWaitMs; }
  // They did not come: a lone ESC is the Esc key, ESC and a character Alt
  // with it, a paste ends where it stands, anything unfinished is dropped.
  void timeOut();

  bool takeEvent(InputEvent& event);

  // A lone Esc is told from the start of a key's sequence after this long.
  static constexpr int kEscapeWaitMs = 25;
  static constexpr int kPasteWaitMs = 500;

 private:
  // Decodes what is pending; with `final` nothing waits for more bytes.
  void process(bool final);
  // Decodes from the start of pending_; false when more bytes are needed.
  bool decodeOne(bool final);
  bool decodeEscape(bool final);
  bool decodeSgrMouse(bool final);
  bool decodeX10Mouse(bool final);
  bool decodeUnknownCsi(bool final);
  bool decodeUnknownSs3(bool final);
  bool decodeDoubleEscape(bool final);
  bool decodeAltCharacter(bool final);
  void pushMouse(const MouseReport& report);
  void takePasteBytes();
  void endPaste();
  void typeCharacter(char32_t character);
  void pushKey(int code);

  std::vector<KeySequence> sequences_;  // sorted by sequence
  bool utf8_;
  ByteCharacter byteCharacter_;
  std::string pending_;
  bool inPaste_ = false;
  std::string paste_;  // raw bytes of the paste so far
  std::deque<InputEvent> events_;
};

}  // namespace tvx::terminal
