// A print job on a real command or CUPS target: the target is handed the job
// when the job is finished; one that fails at once is told with that print,
// one that fails later at the next printer action, each with its own words,
// never lost to the next job.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

#include "platform/key_codes.h"
#include "platform/posix/posix_services.h"
#include "printer/print_job.h"
#include "tests/platform/posix/cups_server.h"
#include "tests/support/test_machine.h"

namespace tvx {
namespace {

class CommandPrinterMachine : public testing::TestMachine {
 public:
  explicit CommandPrinterMachine(const std::string& target) {
    std::string error;
    port_ = openPrinterPort(target, error);
    EXPECT_NE(port_, nullptr) << error;
  }
  PrinterPort& printerPort() override { return *port_; }

 private:
  std::unique_ptr<PrinterPort> port_;
};

bool anyRowHolds(const TextScreen& screen, const std::string& wanted) {
  for (int row = 1; row <= TextScreen::kRows; ++row)
    if (testing::screenRow(screen, row).find(wanted) != std::string::npos) return true;
  return false;
}

TEST(PrintJob, CommandThatFailsAtOnceIsToldWithItsOwnPrint) {
  CommandPrinterMachine machine(
      "|cat >/dev/null; echo 'lp: The printer or class does not exist.' >&2; exit 1");
  WindowKit kit(machine);
  PrinterChannel printer(kit);
  startPrintJob(printer);
  printer.send("label\r");
  // The command has not been run yet: nothing to tell in the middle.
  EXPECT_FALSE(printJobFailed(printer));
  EXPECT_TRUE(finishPrintJob(printer));  // watched until the command failed
  EXPECT_EQ(machine.printerPort().lastFailure().reason, "lp: The printer or class does not exist.");
  EXPECT_FALSE(printJobFailed(printer));  // told once
}

TEST(PrintJob, JobTheQueueAbortsIsToldWithItsOwnPrint) {
  testing::CupsServer cups;
  ASSERT_TRUE(cups.addQueue("jam"));  // its printer fails every job at once
  CommandPrinterMachine machine("cups:jam");
  WindowKit kit(machine);
  PrinterChannel printer(kit);
  ASSERT_TRUE(printer.PRNSTAT(0));
  startPrintJob(printer);
  printer.send("label\r");
  EXPECT_TRUE(finishPrintJob(printer));
  EXPECT_EQ(machine.printerPort().lastFailure().reason, "the label printer jammed");
}

TEST(PrintJob, CommandThatFailsLaterIsToldAtTheNextPrinterActionWithTheJobsTime) {
  CommandPrinterMachine machine(
      "|cat >/dev/null; sleep 1.3; echo 'lp: The printer or class does not exist.' >&2; exit 1");
  WindowKit kit(machine);
  PrinterChannel printer(kit);
  startPrintJob(printer);
  printer.send("label\r");
  EXPECT_FALSE(finishPrintJob(printer));  // the watch ends after a second
  PrinterPort& port = machine.printerPort();
  for (int look = 0; look < 1000 && port.totals().failedJobs == 0; ++look) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    port.pump(std::chrono::milliseconds(0));  // looks at the command's run
  }
  ASSERT_EQ(port.totals().failedJobs, 1u);

  bool boxShown = false;
  machine.then([&] {
    boxShown = anyRowHolds(machine.screen(), "Printer failed - ") &&
               anyRowHolds(machine.screen(), "lp: The printer or class does not exist.") &&
               anyRowHolds(machine.screen(), "It was the job printed at " + printer.lastJobTime() + ".");
  });
  machine.type(keys::kEnter);
  EXPECT_TRUE(printer.PRNSTAT(0));
  EXPECT_EQ(printer.lastJobTime().size(), 5u);  // HH:MM
  EXPECT_TRUE(boxShown);
  // Told once; the next job starts clean.
  startPrintJob(printer);
  EXPECT_FALSE(printJobFailed(printer));
}

TEST(PrintJob, CommandThatTakesTheJobGetsItWhole) {
  const std::filesystem::path out = std::filesystem::temp_directory_path() /
                                    ("tvx-print-job-" + std::to_string(::getpid()));
  {
    CommandPrinterMachine machine("|cat > '" + out.string() + "'");
    WindowKit kit(machine);
    PrinterChannel printer(kit);
    startPrintJob(printer);
    printer.send("one\rtwo\r");
    EXPECT_FALSE(finishPrintJob(printer));
    machine.printerPort().close(std::chrono::seconds(5));
  }
  std::ifstream file(out, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  EXPECT_EQ(contents.str(), "one\r\ntwo\r\n");
  std::filesystem::remove(out);
}

}  // namespace
}  // namespace tvx
