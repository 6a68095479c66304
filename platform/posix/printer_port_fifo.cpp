// A named pipe as the printer: switched on while a reader holds the pipe
// open, off otherwise. The write end is kept open as long as the reader
// stays, so that a reader sees one unbroken stream, exactly as a file would
// hold it, and no end of file between jobs.
#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/printer_port_targets.h"

namespace tvx::printer_port {
namespace {

class FifoPort : public JobPort {
 public:
  explicit FifoPort(std::string path) : path_(std::move(path)) {}
  ~FifoPort() override { closeFd(); }

  uint8_t status() override { return haveReader() ? printer_status::kReady : printer_status::kNotConnected; }

  std::string description() const override { return path_; }

 protected:
  int outputFd(std::string& reason) override {
    if (fd_ >= 0 || haveReader()) return fd_;
    reason = "no program is reading the pipe";
    return -1;
  }

  int heldOutputFd() const override { return fd_; }

  // EPIPE: the reader went away (SIGPIPE is ignored); the next status test
  // opens the pipe afresh for the next reader.
  std::string outputFailed(int error) override {
    closeFd();
    return std::strerror(error);
  }

 private:
  // True when a reader holds the pipe; opens the write end if needed.
  bool haveReader() {
    if (fd_ >= 0) {
      // A pipe whose readers have all gone reports an error to its writer.
      pollfd check{fd_, POLLOUT, 0};
      if (::poll(&check, 1, 0) >= 0 && (check.revents & (POLLERR | POLLHUP | POLLNVAL)) == 0) return true;
      closeFd();
    }
    // Without O_NONBLOCK the open would wait for a reader; with it, the
    // open fails with ENXIO while there is none.
    fd_ = ::open(path_.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    return fd_ >= 0;
  }

  void closeFd() {
    if (fd_ >= 0) ::close(fd_);
    fd_ = -1;
  }

  std::string path_;
  int fd_ = -1;
};

}  // namespace

std::unique_ptr<PrinterPort> makeFifoPort(const std::string& path) {
  return std::make_unique<FifoPort>(path);
}

}  // namespace tvx::printer_port
