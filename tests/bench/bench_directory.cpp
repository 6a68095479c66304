// Finding and sorting the files of a large directory the way the mailing
// list does: the directory reader's two passes (count, then fill tables
// sized once) and SORTST ignoring case, over 20,000 and 32,767 files, and
// with TVX_BENCH_DIRECTORY set, over that directory as well (see
// compare_listing.sh).
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <benchmark/benchmark.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "kit/files/directory_reader.h"
#include "kit/files/string_sort.h"
#include "platform/dos.h"
#include "platform/posix/posix_services.h"

namespace {

// A directory of files with 8.3 names of mixed case in no particular order.
class LargeDirectory {
 public:
  explicit LargeDirectory(int files) {
    char pattern[] = "/tmp/tvx-bench-dir-XXXXXX";
    path_ = ::mkdtemp(pattern);
    std::mt19937 random(static_cast<unsigned>(files));
    const char letters[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz";
    for (int i = 0; i < files; ++i) {
      std::string name;
      for (int k = 0; k < 3; ++k) name += letters[random() % 52];
      name += std::to_string(i) + ".ML6";
      ::close(::open((path_ + "/" + name).c_str(), O_WRONLY | O_CREAT, 0644));
    }
  }
  ~LargeDirectory() { std::filesystem::remove_all(path_); }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// Changes the directory (a file made and removed), so that the next listing
// is the first one after a change: read afresh, with nothing kept.
void changeDirectory(const std::string& directory) {
  const std::string name = directory + "/.tvx-bench-change";
  ::close(::open(name.c_str(), O_WRONLY | O_CREAT, 0644));
  ::unlink(name.c_str());
}

// With `asTheProgram`, sorted as the mailing list sorts, each row (shown
// name, own name) kept whole; with `changed`, each listing is the first after
// a change of the directory.
void findAndSort(benchmark::State& state, const std::string& directory, bool sort, bool asTheProgram = false,
                 bool changed = false) {
  auto dos = tvx::makePosixDos(directory);
  tvx::DirectoryReader reader(*dos);
  int count = 0;
  int deepest = 0;
  for (auto _ : state) {
    if (changed) {
      state.PauseTiming();
      changeDirectory(directory);
      state.ResumeTiming();
    }
    count = reader.readDirectory("*.*", "A");
    if (sort && asTheProgram) {
      reader.sortNames(0);
    } else if (sort) {
      tvx::SortStatistics statistics;
      tvx::sortTexts(reader.names(), count, 0, &statistics);
      deepest = statistics.deepestRangeStack;
    }
    benchmark::DoNotOptimize(reader.names().data());
    reader.release();
  }
  state.counters["entries"] = count;
  if (sort) state.counters["range_stack"] = deepest;
}

void BM_FindFiles(benchmark::State& state) {
  LargeDirectory directory(static_cast<int>(state.range(0)));
  findAndSort(state, directory.path(), false);
}

void BM_FindAndSortFiles(benchmark::State& state) {
  LargeDirectory directory(static_cast<int>(state.range(0)));
  findAndSort(state, directory.path(), true);
}

// The sort alone, over the names of such a directory, case ignored.
void BM_SortNames(benchmark::State& state) {
  LargeDirectory directory(static_cast<int>(state.range(0)));
  auto dos = tvx::makePosixDos(directory.path());
  tvx::DirectoryReader reader(*dos);
  int count = reader.readDirectory("*.*", "A");
  for (auto _ : state) {
    state.PauseTiming();
    std::vector<std::string> names = reader.names();
    state.ResumeTiming();
    tvx::SORTST(names, count, 0);
    benchmark::DoNotOptimize(names.data());
  }
  state.counters["entries"] = count;
}

BENCHMARK(BM_FindFiles)->Arg(20000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FindAndSortFiles)->Arg(20000)->Arg(32767)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_SortNames)->Arg(20000)->Arg(32767)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  if (const char* given = ::getenv("TVX_BENCH_DIRECTORY"); given != nullptr && *given != '\0') {
    std::string directory = given;
    benchmark::RegisterBenchmark("BM_FindAndSortGivenDirectory", [directory](benchmark::State& state) {
      findAndSort(state, directory, true, true);
    })->Unit(benchmark::kMillisecond);
    // The first listing after the directory changed, sorted with its rows.
    benchmark::RegisterBenchmark("BM_FindAndSortChangedDirectory", [directory](benchmark::State& state) {
      findAndSort(state, directory, true, true, true);
    })->Unit(benchmark::kMillisecond);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
