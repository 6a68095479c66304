// GETKEY: the one place where the program waits for the user. Keys and the
// optional mouse become one stream of key codes; every wait blocks in the
// machine without using the CPU.
#include "kit/windows/window_kit.h"
#include "platform/key_codes.h"

namespace tvx {

namespace {

constexpr int kLeftButtonCode = keys::kEnter;
constexpr int kRightButtonCode = keys::kEscape;
constexpr int kButtonsOnlyMode = 2;
// Motion needed before it counts as an arrow key, in mickeys (8 per
// column, 16 per row): a little over a row up or down, over four columns
// sideways, so that a hand resting on the mouse does not move the bar.
constexpr int kVerticalThreshold = 17;
constexpr int kHorizontalThreshold = 34;

bool anyButton(const MouseButtons& buttons) { return buttons.left || buttons.right; }

}  // namespace

int readKeyboard(Machine& machine) {
  while (!machine.keyWaiting()) machine.waitForInput();
  return machine.readKey();
}

int WindowKit::GETKEY() { return waitForKey(false); }

int WindowKit::keyOrPaste() { return waitForKey(true); }

int WindowKit::waitForKey(bool takesPaste) {
  fromMouse_ = false;
  if (mousePresent_) {
    if (const int typed = keyTypedWhileButtonHeld(); typed >= 0) return typed;
  }
  if (!mouseChecked_) {
    mouseChecked_ = true;
    mousePresent_ = machine_.resetMouse();
  }

  MouseTravel travel;
  for (;;) {
    // What is left of a paste goes first: it came as one, before any key
    // typed while it is being taken.
    if (takesPaste && machine_.pasteWaiting()) return kPasteWaiting;
    if (machine_.keyWaiting()) {
      const int code = machine_.readKey();
      // Keys typed ahead while the program was busy are dropped.
      machine_.flushKeyboard();
      fromMouse_ = false;
      return code;
    }
    if (!takesPaste && machine_.pasteWaiting()) machine_.dropPaste();  // nothing here takes text
    if (mousePresent_) {
      if (const int code = mouseKey(travel)) return code;
    }
    machine_.waitForInput();
  }
}

// A button still held from the last call must be let go first, or one press
// would answer two questions. The first key typed meanwhile is taken out of
// the buffer (so that the wait blocks instead of spinning on it) and
// returned after the release; later ones are dropped as type-ahead. -1 when
// no key was typed.
int WindowKit::keyTypedWhileButtonHeld() {
  int keyDuringHold = -1;
  while (anyButton(machine_.mouseButtons())) {
    if (machine_.keyWaiting()) {
      const int code = machine_.readKey();
      machine_.flushKeyboard();
      if (keyDuringHold < 0) keyDuringHold = code;
      continue;
    }
    machine_.waitForInput();
  }
  return keyDuringHold;
}

// The key the mouse gives now: a button, or motion gathered in `travel`
// past a threshold (unless only the buttons count); 0 for none yet.
int WindowKit::mouseKey(MouseTravel& travel) {
  fromMouse_ = true;
  int dx = 0;
  int dy = 0;
  machine_.readMouseMotion(dx, dy);
  travel.horizontal += dx;
  travel.vertical += dy;
  const MouseButtons buttons = machine_.mouseButtons();
  if (buttons.left) return kLeftButtonCode;
  if (buttons.right) return kRightButtonCode;
  if (mouseMode_ != kButtonsOnlyMode) {
    if (travel.vertical < -kVerticalThreshold) return keys::kUp;
    if (travel.vertical > kVerticalThreshold) return keys::kDown;
    if (travel.horizontal < -kHorizontalThreshold) return keys::kLeft;
    if (travel.horizontal > kHorizontalThreshold) return keys::kRight;
    fromMouse_ = false;
  }
  return 0;
}

void WindowKit::SIGNAL() {
  // Mode 1 was a short 1200 Hz tone, mode 2 the standard beep; the machine
  // has one beep for both.
  if (signalMode_ == 1 || signalMode_ == 2) machine_.beep();
}

}  // namespace tvx
