#include "platform/posix/terminal/real_machine.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <cwchar>
#include <exception>
#include <vector>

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
#include "platform/posix/terminal/input_decoder.h"
#include "platform/posix/terminal/key_decoding.h"
#include "platform/posix/terminal/presenter.h"
#include "platform/posix/terminal/terminal_signals.h"
#include "platform/posix/terminal/tty_write.h"

namespace tvx::terminal {
namespace {

// The terminal library would hand the Linux console's mouse to the GPM
// daemon's library, whose events never reach the bytes decoded here (and
// which keeps memory it never frees). An empty NCURSES_GPM_TERMS keeps it
// to the terminal's own mouse reports; the caller's setting is put back so
// print commands see the environment they were started with.
bool enableTerminalMouse() {
  const char* callers = std::getenv("NCURSES_GPM_TERMS");
  const std::string saved = callers ? callers : "";
  setenv("NCURSES_GPM_TERMS", "", 1);
  const bool available = mousemask(ALL_MOUSE_EVENTS | REPORT_MOUSE_POSITION, nullptr) != 0;
  if (callers) {
    setenv("NCURSES_GPM_TERMS", saved.c_str(), 1);
  } else {
    unsetenv("NCURSES_GPM_TERMS");
  }
  return available;
}

constexpr const char* kTerminalDevice = "/dev/tty";

// Any-motion tracking (1003) in the SGR form (1006), which has no limit on
// the column and says which button was released; the terminal library
// switches on button reporting itself.
constexpr const char* kMouseModesOn = "\033[?1003h\033[?1006h";
constexpr const char* kMouseModesOff = "\033[?1006l\033[?1003l\033[?1002l\033[?1000l";
// Pasted text comes between ESC [ 200 ~ and ESC [ 201 ~, told from typing.
constexpr const char* kBracketedPasteOn = "\033[?2004h";
constexpr const char* kBracketedPasteOff = "\033[?2004l";
// A held button whose release never came (the pointer let go outside the
// window) is taken as let go once a key is typed and the mouse has been
// quiet this long.
constexpr auto kLostReleaseQuiet = std::chrono::milliseconds(500);
// Ends the program from the too-small notice (Ctrl-C).
constexpr int kNoticeExitKey = 3;

RealMachine* activeMachine = nullptr;

std::string stringCapability(const char* name) {
  char* value = tigetstr(const_cast<char*>(name));
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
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

// The shorter of two waits in milliseconds, -1 meaning no limit.
int shorterWait(int first, int second) {
  if (first < 0) return second;
  if (second < 0) return first;
  return std::min(first, second);
}

int millisecondsUntil(std::chrono::steady_clock::time_point when) {
  const auto left =
      std::chrono::duration_cast<std::chrono::milliseconds>(when - std::chrono::steady_clock::now());
  return static_cast<int>(std::max<long long>(0, left.count()));
}

void addPrinterWatches(std::vector<pollfd>& watched, const PortWaits& waits) {
  for (const PortWaits::Watch& watch : waits.watches)
    watched.push_back({watch.fd, static_cast<short>(watch.forWriting ? POLLOUT : POLLIN), 0});
}

// What poll() reported for `fd` (0 when it was not watched).
short pollResultOf(const std::vector<pollfd>& watched, int fd) {
  if (fd < 0) return 0;
  for (const pollfd& entry : watched)
    if (entry.fd == fd) return entry.revents;
  return 0;
}

// True when a descriptor from `first` on has something to report.
bool anyReady(const std::vector<pollfd>& watched, size_t first) {
  return std::any_of(watched.begin() + static_cast<std::ptrdiff_t>(first), watched.end(),
                     [](const pollfd& fd) { return fd.revents != 0; });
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
    if (output_) fclose(output_);
    else ::close(ttyFd_);
    if (input_) fclose(input_);
    else if (inputFd >= 0) ::close(inputFd);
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

  // The terminal library writes; the bytes the terminal sends are read
  // and decoded here, so that nothing holds them back or reads them twice.
  typeahead(-1);
  mouseinterval(0);
  mouseAvailable_ = enableTerminalMouse();
  std::vector<KeySequence> sequences;
  for (const TerminfoKey& key : terminfoKeys()) {
    std::string sequence = stringCapability(key.capability);
    if (!sequence.empty()) sequences.push_back({sequence, key.code});
  }
  // The description's own keys first: where a sequence means two keys, it wins.
  for (const KeySequence& bound : boundSequences()) sequences.push_back(bound);
  decoder_ = std::make_unique<InputDecoder>(sequences, unicode, [](unsigned char byte) {
    const wint_t character = btowc(byte);
    return character == WEOF ? char32_t{0} : static_cast<char32_t>(character);
  });

  presenter_ = std::make_unique<Presenter>(ttyFd_, unicode);
  rows_ = LINES;
  columns_ = COLS;
  mouse_.setBounds(rows_, columns_);
  if (mouseAvailable_) writeToTerminal(ttyFd_, kMouseModesOn);
  writeToTerminal(ttyFd_, kBracketedPasteOn);

  // A terminal without an alternate screen (the Linux console, a VT220)
  // keeps whatever the program drew: it is cleared on the way out instead.
  if (stringCapability("rmcup").empty())
    clearOnLeaving_ = stringCapability("sgr0") + stringCapability("op") + stringCapability("clear");

  // What the signal handlers send if they must give the terminal back on
  // their own: mouse off, cursor shape, keypad, attributes, cursor, screen.
  std::string leave = mouseAvailable_ ? kMouseModesOff : "";
  leave += kBracketedPasteOff;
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
  writeToTerminal(ttyFd_, kBracketedPasteOff);
  if (mouseAvailable_) {
    writeToTerminal(ttyFd_, kMouseModesOff);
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
  writeToTerminal(ttyFd_, clearOnLeaving_);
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
    writeToTerminal(ttyFd_, kMouseModesOn);
  }
  writeToTerminal(ttyFd_, kBracketedPasteOn);
  mouse_.forgetButtons();
  handleResize(true);
  present();
}

void RealMachine::checkEndRequest() {
  if (int signal = signals::endRequest()) throw EndRequested{signal};
  if (terminalGone_) throw EndRequested{SIGHUP};
  if (exitRequested_) {
    exitRequested_ = false;
    throw ExitRequested{};
  }
}

void RealMachine::pushKey(int code) {
  // A key typed while the notice asks for a larger window would act on a
  // screen the user cannot see; only the key the notice names does.
  if (presenter_->tooSmall()) {
    if (code == kNoticeExitKey) exitRequested_ = true;
    return;
  }
  if (mouse_.holding()) keyDuringHold_ = true;
  keys_.push_back(code);
}

void RealMachine::takeInput() {
  checkEndRequest();
  if (!active_) return;
  if (signals::takeStop()) stopUntilContinued();
  if (signals::takeResize()) handleResize();
  readTerminal();
  InputEvent event;
  while (decoder_->takeEvent(event)) {
    switch (event.kind) {
      case InputEvent::kKey: pushKey(event.key); break;
      case InputEvent::kMouse:
        if (presenter_->tooSmall()) break;
        mouse_.apply(event.mouse);
        lastMouseReport_ = std::chrono::steady_clock::now();
        keyDuringHold_ = false;
        break;
      case InputEvent::kPaste:
        if (presenter_->tooSmall()) break;
        paste_.append(event.text, 0, kLongestPaste - std::min(kLongestPaste, paste_.size()));
        pasteArrived_ = true;
        break;
    }
  }
  checkEndRequest();
}

void RealMachine::readTerminal() {
  char buffer[4096];
  // Bounded, so that a terminal sending without pause cannot hold the
  // program here; the rest is read the next time.
  for (int round = 0; round < 64; ++round) {
    pollfd watched{ttyFd_, POLLIN, 0};
    const int wait = decoder_->waiting() ? decoder_->waitMs() : 0;
    const int ready = ::poll(&watched, 1, wait);
    if (ready < 0 && errno == EINTR) continue;
    if (ready <= 0 || !(watched.revents & POLLIN)) {
      // Nothing more came: what was begun stands as it is.
      if (decoder_->waiting()) decoder_->timeOut();
      return;
    }
    const ssize_t count = ::read(ttyFd_, buffer, sizeof buffer);
    if (count < 0 && errno == EINTR) continue;
    if (count <= 0) return;  // a terminal that went away: the wait finds out
    decoder_->feed(std::string_view(buffer, static_cast<size_t>(count)));
  }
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
    if (!keys_.empty() || takePasteArrival() || mouse_.takeActivity()) return;
    std::vector<pollfd> watched = {{ttyFd_, POLLIN, 0}, {signals::wakeDescriptor(), POLLIN, 0}};
    if (watched[1].fd < 0) watched.pop_back();
    const size_t count = watched.size();
    // The printer goes on while the user is in a menu: a job still held, a
    // command's error output, a command's end.
    const PortWaits printerWaits = printer_->waits();
    addPrinterWatches(watched, printerWaits);
    const bool releaseDue = keyDuringHold_ && mouse_.holding();
    const int keyTimeout = keyWaitLimit(releaseDue);
    const bool printerTimeout = shorterWait(keyTimeout, printerWaits.timeoutMs) != keyTimeout;
    const int timeout = shorterWait(keyTimeout, printerWaits.timeoutMs);
    int ready = ::poll(watched.data(), static_cast<nfds_t>(watched.size()), timeout);
    if (printerTimeout || anyReady(watched, count)) printer_->pump(std::chrono::milliseconds(0));
    if (ready == 0) {
      if (releaseDue && !printerTimeout) return;  // the kit looks at the buttons again
      continue;
    }
    if (ready < 0) {
      if (errno == EINTR) continue;
      terminalGone_ = true;
      continue;
    }
    if (pollResultOf(watched, signals::wakeDescriptor()) & POLLIN) signals::drainWake();
    if (watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      terminalGone_ = true;
      continue;
    }
    if (watched[0].revents & POLLIN) noteReadable(quietWakes);
  }
}

int RealMachine::keyWaitLimit(bool releaseDue) {
  // No time limit, unless a key waits behind a button held: then the
  // button is taken as let go once the mouse has been quiet long enough.
  int timeout = -1;
  if (releaseDue) timeout = millisecondsUntil(lastMouseReport_ + kLostReleaseQuiet) + 1;
  // Input begun but not finished (a long paste) ends after its wait even
  // when nothing more comes.
  if (decoder_->waiting()) timeout = shorterWait(timeout, decoder_->waitMs());
  return timeout;
}

void RealMachine::noteReadable(int& quietWakes) {
  // Readable with nothing to read, again and again: end of file on a
  // terminal that went away without a hang-up.
  int waiting = 0;
  if (ioctl(ttyFd_, FIONREAD, &waiting) == 0 && waiting == 0) {
    if (++quietWakes >= 3) terminalGone_ = true;
  } else {
    quietWakes = 0;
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
  paste_.clear();
}

void RealMachine::waitForInput() {
  present();
  takeInput();
  printer_->jobBoundary();
  if (!keys_.empty() || takePasteArrival() || mouse_.takeActivity()) return;
  blockUntilInput();
}

bool RealMachine::takePasteArrival() {
  const bool arrived = pasteArrived_ && !paste_.empty();
  pasteArrived_ = false;
  return arrived;
}

bool RealMachine::pasteWaiting() {
  takeInput();
  return !paste_.empty();
}

int RealMachine::takePasted() {
  if (paste_.empty()) return -1;
  const auto character = static_cast<unsigned char>(paste_.front());
  paste_.erase(0, 1);
  return character;
}

void RealMachine::dropPaste() { paste_.clear(); }

bool RealMachine::resetMouse() {
  takeInput();
  mouse_.forgetButtons();
  int ignoredX, ignoredY;
  mouse_.takeMotion(ignoredX, ignoredY);
  return mouseAvailable_;
}

MouseButtons RealMachine::mouseButtons() {
  takeInput();
  if (keyDuringHold_ && mouse_.holding() &&
      std::chrono::steady_clock::now() - lastMouseReport_ >= kLostReleaseQuiet) {
    mouse_.releaseHeld();
  }
  if (!mouse_.holding()) keyDuringHold_ = false;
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
