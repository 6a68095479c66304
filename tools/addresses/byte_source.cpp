/*
 * Hands out an input block by block, from memory or from a file descriptor. InputSource::open must
 * succeed before next is called: it keeps a regular file as it is and sends anything else but a
 * directory through keepCopy, so next can use pread at its own offset_ and a rewind only sets that
 * back to 0. An empty block with a true result is the end, false a failed read.
 */
#include "tools/addresses/byte_source.h"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace tvx::addresses {
namespace {

constexpr size_t kBlockSize = size_t{1} << 16;

std::string largerThanTheLimit() { return "it is larger than " + std::to_string(kInputLimit >> 20) + " MB"; }

// A file without a name in the temporary directory, gone when closed; a
// named one removed at once where the file system cannot make nameless ones.
int openNamelessFile() {
  const char* variable = std::getenv("TMPDIR");
  const std::string directory = variable != nullptr && *variable != '\0' ? variable : "/tmp";
  int fd = ::open(directory.c_str(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
  // These three errors are how a kernel or file system without O_TMPFILE answers; any other, such
  // as a missing directory, is returned with errno intact for the caller's message.
  if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL)) return fd;
  std::string name = directory + "/.tvx-addresses-input-XXXXXX";
  fd = ::mkostemp(name.data(), O_CLOEXEC);
  if (fd >= 0) ::unlink(name.c_str());
  return fd;
}

}  // namespace

bool TextSource::next(std::string_view& block) {
  // at_ never passes the end of text_, so substr cannot throw; at the end it gives an empty view,
  // again and again until a rewind.
  block = text_.substr(at_, blockSize_);
  at_ += block.size();
  return true;
}

bool InputSource::open(const std::string& name, std::string& error) {
  dos_posix::UniqueFd file(name == "-" ? ::fcntl(STDIN_FILENO, F_DUPFD_CLOEXEC, 0)
                                       : ::open(name.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY));
  if (!file) {
    error = std::strerror(errno);
    return false;
  }
  struct stat info{};
  if (::fstat(file.get(), &info) != 0) {
    error = std::strerror(errno);
    return false;
  }
  if (S_ISDIR(info.st_mode)) {
    error = "it is a directory";
    return false;
  }
  if (!S_ISREG(info.st_mode)) return keepCopy(file.get(), error);
  if (static_cast<uint64_t>(info.st_size) > kInputLimit) {
    error = largerThanTheLimit();
    return false;
  }
  file_ = std::move(file);
  size_ = static_cast<uint64_t>(info.st_size);
  return true;
}

// What cannot be read twice is copied, a block at a time, into a file of
// its own.
bool InputSource::keepCopy(int from, std::string& error) {
  dos_posix::UniqueFd copy(openNamelessFile());
  if (!copy) {
    error = std::string("cannot keep a copy of it in the temporary directory: ") + std::strerror(errno);
    return false;
  }
  std::string block(kBlockSize, '\0');
  uint64_t total = 0;
  for (;;) {
    ssize_t n = ::read(from, block.data(), block.size());
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error = std::strerror(errno);
      return false;
    }
    if (n == 0) break;
    total += static_cast<uint64_t>(n);
    // The total is checked before the block is written, so the copy never grows beyond
    // kInputLimit.
    if (total > kInputLimit) {
      error = largerThanTheLimit();
      return false;
    }
    if (int failure =
            dos_posix::writeAllBytes(copy.get(), std::string_view(block.data(), static_cast<size_t>(n)));
        failure != 0) {
      error = std::string("cannot keep a copy of it in the temporary directory: ") + std::strerror(failure);
      return false;
    }
  }
  file_ = std::move(copy);
  size_ = total;
  return true;
}

bool InputSource::next(std::string_view& block) {
  // The block handed out points into buffer_, so it holds only until the next call.
  buffer_.resize(kBlockSize);
  for (;;) {
    ssize_t n = ::pread(file_.get(), buffer_.data(), buffer_.size(), static_cast<off_t>(offset_));
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) {
      error_ = std::strerror(errno);
      return false;
    }
    // A file that grows while it is read is read as large as it was.
    const uint64_t left = size_ - offset_;
    // With size_ 100000 a full first read takes 65536 bytes and the next at most 34464; then left
    // is 0 and the block comes out empty.
    const size_t taken = static_cast<size_t>(std::min<uint64_t>(static_cast<uint64_t>(n), left));
    offset_ += taken;
    block = std::string_view(buffer_.data(), taken);
    return true;
  }
}

}  // namespace tvx::addresses
