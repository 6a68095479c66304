#include "tools/preview/output_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tvx::preview {

OutputFile::~OutputFile() { abandon(); }

void OutputFile::abandon() {
  if (stream_ && !standardOutput_) std::fclose(stream_);
  stream_ = nullptr;
  if (!temporary_.empty()) ::unlink(temporary_.c_str());
  temporary_.clear();
}

bool OutputFile::open(const std::string& path, std::string& error) {
  abandon();
  path_ = path;
  if (path == "-") {
    standardOutput_ = true;
    stream_ = stdout;
    return true;
  }
  struct stat status;
  const bool exists = ::lstat(path.c_str(), &status) == 0;
  if (exists && S_ISDIR(status.st_mode)) {
    error = std::strerror(EISDIR);
    return false;
  }
  if (exists && !S_ISREG(status.st_mode)) {
    stream_ = std::fopen(path.c_str(), "wb");
    if (!stream_) error = std::strerror(errno);
    return stream_ != nullptr;
  }
  const size_t slash = path.find_last_of('/');
  const std::string directory = slash == std::string::npos ? "" : path.substr(0, slash + 1);
  const std::string base = slash == std::string::npos ? path : path.substr(slash + 1);
  std::string pattern = directory + "." + base + ".XXXXXX";
  const int fd = ::mkstemp(pattern.data());
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  temporary_ = pattern;
  // mkstemp makes the file private; a preview is as readable as any new file.
  const mode_t mask = ::umask(0);
  ::umask(mask);
  ::fchmod(fd, (exists ? status.st_mode : 0666) & 0777 & ~mask);
  stream_ = ::fdopen(fd, "wb");
  if (!stream_) {
    error = std::strerror(errno);
    ::close(fd);
    abandon();
    return false;
  }
  return true;
}

bool OutputFile::commit(std::string& error) {
  if (!stream_) {
    error = "not open";
    return false;
  }
  bool ok = std::fflush(stream_) == 0 && !std::ferror(stream_);
  int failure = ok ? 0 : errno;
  if (!standardOutput_) {
    if (std::fclose(stream_) != 0 && ok) {
      ok = false;
      failure = errno;
    }
  }
  stream_ = nullptr;
  if (ok && !temporary_.empty()) {
    if (::rename(temporary_.c_str(), path_.c_str()) != 0) {
      ok = false;
      failure = errno;
    } else {
      temporary_.clear();
    }
  }
  if (!ok) {
    error = std::strerror(failure ? failure : EIO);
    abandon();
  }
  return ok;
}

bool sameFile(int fd, const std::string& path) {
  struct stat open, named;
  if (::fstat(fd, &open) != 0 || !S_ISREG(open.st_mode)) return false;
  if (path == "-")
    return ::fstat(STDOUT_FILENO, &named) == 0 && open.st_dev == named.st_dev && open.st_ino == named.st_ino;
  if (::stat(path.c_str(), &named) != 0) return false;
  return open.st_dev == named.st_dev && open.st_ino == named.st_ino;
}

}  // namespace tvx::preview
