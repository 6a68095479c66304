/*
 * Replaces a regular target in one step: the bytes go to a hidden temporary in its directory,
 * which is renamed over it once the stream is flushed and closed. Devices and standard output
 * cannot be replaced that way and take the bytes directly. A file opened by name ends with commit;
 * a hidden one is closed first and gets its name at the end through commitAs. A temporary that was
 * not committed is removed by abandon, which the destructor calls too.
 */
#include "tools/preview/output_file.h"

#include <fcntl.h>
#include <limits.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "tools/preview/temporary_files.h"

namespace tvx::preview {
namespace {

std::string directoryOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? "" : path.substr(0, slash + 1);
}

std::string baseOf(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// The permissions a new file gets, or those of the file it replaces.
mode_t modeFor(const std::string& target) {
  // For a file that is not there yet the umask decides: 022 gives 0644. It can only be read by
  // setting it, hence the second call that puts it back.
  struct stat status;
  if (::stat(target.c_str(), &status) == 0 && S_ISREG(status.st_mode)) return status.st_mode & 07777;
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return 0666 & ~mask;
}

// Copies the file `from` into `to`, which is opened as it is (a device) or
// made; false with errno set when a byte did not get there.
bool copyInto(const std::string& from, const std::string& to, int flags) {
  const int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
  if (in < 0) return false;
  const int out = ::open(to.c_str(), flags | O_CLOEXEC, 0600);
  if (out < 0) {
    const int saved = errno;
    ::close(in);
    errno = saved;
    return false;
  }
  char buffer[1 << 16];
  bool ok = true;
  for (ssize_t got; ok && (got = ::read(in, buffer, sizeof buffer)) != 0;) {
    if (got < 0) {
      // An interrupted read or write is tried again; any other error ends both loops with `ok`
      // false.
      ok = errno == EINTR;
      continue;
    }
    for (ssize_t done = 0; ok && done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<size_t>(got - done));
      if (put < 0) {
        ok = errno == EINTR;
      } else {
        done += put;
      }
    }
  }
  const int saved = errno;
  ::close(in);
  // Some file systems report a failed write only at close, so the copy counts as complete only
  // after it.
  if (::close(out) != 0 && ok) return false;
  errno = saved;
  return ok;
}

}  // namespace

// Follows a link so that the later rename replaces the file it leads to and leaves the link in
// place. A path that is no link, or does not exist, comes back unchanged; an empty result means
// failure.
std::string writeTarget(const std::string& path, std::string& error) {
  struct stat status;
  if (::lstat(path.c_str(), &status) != 0 || !S_ISLNK(status.st_mode)) return path;
  char resolved[PATH_MAX];
  if (::realpath(path.c_str(), resolved)) return resolved;
  char target[PATH_MAX];
  const ssize_t length = ::readlink(path.c_str(), target, sizeof target - 1);
  const std::string shown = length > 0 ? std::string(target, static_cast<size_t>(length)) : "";
  error = errno == ENOENT ? "it is a link to " + shown + ", which does not exist" : std::strerror(errno);
  return "";
}

OutputFile::~OutputFile() { abandon(); }

// A second call does nothing more, as both members are cleared. After a commit temporary_ is
// empty, so the finished file is not touched.
void OutputFile::abandon() {
  if (stream_ && !standardOutput_) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) {
    ::unlink(temporary_.c_str());
    forgetTemporary(temporary_);
  }
  temporary_.clear();
}

// The temporary shares the target's directory so that rename stays within one file system:
// "out/a.pdf" is written under the pattern "out/.a.pdf.XXXXXX".
bool OutputFile::openBeside(const std::string& target, std::string& error) {
  std::string pattern = directoryOf(target) + "." + baseOf(target) + ".XXXXXX";
  const int fd = makeTemporary(pattern);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  temporary_ = pattern;
  // mkstemp makes the file private; a preview is as readable as any new file.
  ::fchmod(fd, modeFor(target));
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    error = std::strerror(errno);
    ::close(fd);
    abandon();
    return false;
  }
  return true;
}

bool OutputFile::open(const std::string& path, std::string& error) {
  abandon();
  if (path == "-") {
    path_ = path;
    standardOutput_ = true;
    stream_ = stdout;
    return true;
  }
  path_ = writeTarget(path, error);
  if (path_.empty()) return false;
  struct stat status;
  const bool exists = ::stat(path_.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(status.st_mode)) {
    stream_ = std::fopen(path_.c_str(), "wb");
    if (!stream_) error = std::strerror(errno);
    return stream_ != nullptr;
  }
  return openBeside(path_, error);
}

// A broken link is no error yet; commitAs reports it for the final name. path_ is not set here, so
// commit is not the way to finish such a file.
bool OutputFile::openHidden(const std::string& path, std::string& error) {
  abandon();
  std::string ignored;
  std::string target = writeTarget(path, ignored);
  return openBeside(target.empty() ? path : target, error);
}

bool OutputFile::close(std::string& error) {
  if (!stream_) {
    error = "not open";
    return false;
  }
  // ferror catches a write that failed earlier, when errno may no longer tell why; EIO stands in
  // if it is 0.
  bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
  int failure = ok ? 0 : errno;
  if (!standardOutput_ && std::fclose(stream_) != 0 && ok) {
    ok = false;
    failure = errno;
  }
  stream_ = nullptr;
  if (!ok) {
    error = std::strerror(failure ? failure : EIO);
    abandon();
  }
  return ok;
}

bool OutputFile::commit(std::string& error) {
  if (!close(error)) return false;
  if (temporary_.empty()) return true;
  if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
    error = std::strerror(errno);
    abandon();
    return false;
  }
  forgetTemporary(temporary_);
  temporary_.clear();
  return true;
}

// Needs close first, since nothing here flushes the stream and a copy reads the file by name. A
// refused link returns with the temporary kept; later failures discard it.
bool OutputFile::commitAs(const std::string& path, std::string& error) {
  if (temporary_.empty()) {
    error = "not written";
    return false;
  }
  const std::string target = writeTarget(path, error);
  if (target.empty()) return false;
  struct stat status;
  const bool exists = ::stat(target.c_str(), &status) == 0;
  bool ok = true;
  if (exists && S_ISDIR(status.st_mode)) {
    errno = EISDIR;
    ok = false;
  } else if (exists && !S_ISREG(status.st_mode)) {
    ok = copyInto(temporary_, target, O_WRONLY | O_TRUNC);  // a device takes the bytes in place
  } else {
    ::chmod(temporary_.c_str(), modeFor(target));
    if (::rename(temporary_.c_str(), target.c_str()) == 0) {
      forgetTemporary(temporary_);
      temporary_.clear();
      return true;
    }
    if (errno == EXDEV) {
      // The target lies on another file system: a copy beside it is put in place.
      OutputFile beside;
      // If a step fails, the destructor of `beside` removes its partial copy; after the rename its
      // name is cleared so that the new file is not deleted.
      ok = beside.openBeside(target, error) && beside.close(error) &&
           copyInto(temporary_, beside.temporary_, O_WRONLY | O_TRUNC) &&
           ::rename(beside.temporary_.c_str(), target.c_str()) == 0;
      if (ok) {
        forgetTemporary(beside.temporary_);
        beside.temporary_.clear();
      }
    } else {
      ok = false;
    }
  }
  if (!ok && error.empty()) error = std::strerror(errno ? errno : EIO);
  abandon();
  return ok;
}

// Device and inode numbers decide, so links and different spellings of one path are recognised.
// Pipes and terminals never count as the same file.
bool sameFile(int fd, const std::string& path) {
  struct stat open, named;
  if (::fstat(fd, &open) != 0 || !S_ISREG(open.st_mode)) return false;
  if (path == "-")
    return ::fstat(STDOUT_FILENO, &named) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
  if (::stat(path.c_str(), &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace tvx::preview
