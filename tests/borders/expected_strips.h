#pragma once
// The bytes a printer must receive for each border strip, written out from
// the border catalogue's description independently of the program's own
// tables, for the strip tests and the scenario tests of the printing features.
#include <array>
#include <initializer_list>
#include <string>

#include "tests/support/test_machine.h"

namespace tvx::testing::strips {

using Bytes = std::string;

inline Bytes rep(int times, const Bytes& group) {
  Bytes out;
  for (int i = 0; i < times; ++i) out += group;
  return out;
}

// The 175 pattern bytes of a bit-image border; `custom` stands for the
// custom border's 25 columns.
inline Bytes bitImagePattern(int border, int edge, const std::array<int, 25>& custom = {}) {
  const bool top = edge == 1;
  switch (border) {
    case 1:
      return top ? bytes({63, 63}) + rep(171, bytes({32})) + bytes({63, 63})
                 : bytes({252, 252}) + rep(171, bytes({4})) + bytes({252, 252});
    case 2:
      return top ? bytes({127, 127, 64, 64, 95, 95}) + rep(163, bytes({80})) +
                       bytes({95, 95, 64, 64, 127, 127})
                 : bytes({254, 254, 2, 2, 250, 250}) + rep(163, bytes({10})) +
                       bytes({250, 250, 2, 2, 254, 254});
    case 3:
      return rep(7,
                 bytes({0, 0}) +
                     rep(3, top ? bytes({65, 99, 119, 62, 28, 8, 0}) : bytes({8, 28, 62, 119, 99, 65, 0})) +
                     bytes({0, 0}));
    case 4:
      return rep(7,
                 rep(2, bytes({127, 65, 65, 93}) + rep(5, bytes({85})) + bytes({93, 65, 65})) + bytes({127}));
    case 5:
      return rep(7, rep(2, rep(4, bytes({8})) + bytes({20, 20}) + rep(4, bytes({34})) + bytes({42, 28})) +
                        bytes({8}));
    case 6: return rep(7, rep(4, bytes({33, 34, 38, 25, 17, 33})) + bytes({33}));
    case 10: {
      Bytes columns;
      for (int value : custom) columns.push_back(static_cast<char>(value));
      return rep(7, columns);
    }
  }
  return {};
}

inline bool isDownloaded(int border) { return border >= 7 && border <= 9; }

inline char downloadedCode(int border) { return border == 7 ? '#' : border == 8 ? '/' : '1'; }

// clang-format off
// The 111 definition bytes of a downloaded border character.
inline Bytes downloadTable(int border) {
  switch (border) {
    case 7:  // Sine Wave
      return bytes({
      // columns 1-8
      0, 0, 0, 0, 56, 0, 0, 252, 0, 1, 198, 0, 3, 14, 0, 3, 14, 0, 6, 4, 0, 6, 0, 0,
      // columns 9-16
      6, 0, 0, 6, 0, 0, 7, 0, 0, 7, 128, 0, 3, 192, 0, 3, 224, 0, 1, 248, 0, 1, 248, 0,
      // columns 17-24
      0, 252, 0, 0, 252, 0, 0, 126, 0, 0, 63, 0, 0, 31, 128, 0, 31, 128, 0, 15, 192, 0, 7, 192,
      // columns 25-32
      0, 3, 192, 0, 1, 224, 0, 0, 224, 0, 0, 96, 0, 0, 96, 0, 0, 96, 0, 32, 96, 0, 112, 192,
      // columns 33-37
      0, 112, 192, 0, 99, 128, 0, 63, 0, 0, 28, 0, 0, 0, 0,
      });
    case 8:  // Small Chain, 24-pin
      return bytes({
      // columns 1-8
      0, 24, 0, 0, 24, 0, 0, 24, 0, 0, 0, 0, 0, 60, 0, 0, 0, 0, 0, 102, 0, 0, 129, 0,
      // columns 9-16
      1, 66, 128, 0, 129, 0, 1, 0, 128, 2, 0, 64, 1, 0, 128, 2, 0, 64, 1, 24, 128, 2, 0, 64,
      // columns 17-24
      1, 24, 128, 0, 231, 0, 0, 24, 0, 0, 24, 0, 0, 24, 0, 0, 0, 0, 0, 60, 0, 0, 0, 0,
      // columns 25-32
      0, 102, 0, 0, 129, 0, 1, 66, 128, 0, 129, 0, 1, 0, 128, 2, 0, 64, 1, 0, 128, 2, 0, 64,
      // columns 33-37
      1, 24, 128, 2, 0, 64, 1, 24, 128, 0, 231, 0, 0, 24, 0,
      });
    case 9:  // Rope, 24-pin
      return bytes({
      // columns 1-8
      0, 128, 64, 1, 0, 160, 2, 1, 0, 0, 2, 16, 2, 4, 0, 0, 8, 16, 2, 16, 0, 0, 32, 16,
      // columns 9-16
      1, 64, 32, 0, 128, 64, 1, 0, 160, 2, 1, 0, 0, 2, 16, 2, 4, 0, 0, 8, 16, 2, 16, 0,
      // columns 17-24
      0, 32, 16, 1, 64, 32, 0, 128, 64, 1, 0, 160, 2, 1, 0, 0, 2, 16, 2, 4, 0, 0, 8, 16,
      // columns 25-32
      2, 16, 0, 0, 32, 16, 1, 64, 32, 0, 128, 64, 1, 0, 160, 2, 1, 0, 0, 2, 16, 2, 4, 0,
      // columns 33-37
      0, 8, 16, 2, 16, 0, 0, 32, 16, 1, 64, 32, 0, 128, 64,
      });
  }
  return {};
}
// clang-format on

// Everything one PrintBorderStrip call puts on the printer port, with the
// line feed the ordinary channel adds after each carriage return.
inline Bytes expectedStrip(int border, int edge, int across, int startColumn = 0,
                           const std::array<int, 25>& custom = {}) {
  Bytes out(static_cast<size_t>(startColumn), ' ');
  if (isDownloaded(border)) {
    const Bytes code(1, downloadedCode(border));
    const Bytes run = rep(7, code);
    out += bytes({27, 120, 49, 27, 38, 0}) + code + code + bytes({0, 37, 0}) + downloadTable(border);
    out += bytes({27, 112, 49, 27, 87, 49, 27, 37, 49}) + run + bytes({27, 37, 48});
    if (across != 1) out += bytes({32, 27, 37, 49}) + run;
    out += bytes({13, 10});
    out += bytes({27, 112, 48, 27, 87, 48, 27, 37, 48});
    return out;
  }
  const Bytes strip = bytes({27, 76, 175, 0}) + bitImagePattern(border, edge, custom);
  const Bytes spacer = bytes({27, 77, 32, 32, 27, 80});
  out += across == 1 ? strip : strip + spacer + strip + spacer;
  out += bytes({13, 10});
  return out;
}

}  // namespace tvx::testing::strips
