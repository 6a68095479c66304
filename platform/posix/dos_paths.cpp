// DOS paths over the Linux tree: drive C: is "/", backslashes and slashes
// alike separate components, and a component that no entry spells exactly
// finds the entry that matches it without regard to case, since DOS names are
// case-blind while Linux names are not (C:\TORVENIX finds /torvenix).
#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

#include "platform/cp437.h"
#include "platform/posix/dos_posix.h"

namespace tvx::dos_posix {
namespace {

bool isSeparator(char c) { return c == '\\' || c == '/'; }

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

}  // namespace

UniqueFd& UniqueFd::operator=(UniqueFd&& other) noexcept {
  if (this != &other) reset(other.release());
  return *this;
}

void UniqueFd::reset(int fd) {
  if (fd_ >= 0) ::close(fd_);
  fd_ = fd;
}

DosPath parseDosPath(std::string_view path) {
  DosPath parsed;
  if (path.size() >= 2 && path[1] == ':') {
    char drive = path[0];
    parsed.otherDrive = drive != 'C' && drive != 'c';
    path.remove_prefix(2);
  }
  parsed.absolute = !path.empty() && isSeparator(path[0]);
  size_t start = 0;
  for (size_t i = 0; i <= path.size(); ++i) {
    if (i < path.size() && !isSeparator(path[i])) continue;
    std::string_view component = path.substr(start, i - start);
    if (i == path.size()) {
      parsed.name = std::string(component);
    } else if (!component.empty()) {
      parsed.directories.emplace_back(component);
    }
    start = i + 1;
  }
  return parsed;
}

int findEntry(int directoryFd, std::string_view name, std::string& linuxName) {
  std::string exact = cp437::toUtf8(name);
  struct stat info{};
  if (::fstatat(directoryFd, exact.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    linuxName = exact;
    return 0;
  }
  if (errno != ENOENT) return errno;

  int scanFd = ::openat(directoryFd, ".", kDirectoryFlags);
  if (scanFd < 0) return errno;
  DIR* directory = ::fdopendir(scanFd);
  if (directory == nullptr) {
    int error = errno;
    ::close(scanFd);
    return error;
  }
  // The exact CP437 form first (a name with characters CP437 lacks is
  // listed with "?" and must still be found under that listing), then the
  // case-blind one.
  std::string caseBlind;
  bool foundCaseBlind = false;
  int result = ENOENT;
  for (;;) {
    errno = 0;
    dirent* entry = ::readdir(directory);
    if (entry == nullptr) {
      if (errno != 0) result = errno;
      break;
    }
    std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    std::string shown = cp437::fromUtf8(entryName);
    if (shown == name) {
      linuxName = std::string(entryName);
      result = 0;
      break;
    }
    if (!foundCaseBlind && sameNameIgnoringCase(shown, name)) {
      caseBlind = std::string(entryName);
      foundCaseBlind = true;
    }
  }
  ::closedir(directory);
  if (result == ENOENT && foundCaseBlind) {
    linuxName = caseBlind;
    result = 0;
  }
  return result;
}

int openDosDirectory(const WorkingDirectory& working, const DosPath& path, UniqueFd& directory) {
  const std::vector<std::string>& own = working.components;
  const bool fromWorking = !path.absolute || (path.directories.size() >= own.size() &&
                                              std::equal(own.begin(), own.end(), path.directories.begin()));
  UniqueFd current(fromWorking ? working.reopen() : ::open("/", kDirectoryFlags));
  if (!current) return errno;
  const size_t first = path.absolute && fromWorking ? own.size() : 0;
  for (size_t i = first; i < path.directories.size(); ++i) {
    const std::string& component = path.directories[i];
    if (component == ".") continue;
    std::string linuxName;
    if (component == "..") {
      linuxName = "..";
    } else if (int error = findEntry(current.get(), component, linuxName); error != 0) {
      return error;
    }
    UniqueFd next(::openat(current.get(), linuxName.c_str(), kDirectoryFlags));
    if (!next) return errno;
    current = std::move(next);
  }
  directory = std::move(current);
  return 0;
}

}  // namespace tvx::dos_posix
