// Targets that are opened by path for each job: a regular file (appended to)
// and a character device such as /dev/lp0 or /dev/usb/lp0.
#include <fcntl.h>
#include <linux/lp.h>
#include <sys/ioctl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include "platform/posix/printer_port_status.h"
#include "platform/posix/printer_port_targets.h"

namespace tvx::printer_port {
namespace {

// The character-device majors of the Linux printer drivers. Only these are
// asked for a printer status: an unknown ioctl is not sent to other devices.
constexpr unsigned kParallelPrinterMajor = 6;  // lp
constexpr unsigned kUsbMajor = 180;            // usblp, /dev/usb/lp*

// A descriptor held for the length of one job, so that between jobs the
// device or file is free for others (a print spooler, a log rotation). It is
// opened without blocking, whatever the path has become meanwhile (a named
// pipe without a reader opens as "no such device", never hangs).
class PathPort : public JobPort {
 public:
  PathPort(std::string path, std::string description, int openFlags)
      : path_(std::move(path)), description_(std::move(description)), openFlags_(openFlags | O_NONBLOCK) {}
  ~PathPort() override { closeFd(); }

  std::string description() const override { return description_; }

 protected:
  int outputFd(std::string& reason) override {
    if (fd_ < 0) fd_ = ::open(path_.c_str(), openFlags_, 0666);
    if (fd_ < 0) reason = std::strerror(errno);
    return fd_;
  }

  std::string outputFailed(int error) override {
    closeFd();
    return std::strerror(error);
  }
  void dropJob() override { closeFd(); }

  bool endJob(std::string& reason) override {
    if (closeFd()) return true;
    reason = std::strerror(errno);
    return false;
  }

  int heldOutputFd() const override { return fd_; }
  const std::string& path() const { return path_; }

 private:
  bool closeFd() {
    if (fd_ < 0) return true;
    // A file system may report a failed write only on close.
    bool ok = ::close(fd_) == 0 || errno == EINTR;
    fd_ = -1;
    return ok;
  }

  std::string path_;
  std::string description_;
  int openFlags_;
  int fd_ = -1;
};

class FilePort : public PathPort {
 public:
  using PathPort::PathPort;
  uint8_t status() override { return printer_status::kReady; }
};

class DevicePort : public PathPort {
 public:
  // Never O_CREAT: a device that is not there is a printer switched off,
  // not a file to make.
  explicit DevicePort(const std::string& path) : PathPort(path, path, O_WRONLY | O_NOCTTY | O_CLOEXEC) {}

  uint8_t status() override {
    int fd = heldOutputFd();
    bool opened = false;
    if (fd < 0) {
      // Non-blocking, so that the parallel-port driver lets the status be
      // read from a printer that is off line or out of paper.
      fd = ::open(path().c_str(), O_WRONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
      if (fd < 0) return printer_status::kNotConnected;
      opened = true;
    }
    uint8_t status = printer_status::kReady;
    struct stat info{};
    if (::fstat(fd, &info) == 0 && S_ISCHR(info.st_mode)) {
      unsigned deviceMajor = major(info.st_rdev);
      int lpStatus = 0;
      if ((deviceMajor == kParallelPrinterMajor || deviceMajor == kUsbMajor) &&
          ::ioctl(fd, LPGETSTATUS, &lpStatus) == 0) {
        status = biosStatusFromLpStatus(lpStatus, deviceMajor == kUsbMajor ? LpStatusSource::kUsbPrinter
                                                                           : LpStatusSource::kParallelPort);
      }
    }
    if (opened) ::close(fd);
    return status;
  }
};

}  // namespace

std::unique_ptr<PrinterPort> makeFilePort(const std::string& path, const std::string& description,
                                          bool create) {
  return std::make_unique<FilePort>(path, description,
                                    O_WRONLY | O_APPEND | O_CLOEXEC | O_NOCTTY | (create ? O_CREAT : 0));
}

std::unique_ptr<PrinterPort> makeDevicePort(const std::string& path) {
  return std::make_unique<DevicePort>(path);
}

}  // namespace tvx::printer_port
