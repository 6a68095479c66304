#pragma once
// The window kit: stacked windows that save and restore the screen beneath
// them, fast print, key input with the mouse, the message line, the message
// box and the bar menus / marking lists. One object holds the kit's state
// (window table, saved images, message line, current window) for one run.
//
// Conventions: rows and columns count from 1; colours are attribute bytes
// (background * 16 + foreground, + 128 blinking); texts are CP437 bytes;
// lists are std::vector with item 1 at index 0. Arguments the kit writes
// back to its caller are references.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/machine.h"

namespace tvx {

// The next key typed on the keyboard itself, past the kit's key input: the
// mouse does not count and a held key's repeats all arrive. Waits without
// using the processor.
int readKeyboard(Machine& machine);

class WindowKit {
 public:
  static constexpr int kWindowCount = 26;  // window numbers 0 to 25
  static constexpr int kFieldWindow = 21;
  static constexpr int kMessageBoxWindow = 22;
  static constexpr int kMessageLineWindow = 25;
  static constexpr int kBareRectangle = 1000;  // origin of a SAVEWIND record

  // One record of WINDTAB, the nine bytes of the window table.
  struct WindowRecord {
    uint8_t top = 0;  // 0: the number is free
    uint8_t left = 0;
    uint8_t width = 0;
    uint8_t height = 0;
    uint8_t colour = 0;
    uint16_t origin = 0;  // kBareRectangle, or the colour given at making
    uint8_t frameStyle = 0;
    uint8_t shadow = 0;
  };

  // Geometry of the current window: its frame (for a title-bar window the
  // top is two rows lower and the height two rows less).
  struct CurrentWindow {
    int number = -1;  // -1: none
    int top = 1;
    int left = 1;
    int width = 80;
    int height = 25;
    int colour = 7;
    int frameStyle = 0;
  };

  explicit WindowKit(Machine& machine);

  Machine& machine() { return machine_; }
  TextScreen& screen() { return machine_.screen(); }

  // --- Windows ---
  // option1 and option2 are taken and have no effect on a terminal.
  void INITWIND(int directVideo, int signalMode, int shadowColour, int option1, int option2);
  void MAKEWIND(int window, std::string_view title, int& row, int& column, int width, int height, int colour,
                int frameStyle);
  void SAVEWIND(int window, int row, int column, int width, int height);
  void REMWIND(int window, int flag);
  void USEWIND(int window);
  void PRTWIND(std::string_view text, int& row, int column);
  void CLRWIND();
  void LINEWIND(int row, int dividerKind);
  bool FREEWIND(int window) const;

  // The inner mode of MAKEWIND used by the field input and the message box.
  void setInnerMode(bool on) { innerMode_ = on; }
  bool innerMode() const { return innerMode_; }

  // The hot-letter position (from 1) and colour for the next PRTWIND.
  void setHotLetter(int position, int colour);

  const WindowRecord& WINDTAB(int window) const { return table_[window]; }
  const std::vector<uint8_t>& WINDMEM(int window) const { return images_[window]; }
  const CurrentWindow& currentWindow() const { return current_; }
  // 0 when the last MAKEWIND / SAVEWIND passed its checks, else 1 (out of
  // range) or 2 (the shadow does not fit).
  int windowStatus() const { return status_; }

  // The kit's screen writing: cells go straight into the screen.
  void writeCells(int row, int column, const std::vector<Cell>& cells);

  // --- Fast print ---
  void FASTPRT(std::string_view text, int row, int column, int foreground, int background);
  // The attribute the screen text output writes with: the colours of the
  // last FASTPRT (light grey on black before the first).
  uint8_t textAttribute() const { return textAttribute_; }

  // --- Keys ---
  // Pasted text is dropped here: only a field being edited takes it.
  int GETKEY();
  // As GETKEY, but a paste waiting (see Machine::pasteWaiting) ends the
  // wait with kPasteWaiting and stays for the caller to take.
  int keyOrPaste();
  static constexpr int kPasteWaiting = 0x10000;  // above every BIOS key code
  void SIGNAL();
  // True when the code GETKEY returned last came from the mouse.
  bool fromMouse() const { return fromMouse_; }
  int mouseMode() const { return mouseMode_; }
  void setMouseMode(int mode) { mouseMode_ = mode; }

  // --- Message line and message box ---
  void OPENMSG(int row, int column, int width, int colour);
  void PRTMSG(std::string_view text);
  void CLOSEMSG(int flag);
  bool messageLineOpen() const { return messageLine_.open; }
  void MSGWIND(std::string_view message, std::string_view allowedKeys, std::string& answer, int& row,
               int& column, int colour, int frameStyle);

  // --- Bar menus and marking lists ---
  // `title` is taken and not drawn: a menu's title is its window's.
  void SCROLL(const std::vector<std::string>& items, const std::vector<std::string>& descriptions,
              std::string_view title, int count, std::string& mode, int& selection, int& exitKey,
              int hotColour);
  static int NEXTMARK(const std::string& marks, int& position);

  static constexpr uint8_t kMarkCharacter = 16;

 private:
  struct MessageLine {
    bool open = false;
    int row = 0;
    int column = 0;
    int width = 0;
    int colour = 0;
  };

  struct Menu;  // one run of SCROLL

  // Mouse motion gathered over one GETKEY, in mickeys.
  struct MouseTravel {
    int horizontal = 0;
    int vertical = 0;
  };
  int keyTypedWhileButtonHeld();
  int mouseKey(MouseTravel& travel);

  // Checks and places a rectangle as MAKEWIND and SAVEWIND do; sets status_.
  bool placeRectangle(int& row, int& column, int width, int height, bool framed);
  void saveImage(int window, int row, int column, int width, int height);
  void putBack(int window);
  void releaseImage(int window);
  void drawFrame(int top, int left, int width, int height, int colour, int line, int shadow);
  void drawTitle(std::string_view title, int height);
  // Writes a text at interior (row, column) of the current window without
  // checks; the cell at hotPosition (from 1, 0 for none) gets hotColour.
  void writeInWindow(int row, int column, std::string_view text, int colour, int hotPosition = 0,
                     int hotColour = 0);
  // Points the screen's focus (where screen readers look) at interior
  // (row, column) of the current window.
  void focusInWindow(int row, int column);
  static bool validWindow(int window) { return window >= 0 && window < kWindowCount; }

  Machine& machine_;
  std::array<WindowRecord, kWindowCount> table_{};
  std::array<std::vector<uint8_t>, kWindowCount> images_{};
  CurrentWindow current_{};
  MessageLine messageLine_{};
  bool initialised_ = false;
  bool innerMode_ = false;
  int directVideo_ = 0;
  int signalMode_ = 0;
  int shadowColour_ = 8;
  int status_ = 0;
  int hotPosition_ = 0;
  int hotColour_ = 0;
  int waitForKey(bool takesPaste);

  bool mouseChecked_ = false;
  bool mousePresent_ = false;
  bool fromMouse_ = false;
  int mouseMode_ = 1;
  uint8_t textAttribute_ = 0x07;
};

}  // namespace tvx
