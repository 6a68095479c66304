#include "platform/terminal/real_machine.h"

#include <cerrno>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <exception>

#include <fcntl.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include "platform/key_codes.h"
#include "platform/terminal/key_decoding.h"
#include "platform/terminal/presenter.h"
#include "platform/terminal/terminal_signals.h"

namespace tvx::terminal {
namespace {

constexpr const char* kTerminalDevice = "/dev/tty";
// A lone Esc is told from the start of a key's sequence after this long.
constexpr int kEscapeDelayMs = 25;
// The rest of a mouse report follows its start at once; this only covers a
// report split across two reads.
constexpr int kMouseReportWaitMs = 50;
constexpr size_t kLongestMouseReport = 24;

// Any-motion tracking (1003) in the SGR form (1006), which has no limit on
// the column and says which button was released; the terminal library
// switches on button reporting itself.
constexpr const char* kMouseModesOn = "\033[?1003h\033[?1006h";
constexpr const char* kMouseModesOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";

RealMachine* activeMachine = nullptr;

std::string stringCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

void writeAll(int fd, const std::string& bytes) {
  size_t done = 0;
  while (done < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

std::string terminalName() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

int openTerminal() {
  int fd = ::open(kTerminalDevice, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    throw TerminalUnavailable(std::string("no terminal: cannot open ") + kTerminalDevice + ": " +
                              std::strerror(errno));
  termios mode{};
  if (tcgetattr(fd, &mode) != 0) {
    ::close(fd);
    throw TerminalUnavailable(std::string(kTerminalDevice) + " is not a terminal");
  }
  return fd;
}

[[noreturn]] void unusableType(const std::string& why) {
  std::string name = terminalName();
  throw TerminalUnavailable(name.empty() ? "no terminal: TERM is not set"
                                         : "terminal type \"" + name + "\" " + why);
}

void onExit() {
  if (activeMachine) activeMachine->giveTerminalBack();
}

std::terminate_handler previousTerminate = nullptr;

void onTerminate() {
  signals::emergencyRestore();
  if (previousTerminate) previousTerminate();
  std::abort();
}

}  // namespace

void RealMachine::checkTerminal() {
  int fd = openTerminal();
  if (terminalName().empty()) {
    ::close(fd);
    unusableType("");
  }
  int error = 0;
  if (setupterm(nullptr, fd, &error) != OK) {
    ::close(fd);
    unusableType("is not known here (no terminfo entry)");
  }
  bool addressable = !stringCapability("cup").empty();
  del_curterm(cur_term);
  ::close(fd);
  if (!addressable) unusableType("cannot place the cursor");
}

RealMachine::RealMachine(std::unique_ptr<PrinterPort> printer, std::unique_ptr<Dos> dos)
    : printer_(std::move(printer)), dos_(std::move(dos)) {
  // Our handlers first: the terminal library then leaves these signals alone.
  signals::install();
  std::setlocale(LC_ALL, "");
  bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;

  ttyFd_ = openTerminal();
  termios original{};
  tcgetattr(ttyFd_, &original);
  if (terminalName().empty()) {
    ::close(ttyFd_);
    unusableType("");
  }
  int inputFd = ::dup(ttyFd_);
  output_ = fdopen(ttyFd_, "w");
  input_ = inputFd >= 0 ? fdopen(inputFd, "r") : nullptr;
  if (!output_ || !input_) {
    if (output_) fclose(output_); else ::close(ttyFd_);
    if (input_) fclose(input_); else if (inputFd >= 0) ::close(inputFd);
    throw TerminalUnavailable(std::string("cannot use ") + kTerminalDevice);
  }
  screenHandle_ = newterm(nullptr, output_, input_);
  if (!screenHandle_) {
    fclose(output_);
    fclose(input_);
    unusableType("is not known here (no terminfo entry)");
  }
  if (stringCapability("cup").empty()) {
    endwin();
    delscreen(static_cast<SCREEN*>(screenHandle_));
    fclose(output_);
    fclose(input_);
    unusableType("cannot place the cursor");
  }
  set_term(static_cast<SCREEN*>(screenHandle_));
  original_ = original;

  // Raw: Ctrl-C, Ctrl-Z, Ctrl-\ and Ctrl-S are keys like any other.
  raw();
  noecho();
  nonl();  // Enter gives CR (13), as on the PC
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  nodelay(stdscr, TRUE);
  scrollok(stdscr, FALSE);
  set_escdelay(kEscapeDelayMs);

  mouseinterval(0);  // report presses and releases as they come, no clicks
  mouseAvailable_ = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
  // Bound after the mouse set-up, which may claim ESC [ < for itself.
  for (const BoundSequence& bound : boundSequences()) define_key(bound.sequence.c_str(), bound.code);

  presenter_ = std::make_unique<Presenter>(ttyFd_, unicode);
  rows_ = LINES;
  columns_ = COLS;
  mouse_.setBounds(rows_, columns_);
  if (mouseAvailable_) writeAll(ttyFd_, kMouseModesOn);

  // A terminal without an alternate screen (the Linux console, a VT220)
  // keeps whatever the program drew: it is cleared on the way out instead.
  if (stringCapability("rmcup").empty()) clearOnLeaving_ = stringCapability("sgr0") + stringCapability("op") + stringCapability("clear");

  // What the signal handlers send if they must give the terminal back on
  // their own: mouse off, cursor shape, keypad, attributes, cursor, screen.
  std::string leave = mouseAvailable_ ? kMouseModesOff : "";
  if (!stringCapability("Ss").empty()) leave += "\033[0 q";
  if (presenter_->redefinedColours()) leave += stringCapability("oc");
  leave += stringCapability("op");
  for (const char* name : {"rmkx", "sgr0"}) leave += stringCapability(name);
  leave += clearOnLeaving_;
  for (const char* name : {"cnorm", "rmcup"}) leave += stringCapability(name);
  signals::armEmergencyRestore(ttyFd_, original_, leave);

  active_ = true;
  activeMachine = this;
  static bool hooksInstalled = false;
  if (!hooksInstalled) {
    hooksInstalled = true;
    std::atexit(onExit);
    previousTerminate = std::set_terminate(onTerminate);
  }
}

RealMachine::~RealMachine() {
  giveTerminalBack();
  if (activeMachine == this) activeMachine = nullptr;
}

void RealMachine::leaveScreenModes() {
  if (mouseAvailable_) {
    writeAll(ttyFd_, kMouseModesOff);
    mousemask(0, nullptr);
  }
  presenter_->restoreCursorShape();
  curs_set(1);
  endwin();
}

void RealMachine::giveTerminalBack() {
  if (!active_) return;
  active_ = false;
  leaveScreenModes();
  writeAll(ttyFd_, clearOnLeaving_);
  tcsetattr(ttyFd_, TCSADRAIN, &original_);
  signals::disarmEmergencyRestore();
  delscreen(static_cast<SCREEN*>(screenHandle_));
  screenHandle_ = nullptr;
  fclose(output_);
  fclose(input_);
  output_ = input_ = nullptr;
  ttyFd_ = -1;
}

void RealMachine::present() {
  if (active_) presenter_->show(screen_);
}

void RealMachine::stopUntilContinued() {
  // The shell gets the terminal as on the way out, and the program gets
  // it back as it was: its screen, mouse reporting and cursor shape.
  leaveScreenModes();
  tcsetattr(ttyFd_, TCSADRAIN, &original_);
  signals::stopNow();
  if (mouseAvailable_) {
    mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr);
    writeAll(ttyFd_, kMouseModesOn);
  }
  mouse_.forgetButtons();
  handleResize(true);
  present();
}

void RealMachine::checkEndRequest() {
  if (int signal = signals::endRequest()) throw EndRequested{signal};
  if (terminalGone_) throw EndRequested{SIGHUP};
}

void RealMachine::pushKey(int code) {
  // A key typed while the notice asks for a larger window would act on a
  // screen the user cannot see.
  if (presenter_->tooSmall()) return;
  keys_.push_back(code);
}

void RealMachine::takeInput() {
  checkEndRequest();
  if (!active_) return;
  if (signals::takeStop()) stopUntilContinued();
  if (signals::takeResize()) handleResize();
  for (;;) {
    wint_t value = 0;
    int kind = wget_wch(stdscr, &value);
    if (kind == ERR) break;
    if (kind == KEY_CODE_YES) takeKey(static_cast<int>(value));
    else takeCharacter(static_cast<char32_t>(value));
  }
  if (pendingEscape_) {
    pendingEscape_ = false;
    pushKey(keys::kEscape);
  }
}

void RealMachine::takeCharacter(char32_t character) {
  if (pendingEscape_) {
    pendingEscape_ = false;
    // ESC and a character together: Alt with that key.
    if (int alt = biosCodeForAlt(character)) {
      pushKey(alt);
      return;
    }
    pushKey(keys::kEscape);
  }
  if (character == keys::kEscape) {
    pendingEscape_ = true;
    return;
  }
  if (int code = biosCodeForCharacter(character)) pushKey(code);
}

void RealMachine::takeKey(int cursesKey) {
  if (pendingEscape_) {
    pendingEscape_ = false;
    pushKey(keys::kEscape);
  }
  if (cursesKey == KEY_RESIZE) {
    handleResize();
  } else if (cursesKey == KEY_MOUSE) {
    takeCursesMouse();
  } else if (cursesKey == kBoundMousePrefix) {
    takeSgrMouse();
  } else if (int code = biosCodeForKey(cursesKey)) {
    pushKey(code);
  }
}

void RealMachine::takeSgrMouse() {
  std::string body;
  wtimeout(stdscr, kMouseReportWaitMs);
  while (body.size() < kLongestMouseReport) {
    wint_t value = 0;
    int kind = wget_wch(stdscr, &value);
    if (kind != OK) break;
    body.push_back(value < 128 ? static_cast<char>(value) : '?');
    if (value == 'M' || value == 'm') break;
  }
  nodelay(stdscr, TRUE);
  auto report = parseSgrMouse(body);
  if (report && !presenter_->tooSmall()) mouse_.apply(*report);
}

void RealMachine::takeCursesMouse() {
  MEVENT event{};
  if (getmouse(&event) != OK || presenter_->tooSmall()) return;
  MouseReport report;
  report.column = event.x + 1;
  report.row = event.y + 1;
  if (event.bstate & (BUTTON1_PRESSED | BUTTON1_RELEASED)) {
    report.button = MouseReport::kLeft;
    report.press = (event.bstate & BUTTON1_PRESSED) != 0;
  } else if (event.bstate & (BUTTON3_PRESSED | BUTTON3_RELEASED)) {
    report.button = MouseReport::kRight;
    report.press = (event.bstate & BUTTON3_PRESSED) != 0;
  } else {
    report.motion = true;
    report.buttonsKnown = false;
  }
  mouse_.apply(report);
}

void RealMachine::handleResize(bool redrawAll) {
  winsize size{};
  int rowCount = LINES, columnCount = COLS;
  if (ioctl(ttyFd_, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
    rowCount = size.ws_row;
    columnCount = size.ws_col;
  }
  if (rowCount == rows_ && columnCount == columns_ && !redrawAll) return;
  rows_ = rowCount;
  columns_ = columnCount;
  resizeterm(rowCount, columnCount);
  presenter_->resize(LINES, COLS);
  mouse_.setBounds(rowCount, columnCount);
  mouse_.forgetButtons();
}

void RealMachine::blockUntilInput() {
  int quietWakes = 0;
  for (;;) {
    present();
    takeInput();
    if (!keys_.empty() || mouse_.takeActivity()) return;
    pollfd watched[2] = {{ttyFd_, POLLIN, 0}, {signals::wakeDescriptor(), POLLIN, 0}};
    int count = watched[1].fd >= 0 ? 2 : 1;
    int ready = ::poll(watched, static_cast<nfds_t>(count), -1);
    if (ready < 0) {
      if (errno == EINTR) continue;
      terminalGone_ = true;
      continue;
    }
    if (count == 2 && (watched[1].revents & POLLIN)) signals::drainWake();
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      terminalGone_ = true;
      continue;
    }
    if (watched[0].revents & POLLIN) {
      // Readable with nothing to read, again and again: end of file on a
      // terminal that went away without a hang-up.
      int waiting = 0;
      if (ioctl(ttyFd_, FIONREAD, &waiting) == 0 && waiting == 0) {
        if (++quietWakes >= 3) terminalGone_ = true;
      } else {
        quietWakes = 0;
      }
    }
  }
}

bool RealMachine::keyWaiting() {
  present();
  takeInput();
  return !keys_.empty();
}

int RealMachine::readKey() {
  present();
  takeInput();
  if (keys_.empty()) printer_->jobBoundary();
  while (keys_.empty()) blockUntilInput();
  int code = keys_.front();
  keys_.pop_front();
  return code;
}

void RealMachine::flushKeyboard() {
  present();
  takeInput();
  keys_.clear();
}

void RealMachine::waitForInput() {
  present();
  takeInput();
  printer_->jobBoundary();
  if (!keys_.empty() || mouse_.takeActivity()) return;
  blockUntilInput();
}

bool RealMachine::resetMouse() {
  takeInput();
  mouse_.forgetButtons();
  int ignoredX, ignoredY;
  mouse_.takeMotion(ignoredX, ignoredY);
  return mouseAvailable_;
}

MouseButtons RealMachine::mouseButtons() {
  takeInput();
  return mouse_.takeButtons();
}

void RealMachine::readMouseMotion(int& horizontalMickeys, int& verticalMickeys) {
  takeInput();
  mouse_.takeMotion(horizontalMickeys, verticalMickeys);
}

void RealMachine::beep() {
  if (active_) ::beep();
}

DosDate RealMachine::today() {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return DosDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_wday};
}

}  // namespace tvx::terminal
