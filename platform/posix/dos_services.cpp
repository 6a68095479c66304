// The current directory of drive C and the making of the DOS services.
#include "platform/posix/dos_services.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <vector>

#include "platform/cp437.h"
#include "platform/posix/posix_services.h"

namespace tvx {
namespace dos_posix {
namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
constexpr std::string_view kRemovedMark = " (deleted)";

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

// The path of an open directory as the kernel knows it: also for one that
// was removed (the kernel marks it " (deleted)") or that lies deeper than
// PATH_MAX, where getcwd and realpath give up.
bool kernelPath(int fd, std::string& path) {
  std::string link = "/proc/self/fd/" + std::to_string(fd);
  std::vector<char> buffer(4096);
  for (;;) {
    ssize_t length = ::readlink(link.c_str(), buffer.data(), buffer.size());
    if (length < 0) return false;
    if (static_cast<size_t>(length) < buffer.size()) {
      path.assign(buffer.data(), static_cast<size_t>(length));
      break;
    }
    buffer.resize(buffer.size() * 2);
  }
  if (path.size() > kRemovedMark.size() && path.ends_with(kRemovedMark))
    path.resize(path.size() - kRemovedMark.size());
  return !path.empty() && path[0] == '/';
}

// The path of an open directory found by climbing to the root, a name at a
// time, as getcwd does for itself where the kernel cannot tell.
bool climbedPath(int fd, std::string& path) {
  UniqueFd current(::openat(fd, ".", kDirectoryFlags));
  std::string climbed;
  for (int depth = 0; current && depth < 65536; ++depth) {
    struct stat here{};
    if (::fstat(current.get(), &here) != 0) return false;
    UniqueFd parent(::openat(current.get(), "..", kDirectoryFlags));
    struct stat above{};
    if (!parent || ::fstat(parent.get(), &above) != 0) return false;
    if (above.st_dev == here.st_dev && above.st_ino == here.st_ino) {
      path = climbed.empty() ? "/" : climbed;
      return true;
    }
    DIR* stream = ::fdopendir(::openat(parent.get(), ".", kDirectoryFlags));
    if (stream == nullptr) return false;
    bool found = false;
    while (dirent* entry = ::readdir(stream)) {
      struct stat info{};
      std::string_view name = entry->d_name;
      if (name == "." || name == "..") continue;
      if (::fstatat(::dirfd(stream), entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 &&
          info.st_dev == here.st_dev && info.st_ino == here.st_ino) {
        climbed = "/" + std::string(name) + climbed;
        found = true;
        break;
      }
    }
    ::closedir(stream);
    if (!found) return false;
    current = std::move(parent);
  }
  return false;
}

}  // namespace

WorkingDirectory WorkingDirectory::open(const std::string& where) {
  WorkingDirectory working;
  const std::string given = where.empty() ? "." : where;
  working.fd.reset(::open(given.c_str(), kDirectoryFlags));
  if (!working.fd) working.openError = errno;
  // The real path where there is one, so that the directory shows as the
  // shell's pwd -P would show it; else the kernel's name for the open
  // directory; else the path as written, tidied.
  if (char* real = ::realpath(given.c_str(), nullptr)) {
    working.path = real;
    ::free(real);
  } else if (!working.fd ||
             (!kernelPath(working.fd.get(), working.path) && !climbedPath(working.fd.get(), working.path))) {
    working.path = normalisedPath(given);
  }
  working.shown = "C:\\";
  const std::string path = cp437::fromUtf8(working.path);
  for (size_t i = 1; i < path.size(); ++i) working.shown += path[i] == '/' ? '\\' : path[i];
  // Split as a DOS path that names it would be.
  working.components = parseDosPath(working.shown + "\\").directories;
  return working;
}

int WorkingDirectory::reopen() const {
  if (!fd) {
    errno = openError != 0 ? openError : ENOENT;
    return -1;
  }
  return ::openat(fd.get(), ".", kDirectoryFlags);
}

PosixDos::PosixDos(WorkingDirectory working) : working_(std::move(working)) {
  if (working_.fd) removeStraySaves(working_.fd.get());
}

std::string PosixDos::currentDirectory() { return working_.shown; }

}  // namespace dos_posix

namespace {

std::unique_ptr<Dos> makeDos(dos_posix::WorkingDirectory working) {
  // A file size limit (ulimit -f) must give a disk error, not end the program.
  ::signal(SIGXFSZ, SIG_IGN);
  return std::make_unique<dos_posix::PosixDos>(std::move(working));
}

}  // namespace

std::unique_ptr<Dos> makePosixDos(const std::string& workingDirectory) {
  return makeDos(dos_posix::WorkingDirectory::open(workingDirectory));
}

std::unique_ptr<Dos> openWorkingDirectoryDos(std::string& error) {
  dos_posix::WorkingDirectory working = dos_posix::WorkingDirectory::open(".");
  if (!working.fd) {
    error = std::string("cannot open the current directory: ") + std::strerror(working.openError);
    return nullptr;
  }
  return makeDos(std::move(working));
}

}  // namespace tvx
