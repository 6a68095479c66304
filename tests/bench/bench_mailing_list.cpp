// Printing a 10,000-entry mailing list end to end on the test machine:
// "F. Print Mail List" finds and sorts the entry files, reads each one and
// sends its label, and the run ends back at the mailing-list menu. The
// directory is made once (or TVX_BENCH_ENTRY_DIR names one, so that
// scripts/figures.sh can time `cat` over the very same files).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "kit/files/directory_reader.h"
#include "kit/input/input_kit.h"
#include "maillist/mailing_list.h"
#include "platform/key_codes.h"
#include "platform/posix/posix_services.h"
#include "printer/printer_channel.h"
#include "tests/support/test_machine.h"

namespace {

using tvx::testing::TestMachine;

constexpr int kEntries = 10000;

// Between labels the run looks for a key; these looks find none.
class PrintingMachine : public TestMachine {
 public:
  void quietPolls(int polls) { quiet_ = polls; }
  bool keyWaiting() override {
    if (quiet_ > 0) {
      --quiet_;
      printer().jobBoundary();
      return false;
    }
    return TestMachine::keyWaiting();
  }

 private:
  int quiet_ = 0;
};

class EntryDirectory {
 public:
  EntryDirectory() {
    if (const char* given = std::getenv("TVX_BENCH_ENTRY_DIR"); given != nullptr && *given != '\0') {
      path_ = given;
      return;
    }
    char pattern[] = "/tmp/tvx-bench-entries-XXXXXX";
    path_ = ::mkdtemp(pattern);
    owned_ = true;
    for (int i = 0; i < kEntries; ++i) {
      const std::string n = std::to_string(i);
      std::ofstream(path_ + "/P" + n + ".ML6", std::ios::binary)
          << "Person " << n << "\r\n"
          << n << " Long Street\r\nFlat " << i % 40 << "\r\nSpringfield\r\nSP" << i % 97 << " 1AB\r\n";
    }
  }
  ~EntryDirectory() {
    if (owned_) std::filesystem::remove_all(path_);
  }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
  bool owned_ = false;
};

void BM_PrintMailingList(benchmark::State& state) {
  static EntryDirectory directory;
  size_t bytes = 0;
  for (auto _ : state) {
    PrintingMachine machine;
    machine.setDos(tvx::makePosixDos(directory.path()));
    tvx::WindowKit kit(machine);
    tvx::InputKit input(kit);
    tvx::PrinterChannel printer(kit);
    tvx::DirectoryReader reader(machine.dos());
    tvx::MailingListData data;
    kit.INITWIND(0, 0, 8, 0, 0);
    input.SETINPUT(0, 1, "");
    machine.type('f');
    machine.then([&] { machine.quietPolls(kEntries + 1); });
    machine.type(tvx::keys::kEnter);
    machine.type('x');
    tvx::runMailingList(kit, input, printer, reader, data);
    bytes = machine.printer().bytes().size();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["labels"] = kEntries;
  state.counters["printer_bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_PrintMailingList)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

}  // namespace

BENCHMARK_MAIN();
