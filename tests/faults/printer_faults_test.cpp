// "LPT1:" targets that fail in the middle of a mailing-list print run: a
// device that is full, a named pipe whose reader goes away, a command that
// exits at once. The failure is told in a box the user answers, the
// program carries on to a normal exit, and the entry files are left as they
// were.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <thread>

#include "platform/posix/posix_services.h"
#include "tests/faults/fault_run.h"

namespace tvx::testing {
namespace {

const std::vector<std::vector<std::string>> kPeople = {
    {"Al Adams", "1 Ash Way", "", "Ayr", "KA7"},
    {"Bo Baker", "2 Bank St", "Flat 2", "Bath", "BA1"},
    {"Cy Clark", "3 Cove", "", "Crewe", "CW1"},
    {"Dee Davis", "4 Dale Rd", "", "Derby", "DE1"},
};
const char* const kFiles[] = {"ADAMS.ML6", "BAKER.ML6", "CLARK.ML6", "DAVIS.ML6"};

std::string labelBytes(const std::vector<std::string>& lines) {
  std::string text = "\x1b" "E";
  for (const std::string& line : lines) text += line + "\r\n";
  return text + "\r\n" + "\x1b" "F";
}

struct FailingPrinter : ProgramRun {
  void SetUp() override {
    for (size_t i = 0; i < kPeople.size(); ++i) dir.write(kFiles[i], entryText(kPeople[i]));
  }
  void openPort(const std::string& target) {
    std::string error;
    std::unique_ptr<PrinterPort> port = openPrinterPort(target, error);
    ASSERT_NE(port, nullptr) << error;
    machine.usePort(std::move(port));
  }
  // "F. Print Mail List", ENTER at the notice, then out of the program.
  void printEverything() {
    intoMailingList();
    machine.type('f');
    then([this] { machine.quietPolls(40); });
    machine.type(keys::kEnter);
    then([this] { machine.quietPolls(0); });
    exitProgram();
  }
  void expectCarriedOnAndFilesKept() {
    EXPECT_TRUE(exited);
    for (size_t i = 0; i < kPeople.size(); ++i)
      EXPECT_EQ(dir.read(kFiles[i]), entryText(kPeople[i])) << kFiles[i];
  }
};

TEST_F(FailingPrinter, DeviceThatIsFull) {
  openPort("/dev/full");
  printEverything();
  run();
  expectCarriedOnAndFilesKept();
  // The reset on entering the menu fails first, and is told as no job.
  EXPECT_GE(machine.resetFailureBoxes(), 1);
  EXPECT_GE(machine.failureBoxes(), 1);
  const PortTotals totals = machine.printerPort().totals();
  EXPECT_LE(totals.failedJobs, totals.jobs);  // failed jobs are jobs
}

TEST_F(FailingPrinter, NamedPipeWhoseReaderGoesAway) {
  const std::string fifo = dir / "printer";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  int reader = ::open(fifo.c_str(), O_RDONLY | O_NONBLOCK);
  ASSERT_GE(reader, 0);
  openPort(fifo);
  std::string received;
  // The reader takes what has come and goes away once the first label is in.
  machine.onEveryWait([&] {
    if (reader < 0) return;
    char buffer[4096];
    ssize_t n;
    while ((n = ::read(reader, buffer, sizeof buffer)) > 0) received.append(buffer, static_cast<size_t>(n));
    if (received.find(labelBytes(kPeople[0])) != std::string::npos) {
      ::close(reader);
      reader = -1;
    }
  });
  printEverything();
  run();
  if (reader >= 0) ::close(reader);
  expectCarriedOnAndFilesKept();
  EXPECT_GE(machine.failureBoxes(), 1);
  // What reached the reader is the run's start, whole labels, in order.
  const size_t first = received.find(labelBytes(kPeople[0]));
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(received.find(kPeople[2][0]), std::string::npos);
}

// The command's end is not waited for: its failure is told at the next
// printer action, here the next print.
TEST_F(FailingPrinter, CommandThatExitsAtOnce) {
  openPort("|exit 3");
  intoMailingList();
  machine.type('f');
  then([this] { machine.quietPolls(40); });
  machine.type(keys::kEnter);
  then([this] {
    machine.quietPolls(0);
    PrinterPort& port = machine.printerPort();
    for (int look = 0; look < 500 && port.totals().failedJobs == 0; ++look) {
      std::this_thread::sleep_for(std::chrono::milliseconds(10));
      port.pump(std::chrono::milliseconds(0));  // looks at the command's run
    }
  });
  machine.type({'f', keys::kEscape});
  exitProgram();
  run();
  expectCarriedOnAndFilesKept();
  EXPECT_GE(machine.failureBoxes(), 1);
}

}  // namespace
}  // namespace tvx::testing
