// A print job on a real command target: the command is handed the job when
// the job is finished, and a command that fails is told then, not lost to
// the next job.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "printer/print_job.h"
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

TEST(PrintJob, CommandThatFailsIsToldWhenTheJobIsFinished) {
  CommandPrinterMachine machine("|exit 3");
  WindowKit kit(machine);
  PrinterChannel printer(kit);
  startPrintJob(printer);
  printer.send("label\r");
  // The command has not been run yet: nothing to tell in the middle.
  EXPECT_FALSE(printJobFailed(printer));
  EXPECT_TRUE(finishPrintJob(printer));
  // Told once; the next job starts clean.
  startPrintJob(printer);
  EXPECT_FALSE(printJobFailed(printer));
}

TEST(PrintJob, CommandThatTakesTheJobGetsItWhole) {
  const std::filesystem::path out =
      std::filesystem::temp_directory_path() / ("tvx-print-job-" + std::to_string(::getpid()));
  {
    CommandPrinterMachine machine("|cat > '" + out.string() + "'");
    WindowKit kit(machine);
    PrinterChannel printer(kit);
    startPrintJob(printer);
    printer.send("one\rtwo\r");
    EXPECT_FALSE(finishPrintJob(printer));
  }
  std::ifstream file(out, std::ios::binary);
  std::stringstream contents;
  contents << file.rdbuf();
  EXPECT_EQ(contents.str(), "one\r\ntwo\r\n");
  std::filesystem::remove(out);
}

}  // namespace
}  // namespace tvx
