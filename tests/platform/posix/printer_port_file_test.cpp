// Files and character devices as "LPT1:", and the targets that are refused.
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/posix/posix_services.h"
#include "platform/printer_port.h"
#include "tests/support/temp_directory.h"

namespace tvx {
namespace {

using testing::TempDirectory;

// Writes jobs to temporary files and device nodes through a port, then checks the file's content,
// the byte count and the failure report. A file takes all jobs as one stream, so jobBoundary()
// leaves no mark in it, and the tests close the port before they read the file back. This helper
// expects a port and an empty error, so the test of refused targets calls openPrinterPort()
// directly.
std::unique_ptr<PrinterPort> open(const std::string& target) {
  std::string error;
  auto port = openPrinterPort(target, error);
  EXPECT_NE(port, nullptr) << target << ": " << error;
  EXPECT_EQ(error, "");
  return port;
}

TEST(FilePrinter, AppendsEveryByteUnchangedAcrossJobs) {
  TempDirectory dir;
  dir.write("out.prn", "old\r\n");
  auto port = open(dir / "out.prn");
  EXPECT_EQ(port->status(), printer_status::kReady);
  // The lengths are given because job2 starts with a NUL: built from the bare literal it would be
  // an empty string. The jobs are 8 and 3 bytes, so bytesSent() is 11, while the 5 bytes already
  // in the file are kept but not counted.
  std::string job1("\x1b@line\r\n", 8);
  std::string job2("\0\xff\x0c", 3);
  port->write(job1);
  port->jobBoundary();
  port->write(job2);
  port->close(std::chrono::milliseconds(0));
  EXPECT_EQ(dir.read("out.prn"), "old\r\n" + job1 + job2);
  EXPECT_EQ(port->bytesSent(), job1.size() + job2.size());
  EXPECT_FALSE(port->takeWriteFailure());
  EXPECT_EQ(port->description(), dir / "out.prn");
}

TEST(FilePrinter, NewNameIsCreatedOnlyWhenBytesArrive) {
  TempDirectory dir;
  auto port = open(dir / "new.prn");
  EXPECT_FALSE(dir.exists("new.prn"));
  port->write("AB");
  port->jobBoundary();
  // A second job must add to the file that the first one created, not start it afresh.
  port->write("C");
  port->close(std::chrono::milliseconds(0));
  EXPECT_EQ(dir.read("new.prn"), "ABC");
}

TEST(FilePrinter, OmittedTargetIsLpt1PrnInTheCurrentDirectory) {
  TempDirectory dir;
  char previous[4096];
  ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
  ASSERT_EQ(::chdir(dir.path().c_str()), 0);
  auto port = open("");
  // The current directory belongs to the whole process, so it is put back before anything is
  // written. This also proves the point of the test: a name looked up only at the first write
  // would land in the wrong directory.
  ASSERT_EQ(::chdir(previous), 0);
  // The file stays where the port was opened, whatever the process does later.
  port->write("X\r\n");
  port->close(std::chrono::milliseconds(0));
  EXPECT_EQ(dir.read("LPT1.PRN"), "X\r\n");
  EXPECT_EQ(port->description(), "LPT1.PRN");
}

TEST(FilePrinter, RefusesTargetsThatCanNeverTakeBytes) {
  TempDirectory dir;
  dir.makeDirectory("sub");
  dir.write("plain", "");
  const std::string kBadTargets[] = {
      dir / "sub",                  // a directory
      dir / "missing/out.prn",      // a path into a directory that is not there
      dir / "plain/out.prn",        // a path through a file
      dir / "newdir/",              // no file name at all
      "|",                          // no command
      "|   ",
  };
  // Each refusal needs a message that fits on one line.
  for (const std::string& target : kBadTargets) {
    std::string error;
    EXPECT_EQ(openPrinterPort(target, error), nullptr) << target;
    EXPECT_FALSE(error.empty()) << target;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
  }
  // A refused target must leave nothing behind, so missing directories are not created on the way.
  EXPECT_FALSE(dir.exists("missing"));
  EXPECT_FALSE(dir.exists("newdir"));
}

TEST(DevicePrinter, DeviceWithoutPrinterStatusIsReadyAndTakesBytes) {
  auto port = open("/dev/null");
  EXPECT_EQ(port->status(), printer_status::kReady);
  port->write("hello\r\n");
  port->jobBoundary();
  EXPECT_EQ(port->bytesSent(), 7u);
  EXPECT_FALSE(port->takeWriteFailure());
  EXPECT_EQ(port->description(), "/dev/null");
}

TEST(DevicePrinter, FailedWriteDropsTheJobAndIsReportedOnce) {
  // /dev/full opens normally but fails each write with "no space left", so the port is ready and
  // the failure comes only with the bytes. "first" fails, "second" is dropped as the rest of the
  // same job, and together they give one report.
  auto port = open("/dev/full");
  EXPECT_EQ(port->status(), printer_status::kReady);
  port->write("first");
  port->write("second");
  EXPECT_TRUE(port->takeWriteFailure());
  EXPECT_FALSE(port->takeWriteFailure());
  port->jobBoundary();
  EXPECT_FALSE(port->takeWriteFailure());
  // The next job tries again (and fails again: the disk is still full).
  port->write("third");
  EXPECT_TRUE(port->takeWriteFailure());
  port->close(std::chrono::milliseconds(0));
  EXPECT_EQ(port->bytesSent(), 0u);
}

TEST(DevicePrinter, DeviceThatCannotBeOpenedIsNotReady) {
  TempDirectory dir;
  // A printer device node whose driver is not there: opening it fails.
  std::string node = dir / "lp9";
  // Making a device node normally takes root rights, so an ordinary user's run skips here.
  if (::mknod(node.c_str(), S_IFCHR | 0600, ::makedev(6, 250)) != 0)
    GTEST_SKIP() << "cannot make a device node here";
  // Tests the premise first: if this open succeeds, a driver is there and the checks below would
  // not hold.
  int probe = ::open(node.c_str(), O_WRONLY | O_NONBLOCK);
  if (probe >= 0) {
    ::close(probe);
    GTEST_SKIP() << "this machine has a printer device 6,250";
  }
  // The port is still handed out, unlike for the refused targets above: a device that fails to
  // open is a printer that is not ready, and the loss is reported on writing.
  auto port = open(node);
  EXPECT_NE(port->status(), printer_status::kReady);
  port->write("lost");
  EXPECT_TRUE(port->takeWriteFailure());
  EXPECT_EQ(port->bytesSent(), 0u);
}

}  // namespace
}  // namespace tvx
