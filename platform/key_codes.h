/*
 * Gives keys as compile-time ints in two ranges that cannot meet: the plain characters here stay
 * below 256, while extended keys are multiples of 256 with a zero low byte. One int can therefore
 * carry either kind and be compared directly or used as a case label.
 */
#pragma once
// BIOS key codes: a character key gives its character code, an extended key
// its scan code times 256.
#include <cstdint>

namespace tvx::keys {

inline constexpr int kBackspace = 8;
inline constexpr int kTab = 9;
inline constexpr int kEnter = 13;
inline constexpr int kEscape = 27;
inline constexpr int kSpace = 32;

// The scan code must not be 0, or the result is no longer distinct from character code 0. F1: 0x3B
// * 256 = 0x3B00 = 15104.
constexpr int extended(int scanCode) { return scanCode * 256; }

inline constexpr int kShiftTab = extended(0x0F);
inline constexpr int kF1 = extended(0x3B);
inline constexpr int kF2 = extended(0x3C);
inline constexpr int kF3 = extended(0x3D);
inline constexpr int kF4 = extended(0x3E);
inline constexpr int kF5 = extended(0x3F);
inline constexpr int kF6 = extended(0x40);
inline constexpr int kF7 = extended(0x41);
inline constexpr int kF8 = extended(0x42);
inline constexpr int kF9 = extended(0x43);
inline constexpr int kF10 = extended(0x44);
// From here on the scan codes have gaps (0x4A, 0x4C, 0x4E), so adding 256 does not always lead to
// the next constant.
inline constexpr int kHome = extended(0x47);
inline constexpr int kUp = extended(0x48);
inline constexpr int kPageUp = extended(0x49);
inline constexpr int kLeft = extended(0x4B);
inline constexpr int kRight = extended(0x4D);
inline constexpr int kEnd = extended(0x4F);
inline constexpr int kDown = extended(0x50);
inline constexpr int kPageDown = extended(0x51);
inline constexpr int kInsert = extended(0x52);
inline constexpr int kDelete = extended(0x53);
inline constexpr int kCtrlLeft = extended(0x73);
inline constexpr int kCtrlRight = extended(0x74);
inline constexpr int kCtrlEnd = extended(0x75);
inline constexpr int kCtrlHome = extended(0x77);

}  // namespace tvx::keys
