// Chooses the kind of "LPT1:" from the --lpt1 TARGET and refuses targets that
// can never take bytes, so that the command line reports them before the
// screen is touched.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/posix_services.h"
#include "platform/posix/printer_port_targets.h"
#include "platform/printer_port.h"

namespace tvx {
namespace {

constexpr const char* kDefaultFile = "LPT1.PRN";

std::string trimmed(std::string_view text) {
  size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  size_t last = text.find_last_not_of(" \t");
  return std::string(text.substr(first, last - first + 1));
}

std::string absolutePath(const std::string& path) {
  if (!path.empty() && path[0] == '/') return path;
  char buffer[4096];
  if (::getcwd(buffer, sizeof buffer) == nullptr) return path;
  std::string directory = buffer;
  if (directory.back() != '/') directory += '/';
  return directory + path;
}

std::string directoryOf(const std::string& path) {
  size_t slash = path.find_last_of('/');
  if (slash == std::string::npos) return ".";
  if (slash == 0) return "/";
  return path.substr(0, slash);
}

// A file that does not exist yet is created on the first byte; its
// directory must be there and writable now.
std::unique_ptr<PrinterPort> newFilePort(const std::string& path, const std::string& shown,
                                         std::string& error) {
  std::string directory = directoryOf(path);
  struct stat info{};
  if (::stat(directory.c_str(), &info) != 0 || !S_ISDIR(info.st_mode)) {
    error = shown + ": no such directory";
    return nullptr;
  }
  if (::access(directory.c_str(), W_OK | X_OK) != 0) {
    error = shown + ": " + std::strerror(errno);
    return nullptr;
  }
  return printer_port::makeFilePort(absolutePath(path), shown);
}

// Paths under /dev name devices; a missing one is a printer not yet
// switched on (a USB printer's node comes and goes with its power), never a
// file to create there.
bool underDev(const std::string& path) { return path.rfind("/dev/", 0) == 0; }

// The hint for a device the user may not write to: the group that may.
std::string permissionHint(const struct stat& info) {
  if ((info.st_mode & S_IWGRP) == 0) return "";
  const group* owner = ::getgrgid(info.st_gid);
  if (owner == nullptr || owner->gr_gid == 0) return "";
  return std::string(" (is your user in group ") + owner->gr_name + "?)";
}

// A device or pipe that exists is tried now, so that one the user may never
// open is refused before the screen is touched. Any other reason (no
// printer behind the port, no reader yet, busy) is a printer not ready.
bool mayOpen(const std::string& path, const struct stat& info, std::string& error) {
  int fd = ::open(path.c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    ::close(fd);
    return true;
  }
  const int why = errno;
  if (why != EACCES && why != EPERM && why != EROFS) return true;
  error = "cannot open " + path + ": " + std::strerror(why);
  if (S_ISCHR(info.st_mode)) error += permissionHint(info);
  return false;
}

}  // namespace

std::unique_ptr<PrinterPort> openPrinterPort(const std::string& target, std::string& error) {
  // A reader or command that goes away, or a file size limit, must give a
  // failed write, not end the program.
  ::signal(SIGPIPE, SIG_IGN);
  ::signal(SIGXFSZ, SIG_IGN);
  error.clear();

  if (target.empty()) return newFilePort(kDefaultFile, kDefaultFile, error);

  if (target[0] == '|') {
    std::string command = trimmed(std::string_view(target).substr(1));
    if (command.empty()) {
      error = "empty command after |";
      return nullptr;
    }
    return printer_port::makeCommandPort(command);
  }

  constexpr std::string_view kCups = "cups:";
  if (target.rfind(kCups, 0) == 0)
    return printer_port::makeCupsPort(trimmed(std::string_view(target).substr(kCups.size())), error);

  if (target.back() == '/') {
    error = target + ": not a file name";
    return nullptr;
  }

  const std::string path = absolutePath(target);
  struct stat info{};
  if (::stat(target.c_str(), &info) != 0) {
    if (errno == ENOENT && underDev(path)) return printer_port::makeDevicePort(path);
    if (errno == ENOENT) return newFilePort(target, target, error);
    error = target + ": " + std::strerror(errno);
    return nullptr;
  }
  if (S_ISDIR(info.st_mode)) {
    error = target + ": is a directory";
    return nullptr;
  }
  if (S_ISREG(info.st_mode)) {
    if (::access(target.c_str(), W_OK) != 0) {
      error = target + ": " + std::strerror(errno);
      return nullptr;
    }
    return printer_port::makeFilePort(path, target, !underDev(path));
  }
  if ((S_ISCHR(info.st_mode) || S_ISFIFO(info.st_mode)) && !mayOpen(target, info, error)) return nullptr;
  if (S_ISCHR(info.st_mode)) return printer_port::makeDevicePort(path);
  if (S_ISFIFO(info.st_mode)) return printer_port::makeFifoPort(path);
  error = target + ": not a file, device, named pipe or |command";
  return nullptr;
}

}  // namespace tvx
