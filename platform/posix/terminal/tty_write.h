#pragma once
// Control sequences go to the terminal whole, past interruptions by signals;
// a terminal that has gone away takes nothing more and is not waited for.
#include <unistd.h>

#include <cerrno>
#include <string_view>

namespace tvx::terminal {

inline void writeToTerminal(int fd, std::string_view bytes) {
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

}  // namespace tvx::terminal
