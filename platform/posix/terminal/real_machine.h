#pragma once
// The stand-in PC on a Linux terminal: the virtual text screen is shown on
// the controlling terminal (/dev/tty, so standard input and output stay
// free for redirection), keys and mouse reports from it become BIOS key
// codes and mouse driver state.
#include <chrono>
#include <deque>
#include <memory>
#include <stdexcept>
#include <string>

#include "platform/machine.h"
#include "platform/posix/terminal/mouse_tracker.h"

namespace tvx::terminal {

// There is no terminal to run on: no controlling terminal, or one whose
// type has no usable description.
struct TerminalUnavailable : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Thrown out of the keyboard calls once a signal asked the program to end
// (SIGTERM, SIGHUP, SIGINT, SIGUSR1 ...), so that the program unwinds to main, which gives the terminal
// back. Not a std::exception, so no handler for ordinary failures takes it.
struct EndRequested {
  int signal;
};

class Presenter;
class InputDecoder;
class TerminalDevice;
class CursesScreen;
class TerminalModes;
namespace signals {
class ArmedRestore;
}
struct InputWait;

class RealMachine : public Machine {
 public:
  // Fails with TerminalUnavailable before the screen is touched.
  static void checkTerminal();

  RealMachine(std::unique_ptr<PrinterPort> printer, std::unique_ptr<Dos> dos);
  ~RealMachine() override;
  RealMachine(const RealMachine&) = delete;
  RealMachine& operator=(const RealMachine&) = delete;

  // Normal screen, cursor visible, echo and line mode, mouse reports off.
  // Safe to call more than once; the destructor calls it too.
  void giveTerminalBack();

  bool keyWaiting() override;
  int readKey() override;
  void flushKeyboard() override;
  bool pasteWaiting() override;
  int takePasted() override;
  void dropPaste() override;
  void waitForInput() override;
  bool resetMouse() override;
  MouseButtons mouseButtons() override;
  void readMouseMotion(int& horizontalMickeys, int& verticalMickeys) override;
  void beep() override;
  DosDate today() override;
  PrinterPort& printerPort() override { return *printer_; }
  Dos& dos() override { return *dos_; }

 private:
  void present();
  // Takes everything the terminal has sent, without waiting (beyond the
  // moment a sequence begun needs to be finished).
  void takeInput();
  void readTerminal();
  // True once after a paste arrived.
  bool takePasteArrival();
  // Takes the terminal's size; with redrawAll everything is drawn afresh
  // even when the size is the same.
  void handleResize(bool redrawAll = false);
  void leaveScreenModes();
  void stopUntilContinued();
  void checkEndRequest();
  void blockUntilInput();
  // What the next wait in blockUntilInput watches, and until when.
  InputWait planWait();
  // After a wait that poll() ended with `ready` descriptors: a terminal
  // that went away is noted.
  void noteWake(const InputWait& wait, int& quietWakes);
  bool inputArrived();
  // The emergency restore's bytes: every mode off, attributes and colours
  // reset, the screen as it was.
  std::string leavingBytes() const;
  void pushKey(int code);

  std::unique_ptr<PrinterPort> printer_;
  std::unique_ptr<Dos> dos_;
  // What the machine holds of the terminal, each piece owned by one part:
  // the device, the library's screen on it, the modes switched on, and the
  // emergency restore armed with their bytes.
  std::unique_ptr<TerminalDevice> tty_;
  std::unique_ptr<CursesScreen> curses_;
  std::unique_ptr<TerminalModes> modes_;
  std::unique_ptr<Presenter> presenter_;
  std::unique_ptr<InputDecoder> decoder_;
  std::unique_ptr<signals::ArmedRestore> emergencyRestore_;
  int ttyFd_ = -1;
  int rows_ = 0;
  int columns_ = 0;
  bool terminalGone_ = false;
  std::deque<int> keys_;
  std::string paste_;  // CP437, '\n' for each line end
  bool pasteArrived_ = false;
  MouseTracker mouse_;
  std::chrono::steady_clock::time_point lastMouseReport_{};
  bool keyDuringHold_ = false;  // a key came while a button was held
  bool exitRequested_ = false;
  std::string clearOnLeaving_;  // clears the screen in the terminal's own colours
  bool active_ = false;
};

}  // namespace tvx::terminal
