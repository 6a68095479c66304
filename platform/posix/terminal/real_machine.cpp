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

#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <unistd.h>

#define NCURSES_WIDECHAR 1
#define NCURSES_NOMACROS 1
#include <curses.h>
#include <term.h>

#include "platform/key_codes.h"
#include "platform/posix/port_watches.h"
#include "platform/posix/terminal/curses_screen.h"
#include "platform/posix/terminal/input_decoder.h"
#include "platform/posix/terminal/key_decoding.h"
#include "platform/posix/terminal/presenter.h"
#include "platform/posix/terminal/terminal_device.h"
#include "platform/posix/terminal/terminal_modes.h"
#include "platform/posix/terminal/terminal_signals.h"
#include "platform/posix/terminal/tty_write.h"

namespace tvx::terminal {
namespace {

// A held button whose release never came (the pointer let go outside the
// window) is taken as let go once a key is typed and the mouse has been
// quiet this long.
constexpr auto kLostReleaseQuiet = std::chrono::milliseconds(500);
// Ends the program from the too-small notice (Ctrl-C).
constexpr int kNoticeExitKey = 3;

RealMachine* activeMachine = nullptr;

std::unique_ptr<InputDecoder> makeDecoder(bool unicode) {
  std::vector<KeySequence> sequences;
  for (const TerminfoKey& key : terminfoKeys()) {
    std::string sequence = stringCapability(key.capability);
    if (!sequence.empty()) sequences.push_back({sequence, key.code});
  }
  // The description's own keys first: where a sequence means two keys, it wins.
  for (const KeySequence& bound : boundSequences()) sequences.push_back(bound);
  return std::make_unique<InputDecoder>(sequences, unicode, [](unsigned char byte) {
    const wint_t character = btowc(byte);
    return character == WEOF ? char32_t{0} : static_cast<char32_t>(character);
  });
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

// The terminal goes back however the program ends: at exit, and on an
// exception nothing caught.
void installExitHooks() {
  static bool installed = false;
  if (installed) return;
  installed = true;
  std::atexit(onExit);
  previousTerminate = std::set_terminate(onTerminate);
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
    typeNotSetUp();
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
  const bool unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
  // Each piece gives back what it took when a later one fails.
  tty_ = std::make_unique<TerminalDevice>();
  ttyFd_ = tty_->fd();
  curses_ = std::make_unique<CursesScreen>(*tty_);
  modes_ = std::make_unique<TerminalModes>(ttyFd_);
  decoder_ = makeDecoder(unicode);
  presenter_ = std::make_unique<Presenter>(ttyFd_, unicode);
  rows_ = LINES;
  columns_ = COLS;
  mouse_.setBounds(rows_, columns_);
  modes_->switchOn();
  // A terminal without an alternate screen (the Linux console, a VT220)
  // keeps whatever the program drew: it is cleared on the way out instead.
  if (stringCapability("rmcup").empty())
    clearOnLeaving_ = stringCapability("sgr0") + stringCapability("op") + stringCapability("clear");
  emergencyRestore_ = std::make_unique<signals::ArmedRestore>(ttyFd_, tty_->original(), leavingBytes());
  active_ = true;
  activeMachine = this;
  installExitHooks();
}

std::string RealMachine::leavingBytes() const {
  std::string leave = modes_->offBytes();
  if (!stringCapability("Ss").empty()) leave += "\033[0 q";
  if (presenter_->redefinedColours()) leave += stringCapability("oc");
  leave += stringCapability("op");
  for (const char* name : {"rmkx", "sgr0"}) leave += stringCapability(name);
  leave += clearOnLeaving_;
  for (const char* name : {"cnorm", "rmcup"}) leave += stringCapability(name);
  return leave;
}

RealMachine::~RealMachine() {
  giveTerminalBack();
  if (activeMachine == this) activeMachine = nullptr;
}

void RealMachine::leaveScreenModes() {
  modes_->switchOff();
  presenter_->restoreCursorShape();
  curs_set(1);
  CursesScreen::leave();
}

void RealMachine::giveTerminalBack() {
  if (!active_) return;
  active_ = false;
  leaveScreenModes();
  writeToTerminal(ttyFd_, clearOnLeaving_);
  tty_->restoreMode();
  emergencyRestore_.reset();
  curses_.reset();
  tty_.reset();
  ttyFd_ = -1;
}

void RealMachine::present() {
  if (active_) presenter_->show(screen_);
}

void RealMachine::stopUntilContinued() {
  // The shell gets the terminal as on the way out, and the program gets
  // it back as it was: its screen, mouse reporting and cursor shape.
  leaveScreenModes();
  tty_->restoreMode();
  signals::stopNow();
  modes_->switchOn();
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

// One wait for input: the descriptors (the terminal, the signal pipe, then
// the printer port's) and the one deadline, the nearest of what has a time.
struct InputWait {
  std::vector<pollfd> watched;
  size_t printerFirst = 0;  // where the printer port's descriptors start
  int timeoutMs = -1;       // until the deadline; -1: none
  bool releaseDue = false;  // a key waits behind a button held
  bool printerDeadline = false;  // the deadline is the printer port's
};

bool RealMachine::inputArrived() { return !keys_.empty() || takePasteArrival() || mouse_.takeActivity(); }

InputWait RealMachine::planWait() {
  InputWait wait;
  wait.watched.push_back({ttyFd_, POLLIN, 0});
  if (signals::wakeDescriptor() >= 0) wait.watched.push_back({signals::wakeDescriptor(), POLLIN, 0});
  wait.printerFirst = wait.watched.size();
  // The printer goes on while the user is in a menu: a job still held, a
  // command's error output, a command's end.
  const PortWaits printerWaits = printer_->waits();
  addPortWatches(wait.watched, printerWaits);
  // A button held while a key waits is taken as let go once the mouse has
  // been quiet long enough; input begun but not finished (a long paste)
  // ends after its wait even when nothing more comes.
  wait.releaseDue = keyDuringHold_ && mouse_.holding();
  int timeout = wait.releaseDue ? millisecondsUntil(lastMouseReport_ + kLostReleaseQuiet) + 1 : -1;
  if (decoder_->waiting()) timeout = shorterWait(timeout, decoder_->waitMs());
  wait.timeoutMs = shorterWait(timeout, printerWaits.timeoutMs);
  wait.printerDeadline = wait.timeoutMs != timeout;
  return wait;
}

void RealMachine::blockUntilInput() {
  int quietWakes = 0;
  for (;;) {
    present();
    takeInput();
    if (inputArrived()) return;
    InputWait wait = planWait();
    const int ready = ::poll(wait.watched.data(), static_cast<nfds_t>(wait.watched.size()), wait.timeoutMs);
    const int pollError = ready < 0 ? errno : 0;
    if (wait.printerDeadline || anyReady(wait.watched, wait.printerFirst))
      printer_->pump(std::chrono::milliseconds(0));
    if (ready == 0) {
      if (wait.releaseDue && !wait.printerDeadline) return;  // the kit looks at the buttons again
    } else if (ready < 0) {
      if (pollError != EINTR) terminalGone_ = true;
    } else {
      noteWake(wait, quietWakes);
    }
  }
}

void RealMachine::noteWake(const InputWait& wait, int& quietWakes) {
  if (pollResultOf(wait.watched, signals::wakeDescriptor()) & POLLIN) signals::drainWake();
  const short terminal = wait.watched[0].revents;
  if (terminal & (POLLHUP | POLLERR | POLLNVAL)) {
    terminalGone_ = true;
    return;
  }
  if (!(terminal & POLLIN)) return;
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
  return modes_->mouse();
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
