#pragma once
// The fuzz input taken apart for the kit's fuzz targets: a reader of small
// numbers and texts, and a key script for the test machine made from the
// bytes that remain. Every key the user could press is reachable, and the
// keys that steer menus and fields are common, so that short inputs already
// walk deep into the code under test.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/key_codes.h"
#include "tests/support/test_machine.h"

namespace tvx::fuzzing {

class FuzzInput {
 public:
  FuzzInput(const uint8_t* data, size_t size) : data_(data), size_(size) {}

  bool empty() const { return at_ >= size_; }
  size_t remaining() const { return size_ - at_; }
  uint8_t byte() { return empty() ? 0 : data_[at_++]; }
  // A number from lo to hi, both included.
  int number(int lo, int hi) {
    const unsigned span = static_cast<unsigned>(hi - lo + 1);
    const unsigned raw = (static_cast<unsigned>(byte()) << 8) | byte();
    return lo + static_cast<int>(raw % span);
  }
  bool flag() { return byte() & 1; }
  // A text of up to maxLength bytes, any CP437 code.
  std::string text(int maxLength) {
    const int length = number(0, maxLength);
    std::string out;
    for (int i = 0; i < length && !empty(); ++i) out.push_back(static_cast<char>(byte()));
    return out;
  }

 private:
  const uint8_t* data_;
  size_t size_;
  size_t at_ = 0;
};

// The keys that steer the kit, in one table so that one byte picks one.
// clang-format off
inline constexpr int kSteeringKeys[] = {
    keys::kEnter,    keys::kEscape,   keys::kTab,      keys::kShiftTab, keys::kBackspace,
    keys::kSpace,    keys::kUp,       keys::kDown,     keys::kLeft,     keys::kRight,
    keys::kHome,     keys::kEnd,      keys::kPageUp,   keys::kPageDown, keys::kInsert,
    keys::kDelete,   keys::kCtrlLeft, keys::kCtrlRight, keys::kCtrlHome, keys::kCtrlEnd,
    keys::kF1,       keys::kF2,       keys::kF3,       keys::kF4,       keys::kF5,
    keys::kF6,       keys::kF7,       keys::kF8,       keys::kF9,       keys::kF10,
    5 /* Ctrl-E */,  127,             '+',             '-',             16 /* mark */,
};
// clang-format on
inline constexpr int kSteeringCount = sizeof(kSteeringKeys) / sizeof(kSteeringKeys[0]);

// Turns the rest of the input into the machine's script, at most maxKeys
// keys. A byte below 0x80 is that character; 0x80-0xEF is a steering key;
// 0xF0-0xF5 is a mouse event; 0xF6 pastes a text; 0xFE types the next byte as a character; 0xFF
// types the next two bytes as an extended key of any scan code.
inline void scriptKeys(testing::TestMachine& machine, FuzzInput& in, int maxKeys) {
  for (int count = 0; count < maxKeys && !in.empty(); ++count) {
    const uint8_t b = in.byte();
    if (b < 0x80) {
      machine.type(b);
    } else if (b < 0xF0) {
      machine.type(kSteeringKeys[(b - 0x80) % kSteeringCount]);
    } else if (b == 0xF0) {
      machine.pressLeft();
    } else if (b == 0xF1) {
      machine.releaseLeft();
    } else if (b == 0xF2) {
      machine.pressRight();
    } else if (b == 0xF3) {
      machine.releaseRight();
    } else if (b <= 0xF5) {
      machine.moveMouse(static_cast<int8_t>(in.byte()), static_cast<int8_t>(in.byte()));
    } else if (b == 0xF6) {
      machine.paste(in.text(40));  // any bytes, line ends among them
    } else if (b == 0xFE) {
      machine.type(in.byte());
    } else if (b == 0xFF) {
      machine.type(keys::extended(in.byte()));
    } else {
      machine.type(keys::kEnter);
    }
  }
}

// Fills the screen with a pattern in which no two neighbouring cells are
// alike, so that a cell put back in the wrong place shows.
inline void paintPattern(TextScreen& screen, uint8_t seed) {
  for (int row = 1; row <= TextScreen::kRows; ++row)
    for (int column = 1; column <= TextScreen::kColumns; ++column) {
      const int n = row * 131 + column * 7 + seed;
      screen.setCell(row, column,
                     Cell{static_cast<uint8_t>(33 + n % 90), static_cast<uint8_t>(1 + (n / 3) % 127)});
    }
}

// A finding: says what broke, then aborts so that libFuzzer keeps the input.
[[noreturn]] inline void finding(const char* what) {
  std::fprintf(stderr, "fuzz finding: %s\n", what);
  std::abort();
}
inline void require(bool holds, const char* what) {
  if (!holds) finding(what);
}

// The first cell in which two screens differ, or -1.
inline int firstDifference(const TextScreen& a, const TextScreen& b) {
  for (size_t i = 0; i < a.cells().size(); ++i)
    if (!(a.cells()[i] == b.cells()[i])) return static_cast<int>(i);
  return -1;
}

}  // namespace tvx::fuzzing
