// The descriptors the program needs, made sure of at start: with too few
// the terminal description, a print command's pipes or a directory listing
// would fail later and read as another fault.
#include <fcntl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/posix/posix_services.h"

namespace tvx {
namespace {

// Open at once at most, beyond what is open at start: the terminal (twice)
// and the signal wake pipe, the working directory, a print command's two
// pipes (four while it starts) or a CUPS connection with its worker's pipe,
// a directory listing, an entry file and the terminal description read at
// start, with room to spare.
constexpr int kDescriptorsNeeded = 16;

// How many more descriptors can be opened now, up to `wanted`; false in
// `limitReached` when the count stopped for another reason.
int freeDescriptors(int wanted, bool& limitReached) {
  std::vector<int> opened;
  limitReached = false;
  while (static_cast<int>(opened.size()) < wanted) {
    const int fd = ::open("/dev/null", O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
      limitReached = errno == EMFILE || errno == ENFILE;
      break;
    }
    opened.push_back(fd);
  }
  for (int fd : opened) ::close(fd);
  return static_cast<int>(opened.size());
}

}  // namespace

bool enoughOpenFiles(std::string& error) {
  bool limitReached = false;
  if (freeDescriptors(kDescriptorsNeeded, limitReached) >= kDescriptorsNeeded || !limitReached) return true;
  // A soft limit below the hard one is raised as far as needed.
  rlimit limit{};
  if (::getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur < limit.rlim_max) {
    rlimit raised = limit;
    raised.rlim_cur = limit.rlim_max == RLIM_INFINITY
                          ? limit.rlim_cur + kDescriptorsNeeded
                          : std::min(limit.rlim_max, limit.rlim_cur + kDescriptorsNeeded);
    if (::setrlimit(RLIMIT_NOFILE, &raised) == 0 &&
        freeDescriptors(kDescriptorsNeeded, limitReached) >= kDescriptorsNeeded)
      return true;
  }
  ::getrlimit(RLIMIT_NOFILE, &limit);
  error = "too many open files: the limit of " + std::to_string(limit.rlim_cur) +
          " leaves too few for the terminal, the printer and the entry files (" +
          std::to_string(kDescriptorsNeeded) + " more are needed; see ulimit -n)";
  return false;
}

}  // namespace tvx
