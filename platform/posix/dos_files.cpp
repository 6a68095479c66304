// The whole-file operations of the mailing list, on files of the current
// directory. A listed file is the very entry its row was read from; a typed
// name is looked up as DOS would, case-blind, but never guessed at. A
// read-only file is neither replaced nor deleted. A save never leaves a
// half-written entry or a file of its own behind: the new contents are
// written to a file without a name, which takes the entry's place only once
// it is complete and on disk.
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <cerrno>
#include <charconv>
#include <climits>
#include <random>

#include "platform/cp437.h"
#include "platform/posix/dos_posix.h"
#include "platform/posix/dos_services.h"

namespace tvx::dos_posix {

bool isBareFileName(std::string_view name) {
  if (name.empty() || name == "." || name.find("..") != std::string_view::npos) return false;
  for (unsigned char c : name) {
    if (c < 32 || c == 127 || c == '\\' || c == '/' || c == ':') return false;
  }
  return true;
}

int writeAllBytes(int fd, std::string_view bytes) {
  size_t written = 0;
  while (written < bytes.size()) {
    ssize_t n = ::write(fd, bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return n < 0 ? errno : EIO;
    written += static_cast<size_t>(n);
  }
  return 0;
}

namespace {

constexpr int kDirectoryFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
// findTypedFile: several entries match without regard to case, none exactly.
constexpr int kAmbiguous = -1;

// A listed name is any name a directory can hold.
bool isEntryName(std::string_view name) {
  return !name.empty() && name != "." && name != ".." && name.size() <= NAME_MAX &&
         name.find_first_of(std::string_view("/\0", 2)) == std::string_view::npos;
}

// Whether the entry's name shows in CP437 without loss, so that a user can
// have typed it.
bool showsWithoutLoss(std::string_view linuxName, const std::string& shown) {
  return cp437::toUtf8(shown) == linuxName;
}

// The entry a typed CP437 name stands for: the entry of exactly that name;
// else the one entry whose name matches it without regard to case. A name
// that shows only with "?" for characters CP437 lacks is never matched by
// a typed one: a typed "?" is a question mark. Returns 0, ENOENT, kAmbiguous
// or the errno of a failed reading.
int findTypedFile(int directoryFd, std::string_view typed, std::string& linuxName) {
  const std::string exact = cp437::toUtf8(typed);
  struct stat info{};
  if (::fstatat(directoryFd, exact.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0) {
    linuxName = exact;
    return 0;
  }
  if (errno != ENOENT) return errno;

  DIR* directory = ::fdopendir(::openat(directoryFd, ".", kDirectoryFlags));
  if (directory == nullptr) return errno;
  int matches = 0;
  int result = 0;
  for (;;) {
    errno = 0;
    dirent* entry = ::readdir(directory);
    if (entry == nullptr) {
      result = errno;
      break;
    }
    std::string_view entryName = entry->d_name;
    if (entryName == "." || entryName == "..") continue;
    const std::string shown = cp437::fromUtf8(entryName);
    if (sameNameIgnoringCase(shown, typed) && showsWithoutLoss(entryName, shown) && ++matches == 1)
      linuxName = std::string(entryName);
  }
  ::closedir(directory);
  if (result != 0) return result;
  return matches == 0 ? ENOENT : matches == 1 ? 0 : kAmbiguous;
}

// The directory is gone (removed while held): nothing can be made in it.
bool removedDirectory(int directoryFd) {
  struct stat info{};
  return ::fstat(directoryFd, &info) == 0 && info.st_nlink == 0;
}

int fileError(int directoryFd, int error) {
  if (error != 0 && removedDirectory(directoryFd)) return file_error::kPathNotFound;
  return fileErrorFromErrno(error);
}

// The held directory and the Linux name of the file in it: the existing
// entry or, when `mayBeNew`, the typed name as given for a new file.
struct Located {
  int directory = -1;
  std::string linuxName;
  bool exists = false;
};

// `lookFirst` false: a listed entry is taken as there, for a caller whose
// opening of it tells whether it is.
int locate(const WorkingDirectory& working, const DosFileName& name, bool mayBeNew, Located& located,
           bool lookFirst = true) {
  if (name.isListed ? !isEntryName(name.text) : !isBareFileName(name.text)) return file_error::kBadFileName;
  if (!working.fd) return file_error::kPathNotFound;
  located.directory = working.fd.get();
  if (name.isListed) {
    located.linuxName = name.text;
    located.exists = !lookFirst;
    if (!lookFirst) return file_error::kNone;
    struct stat info{};
    located.exists = ::fstatat(located.directory, name.text.c_str(), &info, AT_SYMLINK_NOFOLLOW) == 0;
    if (!located.exists && (errno != ENOENT || !mayBeNew)) return fileError(located.directory, errno);
    return file_error::kNone;
  }
  int error = findTypedFile(located.directory, name.text, located.linuxName);
  if (error == 0) {
    located.exists = true;
    return file_error::kNone;
  }
  if (error == kAmbiguous) return file_error::kAmbiguousName;
  if (error != ENOENT || !mayBeNew) return fileError(located.directory, error);
  located.linuxName = cp437::toUtf8(name.text);
  if (located.linuxName.size() > NAME_MAX) return file_error::kBadFileName;
  return file_error::kNone;
}

// Whether the user may change or remove the entry: a regular file (a link
// would be replaced by a plain file, a directory or device is no entry
// file) that is not read-only, by its bits or by the system's own check.
int mayChange(int directory, const std::string& linuxName, const struct stat& info) {
  if (!S_ISREG(info.st_mode)) return file_error::kPermissionDenied;
  if (isReadOnly(info, UserIdentity::current())) return file_error::kPermissionDenied;
  if (::faccessat(directory, linuxName.c_str(), W_OK, AT_EACCESS) != 0) return fileErrorFromErrno(errno);
  return file_error::kNone;
}

// A hidden name of our own beside the file, without the entry's extension,
// so that no listing of entry files ever shows it, and carrying this
// process's id, so that a later start can tell it was left behind.
std::string temporaryName() {
  static std::mt19937_64 generator{std::random_device{}()};
  static const char kDigits[] = "0123456789abcdef";
  std::string name = std::string(kSavePrefix) + std::to_string(::getpid()) + "-";
  uint64_t bits = generator();
  for (int i = 0; i < 12; ++i, bits >>= 4) name += kDigits[bits & 15];
  return name;
}

// The new contents, complete and on disk, in an open file: without a name
// where the file system allows it (`named` empty), else under a temporary
// name. With an old file, the new one takes over its permissions and, where
// allowed, its owner.
int writeNewFile(int directory, const std::string& contents, const struct stat* old, UniqueFd& file,
                 std::string& named) {
  named.clear();
  file.reset(::openat(directory, ".", O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666));
  if (!file && errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) return errno;
  for (int attempt = 0; attempt < 100 && !file; ++attempt) {
    named = temporaryName();
    file.reset(::openat(directory, named.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_NOCTTY, 0666));
    if (!file && errno != EEXIST) return errno;
  }
  if (!file) return EEXIST;
  int error = writeAllBytes(file.get(), contents);
  if (error == 0 && old != nullptr) {
    if (::fchmod(file.get(), old->st_mode & 07777) != 0) error = errno;
    if (::fchown(file.get(), old->st_uid, old->st_gid) != 0) { /* another owner is not an error */
    }
  }
  if (error == 0 && ::fsync(file.get()) != 0) error = errno;
  return error;
}

}  // namespace

int linkNameless(int file, int directory, const std::string& name) {
  if (::linkat(file, "", directory, name.c_str(), AT_EMPTY_PATH) == 0) return 0;
  if (errno == EEXIST) return EEXIST;
  // Without the capability AT_EMPTY_PATH asks for, the process's own view
  // of its descriptors names the file.
  const std::string self = "/proc/self/fd/" + std::to_string(file);
  if (::linkat(AT_FDCWD, self.c_str(), directory, name.c_str(), AT_SYMLINK_FOLLOW) == 0) return 0;
  return errno;
}

void removeStraySaves(int directoryFd) {
  DIR* directory = ::fdopendir(::openat(directoryFd, ".", kDirectoryFlags));
  if (directory == nullptr) return;
  while (dirent* entry = ::readdir(directory)) {
    std::string_view name = entry->d_name;
    if (!name.starts_with(kSavePrefix)) continue;
    std::string_view rest = name.substr(kSavePrefix.size());
    pid_t writer = 0;
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), writer);
    if (error != std::errc() || writer <= 0 || end == rest.data() + rest.size() || *end != '-') continue;
    // A process that still runs may be in the middle of its save.
    if (::kill(writer, 0) == 0 || errno != ESRCH) continue;
    ::unlinkat(::dirfd(directory), entry->d_name, 0);
  }
  ::closedir(directory);
}

int PosixDos::readFile(const DosFileName& name, std::string& contents) {
  Located located;
  // A print run reads thousands of listed entries: each is opened by its
  // own name at once, and the opening tells whether it is still there.
  if (int error = locate(working_, name, false, located, false); error != 0) return error;
  // Non-blocking, so that a named pipe or device under an entry's name
  // cannot hold the program; such an entry is refused below.
  UniqueFd file(
      ::openat(located.directory, located.linuxName.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!file) return name.isListed ? fileError(located.directory, errno) : fileErrorFromErrno(errno);
  struct stat info{};
  if (::fstat(file.get(), &info) != 0) return fileErrorFromErrno(errno);
  if (!S_ISREG(info.st_mode)) return file_error::kPermissionDenied;

  // Room for one byte more than the file holds: a regular file reads short
  // only at its end, so a file read whole by its first read needs no second
  // read to find that end. A file that grew meanwhile is read on.
  std::string text(std::min(static_cast<size_t>(info.st_size) + 1, kReadFileLimit), '\0');
  size_t have = 0;
  for (;;) {
    const ssize_t n = ::read(file.get(), text.data() + have, text.size() - have);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fileErrorFromErrno(errno);
    have += static_cast<size_t>(n);
    if (n == 0 || have < text.size() || text.size() == kReadFileLimit) break;
    text.resize(std::min(text.size() * 2, kReadFileLimit));
  }
  text.resize(have);
  contents.swap(text);
  return file_error::kNone;
}

int PosixDos::replaceFile(const DosFileName& name, const std::string& contents) {
  forgetListing();  // the directory is about to change under the kept listing
  Located located;
  if (int error = locate(working_, name, true, located); error != 0) return error;
  const int directory = located.directory;
  const std::string& target = located.linuxName;

  struct stat old{};
  if (located.exists) {
    if (::fstatat(directory, target.c_str(), &old, AT_SYMLINK_NOFOLLOW) != 0)
      return fileError(directory, errno);
    if (int error = mayChange(directory, target, old); error != 0) return error;
  }

  UniqueFd file;
  std::string named;
  int error = writeNewFile(directory, contents, located.exists ? &old : nullptr, file, named);
  bool placed = false;
  if (error == 0 && named.empty() && !located.exists) {
    // A new entry gets its name in one step.
    error = linkNameless(file.get(), directory, target);
    placed = error == 0;
    if (error == EEXIST) error = file_error::kNone;  // made meanwhile: replaced below like any other
  }
  if (error == 0 && !placed && named.empty()) {
    // An old entry stays whole until the new one takes its name in one
    // rename; the new file has a name of its own only for that moment.
    for (int attempt = 0; attempt < 100; ++attempt) {
      named = temporaryName();
      error = linkNameless(file.get(), directory, named);
      if (error != EEXIST) break;
    }
    if (error != 0) named.clear();
  }
  if (error == 0 && !placed && ::renameat(directory, named.c_str(), directory, target.c_str()) != 0)
    error = errno;
  file.reset();
  if (error != 0) {
    if (!named.empty()) ::unlinkat(directory, named.c_str(), 0);
    return fileError(directory, error);
  }
  // The new name itself reaches the disk with the directory.
  ::fsync(directory);
  return file_error::kNone;
}

int PosixDos::deleteFile(const DosFileName& name) {
  forgetListing();
  Located located;
  if (int error = locate(working_, name, false, located); error != 0) return error;
  struct stat info{};
  if (::fstatat(located.directory, located.linuxName.c_str(), &info, AT_SYMLINK_NOFOLLOW) != 0)
    return fileError(located.directory, errno);
  // A link goes as itself; a directory is no entry file; a read-only file stays.
  if (S_ISDIR(info.st_mode)) return file_error::kPermissionDenied;
  if (S_ISREG(info.st_mode)) {
    if (int error = mayChange(located.directory, located.linuxName, info); error != 0) return error;
  }
  if (::unlinkat(located.directory, located.linuxName.c_str(), 0) != 0)
    return fileError(located.directory, errno);
  return file_error::kNone;
}

}  // namespace tvx::dos_posix
