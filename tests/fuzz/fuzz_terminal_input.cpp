// Raw terminal bytes through the key decoder and the mouse tracker, as the
// real machine feeds them: keys, CSI and SS3 sequences, SGR and X10 mouse
// reports, UTF-8 (valid or not), bracketed pastes, pauses and resizes.
//
// The input is a list of steps, each led by one byte L: 1-254 feeds the
// next L bytes, 0 is a pause (the escape wait runs out), 255 a resize to
// the next two bytes (rows, columns). A first byte with bit 0 set decodes
// a single-byte locale instead of UTF-8.
//
// Checked: every key is a BIOS code; pasted text is CP437 without control
// codes (the glyphs of 14-31 are characters) and bounded; the mouse motion stays within the window; the
// decoding does not depend on how the bytes were split between pauses;
// nothing is left waiting once the bytes stop.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "platform/posix/terminal/input_decoder.h"
#include "platform/posix/terminal/key_decoding.h"
#include "platform/posix/terminal/mouse_tracker.h"

namespace {

using tvx::terminal::InputDecoder;
using tvx::terminal::InputEvent;
using tvx::terminal::MouseTracker;

[[noreturn]] void finding(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}
void require(bool holds, const char* what) {
  if (!holds) finding(what);
}

// A few sequences as a terminal description gives them, besides the
// program's own.
std::vector<tvx::terminal::KeySequence> sequences() {
  std::vector<tvx::terminal::KeySequence> list = {
      {"\033OA", 0x4800}, {"\033[11~", 0x3B00}, {"\033[[A", 0x3B00}, {"\033[3~", 0x5300}, {"\033[Z", 0x0F00},
  };
  for (const auto& bound : tvx::terminal::boundSequences()) list.push_back(bound);
  return list;
}

std::string describe(const InputEvent& event) {
  switch (event.kind) {
    case InputEvent::kKey: return "k" + std::to_string(event.key);
    case InputEvent::kMouse:
      return "m" + std::to_string(event.mouse.button) + (event.mouse.press ? "p" : "r") +
             (event.mouse.motion ? "m" : "") + (event.mouse.wheel ? "w" : "") +
             std::to_string(event.mouse.column) + "," + std::to_string(event.mouse.row);
    case InputEvent::kPaste: return "p" + event.text;
  }
  return "?";
}

struct Run {
  explicit Run(bool utf8)
      : decoder(sequences(), utf8,
                [](unsigned char byte) { return byte >= 0xA0 ? char32_t{byte} : char32_t{0}; }) {
    mouse.setBounds(rows, columns);
  }

  void take() {
    InputEvent event;
    while (decoder.takeEvent(event)) {
      if (event.kind == InputEvent::kKey) {
        const int code = event.key;
        require(code > 0 && code < 0x10000 && (code < 256 || code % 256 == 0), "a key that is no BIOS code");
      } else if (event.kind == InputEvent::kPaste) {
        require(!event.text.empty() && event.text.size() <= tvx::terminal::kLongestPaste, "paste size");
        for (unsigned char c : event.text)
          require(c == '\n' || (c >= 14 && c != 127), "a control character pasted");
      } else {
        require(event.mouse.column >= 1 && event.mouse.row >= 1, "a mouse position before the first cell");
        mouse.apply(event.mouse);
        int dx = 0, dy = 0;
        mouse.takeMotion(dx, dy);
        require(std::abs(dx) <= (columns - 1) * tvx::terminal::kMickeysPerColumn &&
                    std::abs(dy) <= (rows - 1) * tvx::terminal::kMickeysPerRow,
                "mouse motion beyond the window");
        mouse.takeButtons();
      }
      log += describe(event);
      log += '|';
    }
  }

  void resize(int newRows, int newColumns) {
    rows = newRows;
    columns = newColumns;
    mouse.setBounds(rows, columns);
    mouse.forgetButtons();
  }

  InputDecoder decoder;
  MouseTracker mouse;
  int rows = 25;
  int columns = 80;
  std::string log;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size == 0) return 0;
  const bool utf8 = (data[0] & 1) == 0;
  Run whole(utf8), split(utf8);
  size_t at = 1;
  while (at < size) {
    const uint8_t step = data[at++];
    if (step == 0) {
      whole.decoder.timeOut();
      split.decoder.timeOut();
    } else if (step == 255) {
      const int rows = at < size ? 1 + data[at++] : 25;
      const int columns = at < size ? 1 + data[at++] : 80;
      whole.resize(rows, columns);
      split.resize(rows, columns);
    } else {
      const size_t length = std::min<size_t>(step, size - at);
      const std::string_view bytes(reinterpret_cast<const char*>(data + at), length);
      at += length;
      whole.decoder.feed(bytes);
      for (char byte : bytes) split.decoder.feed(std::string_view(&byte, 1));
    }
    whole.take();
    split.take();
  }
  // The bytes stop: after the waits nothing is left half-read.
  for (int i = 0; i < 3 && (whole.decoder.waiting() || split.decoder.waiting()); ++i) {
    whole.decoder.timeOut();
    split.decoder.timeOut();
  }
  whole.take();
  split.take();
  require(!whole.decoder.waiting() && !split.decoder.waiting(), "input still waiting after the pauses");
  require(whole.log == split.log, "decoding depends on how the bytes were split");
  return 0;
}
