/*
 * Opens the controlling terminal, keeps its mode and wraps it in two streams, throwing when it
 * cannot be used. The helpers that only throw know no descriptor, so whoever holds one closes it
 * first.
 */
#include "platform/posix/terminal/terminal_device.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <new>

#include <fcntl.h>
#include <unistd.h>

#include "platform/posix/terminal/real_machine.h"

namespace tvx::terminal {
namespace {

constexpr const char* kTerminalDevice = "/dev/tty";
// Far more than the terminal library takes to set a terminal up (a type's
// description and the library's copies of the screen).
constexpr size_t kSetUpMemory = 1024 * 1024;

}  // namespace

int openTerminal() {
  int fd = ::open(kTerminalDevice, O_RDWR | O_NOCTTY | O_CLOEXEC);
  if (fd < 0)
    throw TerminalUnavailable(std::string("no terminal: cannot open ") + kTerminalDevice + ": " +
                              std::strerror(errno));
  termios mode{};
  // Only the success of the call counts; the mode read is dropped.
  if (tcgetattr(fd, &mode) != 0) {
    ::close(fd);
    throw TerminalUnavailable(std::string(kTerminalDevice) + " is not a terminal");
  }
  return fd;
}

std::string terminalName() {
  const char* term = std::getenv("TERM");
  return term ? term : "";
}

void unusableType(const std::string& why) {
  std::string name = terminalName();
  throw TerminalUnavailable(name.empty() ? "no terminal: TERM is not set"
                                         : "terminal type \"" + name + "\" " + why);
}

void typeNotSetUp() {
  void* room = std::malloc(kSetUpMemory);
  std::free(room);
  if (room == nullptr) throw std::bad_alloc();
  unusableType("is not known here (no terminfo entry)");
}

TerminalDevice::TerminalDevice() : fd_(openTerminal()) {
  // Read before the terminal library changes the mode, since restoreMode() puts this copy back.
  tcgetattr(fd_, &original_);
  if (terminalName().empty()) {
    ::close(fd_);
    unusableType("");
  }
  // Each stream gets its own descriptor, so closing both never closes one twice.
  const int inputFd = ::dup(fd_);
  output_ = fdopen(fd_, "w");
  input_ = inputFd >= 0 ? fdopen(inputFd, "r") : nullptr;
  if (!output_ || !input_) {
    // No destructor runs after a throw here. fclose() closes the descriptor too, so close() is
    // only for one without a stream.
    if (output_) fclose(output_);
    else ::close(fd_);
    if (input_) fclose(input_);
    else if (inputFd >= 0) ::close(inputFd);
    throw TerminalUnavailable(std::string("cannot use ") + kTerminalDevice);
  }
}

TerminalDevice::~TerminalDevice() {
  fclose(output_);
  fclose(input_);
}

// TCSADRAIN does not wait for bytes still in the buffer of output_.
void TerminalDevice::restoreMode() const { tcsetattr(fd_, TCSADRAIN, &original_); }

}  // namespace tvx::terminal
