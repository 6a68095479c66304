#pragma once
// The 16 PC text colours by name, the attribute byte of a colour pair, and
// the frame styles MAKEWIND takes, so that a screen's table says "yellow on
// blue, single frame with a shadow" rather than 30 and 11.
namespace tvx {

// A colour as FASTPRT takes a foreground or a background, and as half of an
// attribute byte.
struct Colour {
  static constexpr int kBlack = 0;
  static constexpr int kBlue = 1;
  static constexpr int kGreen = 2;
  static constexpr int kCyan = 3;
  static constexpr int kRed = 4;
  static constexpr int kMagenta = 5;
  static constexpr int kBrown = 6;
  static constexpr int kLightGrey = 7;
  static constexpr int kDarkGrey = 8;
  static constexpr int kLightBlue = 9;
  static constexpr int kLightGreen = 10;
  static constexpr int kLightCyan = 11;
  static constexpr int kLightRed = 12;
  static constexpr int kLightMagenta = 13;
  static constexpr int kYellow = 14;
  static constexpr int kWhite = 15;
  // Added to a FASTPRT foreground: the text blinks.
  static constexpr int kBlinking = 16;
};

// The attribute byte of a window, a field or a message line: background x
// 16 + foreground.
constexpr int attribute(int foreground, int background) { return background * 16 + foreground; }

// A frame style: its line, plus where its shadow falls, plus a title bar.
// Frame::kSingle + Frame::kShadowed is 11, a single line shadowed right and
// below; Frame::kTitleBar + Frame::kShadowed + Frame::kSingle is 111.
struct Frame {
  static constexpr int kBlank = 0;  // spaces in the window's colour
  static constexpr int kSingle = 1;
  static constexpr int kDouble = 2;
  static constexpr int kShadowed = 10;  // the shadow right and below
  static constexpr int kTitleBar = 100;  // a divider under the first row
};

}  // namespace tvx
