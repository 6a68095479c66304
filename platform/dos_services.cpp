// The current directory of drive C and the making of the DOS services.
#include "platform/dos_services.h"

#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <vector>

#include "platform/cp437.h"

namespace tvx {
namespace dos_posix {
namespace {

// An absolute path with "." and ".." taken out and no doubled or trailing
// slashes, the way getcwd gives one.
std::string normalisedPath(const std::string& path) {
  std::string absolute = path;
  if (absolute.empty() || absolute[0] != '/') {
    char buffer[4096];
    std::string base = ::getcwd(buffer, sizeof buffer) != nullptr ? buffer : "/";
    absolute = base + "/" + path;
  }
  std::vector<std::string> parts;
  size_t start = 0;
  while (start <= absolute.size()) {
    size_t slash = absolute.find('/', start);
    if (slash == std::string::npos) slash = absolute.size();
    std::string part = absolute.substr(start, slash - start);
    if (part == "..") {
      if (!parts.empty()) parts.pop_back();
    } else if (!part.empty() && part != ".") {
      parts.push_back(part);
    }
    start = slash + 1;
  }
  std::string result;
  for (const std::string& part : parts) result += "/" + part;
  return result.empty() ? "/" : result;
}

}  // namespace

PosixDos::PosixDos(std::string workingDirectory) {
  std::string path = workingDirectory.empty() ? "." : workingDirectory;
  // The real path where there is one, so that the directory shows as the
  // shell's pwd -P would show it; else the path as written, tidied.
  if (char* real = ::realpath(path.c_str(), nullptr)) {
    workingDirectory_ = real;
    ::free(real);
  } else {
    workingDirectory_ = normalisedPath(path);
  }
}

std::string PosixDos::currentDirectory() {
  std::string text = "C:\\";
  std::string path = cp437::fromUtf8(workingDirectory_);
  for (size_t i = 1; i < path.size(); ++i) text += path[i] == '/' ? '\\' : path[i];
  return text;
}

}  // namespace dos_posix

std::unique_ptr<Dos> makePosixDos(const std::string& workingDirectory) {
  // A file size limit (ulimit -f) must give a disk error, not end the program.
  ::signal(SIGXFSZ, SIG_IGN);
  return std::make_unique<dos_posix::PosixDos>(workingDirectory);
}

}  // namespace tvx
