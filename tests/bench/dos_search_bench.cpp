// How long a directory search takes over a large directory: the mailing
// list's pattern (*.ML6) and the directory printout's (*.*), both read the
// way the directory reader reads them, twice (counting pass and filling pass).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "platform/dos.h"
#include "platform/posix/posix_services.h"

namespace {

class LargeDirectory {
 public:
  explicit LargeDirectory(int files) {
    char pattern[] = "/tmp/tvx-bench-XXXXXX";
    path_ = ::mkdtemp(pattern);
    for (int i = 0; i < files; ++i) {
      // One entry file in four, the rest other files, as a working directory holds.
      std::string name = path_ + "/FILE" + std::to_string(i) + (i % 4 == 0 ? ".ML6" : ".TXT");
      ::close(::open(name.c_str(), O_WRONLY | O_CREAT, 0644));
    }
  }
  ~LargeDirectory() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

int countMatches(tvx::Dos& dos, const std::string& pattern) {
  std::unique_ptr<tvx::DosSearch> search;
  tvx::DosDirectoryEntry entry;
  int count = 0;
  for (int error = dos.findFirst(pattern, 0x3F, search, entry); error == 0;
       error = dos.findNext(*search, entry))
    ++count;
  return count;
}

void readTwice(benchmark::State& state, const char* pattern) {
  LargeDirectory directory(static_cast<int>(state.range(0)));
  auto dos = tvx::makePosixDos(directory.path());
  int found = 0;
  for (auto _ : state) {
    found = countMatches(*dos, pattern);
    found += countMatches(*dos, pattern);
    benchmark::DoNotOptimize(found);
  }
  state.counters["entries_listed"] = found;
}

void BM_EntryFiles(benchmark::State& state) { readTwice(state, "*.ML6"); }
void BM_EveryFile(benchmark::State& state) { readTwice(state, "*.*"); }

BENCHMARK(BM_EntryFiles)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EveryFile)->Arg(1000)->Arg(20000)->Arg(100000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
