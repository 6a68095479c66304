// The whole-file operations of the mailing list, on bare names in the
// current directory. A name is looked up as DOS would (case-blind), and a
// save never leaves a half-written entry: the new contents go to a temporary
// file in the same directory, which replaces the old one only once it is
// completely written and on disk.
#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <climits>
#include <random>

#include "platform/cp437.h"
#include "platform/dos_posix.h"
#include "platform/dos_services.h"

namespace tvx::dos_posix {
namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;

// A bare name only: nothing that could reach outside the current directory
// or that no DOS name may hold.
bool isBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c < 32 || c == 127 || c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

// A name of our own beside the file: hidden and without the entry's
// extension, so that no listing of entry files ever shows it.
std::string temporaryName() {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char kDigits[] = "0123456789abcdef";
  std::string name = ".tvx-save-";
  uint64_t bits = generator();
  for (int i = 0; i < 12; ++i, bits >>= 4) name += kDigits[bits & 15];
  return name;
}

int writeAllBytes(int fd, const std::string& contents) {
  size_t written = 0;
  while (written < contents.size()) {
    ssize_t n = ::write(fd, contents.data() + written, contents.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    written += static_cast<size_t>(n);
  }
  return 0;
}

// The directory of the current directory and the Linux name of `name` in it:
// the existing entry (found case-blind) or, when `mayBeNew`, the name as
// given for a new file.
struct Located {
  UniqueFd directory;
  std::string linuxName;
  bool exists = false;
};

int locate(const std::string& workingDirectory, const std::string& name, bool mayBeNew,
           Located& located) {
  if (!isBareFileName(name)) return file_error::kBadFileName;
  located.directory.reset(::open(workingDirectory.c_str(), kDirectoryFlags));
  if (!located.directory) {
    int error = errno;
    return error == ENOENT ? file_error::kPathNotFound : fileErrorFromErrno(error);
  }
  int error = findEntry(located.directory.get(), name, located.linuxName);
  if (error == 0) {
    located.exists = true;
    return file_error::kNone;
  }
  if (error != ENOENT || !mayBeNew) return fileErrorFromErrno(error);
  located.linuxName = cp437::toUtf8(name);
  if (located.linuxName.size() > NAME_MAX) return file_error::kBadFileName;
  return file_error::kNone;
}

}  // namespace

int PosixDos::readFile(const std::string& name, std::string& contents) {
  Located located;
  if (int error = locate(workingDirectory_, name, false, located); error != 0) return error;
  // Non-blocking, so that a named pipe or device under an entry's name
  // cannot hold the program; such an entry is refused below.
  UniqueFd file(::openat(located.directory.get(), located.linuxName.c_str(),
                         O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file) return fileErrorFromErrno(errno);
  struct stat info {};
  if (::fstat(file.get(), &info) != 0) return fileErrorFromErrno(errno);
  if (!S_ISREG(info.st_mode)) return file_error::kPermissionDenied;

  std::string text;
  char buffer[65536];
  while (text.size() < kReadFileLimit) {
    size_t want = std::min(sizeof buffer, kReadFileLimit - text.size());
    ssize_t n = ::read(file.get(), buffer, want);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fileErrorFromErrno(errno);
    if (n == 0) break;
    text.append(buffer, static_cast<size_t>(n));
  }
  contents.swap(text);
  return file_error::kNone;
}

int PosixDos::replaceFile(const std::string& name, const std::string& contents) {
  forgetListing();  // the directory is about to change under the kept listing
  Located located;
  if (int error = locate(workingDirectory_, name, true, located); error != 0) return error;
  int directory = located.directory.get();
  const char* target = located.linuxName.c_str();

  struct stat old {};
  bool hadOld = false;
  if (located.exists) {
    if (::fstatat(directory, target, &old, AT_SYMLINK_NOFOLLOW) != 0) return fileErrorFromErrno(errno);
    // A link would be replaced by a plain file, losing the link; a
    // directory or device is no entry file.
    if (!S_ISREG(old.st_mode)) return file_error::kPermissionDenied;
    hadOld = true;
  }

  std::string temporary;
  UniqueFd file;
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    temporary = temporaryName();
    file.reset(::openat(directory, temporary.c_str(),
                        O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file && errno != EEXIST) return fileErrorFromErrno(errno);
  }
  if (!file) return file_error::kOther;

  int error = writeAllBytes(file.get(), contents);
  if (error == 0 && hadOld) {
    // The new file keeps the old one's permissions and, where allowed, owner.
    if (::fchmod(file.get(), old.st_mode & 07777) != 0) error = errno;
    if (::fchown(file.get(), old.st_uid, old.st_gid) != 0) { /* another owner is not an error */ }
  }
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  if (error == 0 && ::close(file.release()) != 0 && errno != EINTR) error = errno;
  if (error == 0 && ::renameat(directory, temporary.c_str(), directory, target) != 0) error = errno;
  if (error != 0) {
    file.reset();
    ::unlinkat(directory, temporary.c_str(), 0);
    return fileErrorFromErrno(error);
  }
  // The rename itself reaches the disk with the directory.
  ::fsync(directory);
  return file_error::kNone;
}

int PosixDos::deleteFile(const std::string& name) {
  forgetListing();
  Located located;
  if (int error = locate(workingDirectory_, name, false, located); error != 0) return error;
  struct stat info {};
  if (::fstatat(located.directory.get(), located.linuxName.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0 &&
      S_ISDIR(info.st_mode))
    return file_error::kPermissionDenied;
  if (::unlinkat(located.directory.get(), located.linuxName.c_str(), 0) != 0)
    return fileErrorFromErrno(errno);
  return file_error::kNone;
}

}  // namespace tvx::dos_posix
