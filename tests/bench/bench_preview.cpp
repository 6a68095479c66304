// Speed of the print preview on a 100-label mailing-list job (one-inch
// labels, ten 11-inch pages): interpreting it, the whole way to ten PNG
// files at 180 dpi (at most 0.15 s) and to one PDF (at most 0.05 s).
// Build with -DTVX_BUILD_BENCHMARKS=ON; run build*/tools/preview/bench_preview.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <filesystem>

#include "tests/tools/preview/torvenix_jobs.h"
#include "tools/preview/escp_interpreter.h"
#include "tools/preview/output_files.h"

namespace {

using namespace tvx::preview;

// Builds the printer bytes that the three benchmarks share, so their times can be compared. The
// entry number goes into four of the five address lines, which keeps the labels from being
// identical.
jobs::Bytes mailingListJob() {
  std::vector<std::array<std::string, 5>> entries;
  for (int i = 1; i <= 100; ++i) {
    const std::string n = std::to_string(i);
    entries.push_back({"Ms. Jane Q. Customer No. " + n, "Apartment " + n + ", Third Floor",
                       n + " North Long Avenue West", "Springfield Heights",
                       "Columbus, OH 432" + std::string(2 - std::min<size_t>(2, n.size() % 3), '0') + n});
  }
  // The reset sequence leads the job and the labels are appended after it, so the interpreter
  // meets the reset first.
  jobs::Bytes job = jobs::resetSequence();
  const jobs::Bytes labels = jobs::mailingListLabels(entries);
  job.insert(job.end(), labels.begin(), labels.end());
  return job;
}

// The name must be one that stockByName knows, because its result is dereferenced directly.
const PaperStock& labelStock() { return *stockByName("label-1in"); }

void BM_InterpretMailingList(benchmark::State& state) {
  // Built before the loop, so making the job is not part of the measured time.
  const jobs::Bytes job = mailingListJob();
  for (auto _ : state) {
    Interpretation result = interpretEscp(job, PrinterFamily::NinePin, pageSetupFor(labelStock()));
    // Keeps the compiler from dropping the interpretation because its result is otherwise unused.
    benchmark::DoNotOptimize(result);
  }
}
BENCHMARK(BM_InterpretMailingList)->Unit(benchmark::kMillisecond);

void BM_MailingListToPng180(benchmark::State& state) {
  const jobs::Bytes job = mailingListJob();
  // The process id keeps two runs at the same time from writing into, or removing, each other's
  // directory.
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tvx_bench_preview_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  size_t pages = 0;
  for (auto _ : state) {
    // A new writer is made in each iteration, so setting it up is timed along with interpreting
    // and writing. The path stays the same, so later iterations reuse the same file names.
    const auto writer = pngWriter(labelStock(), 180, (dir / "labels.png").string());
    interpretEscp(job, PrinterFamily::NinePin, pageSetupFor(labelStock()), *writer);
    // The interpreter hands its output to the writer, and finish then reports success and the page
    // count, so it has to come after interpretEscp and inside the timed loop.
    const WriteResult written = writer->finish();
    if (!written.ok) state.SkipWithError(written.error.c_str());
    pages = written.pages;
  }
  // Shows the page count of the last iteration; 100 one-inch labels on 11-inch pages should give
  // ten.
  state.counters["pages"] = static_cast<double>(pages);
  std::filesystem::remove_all(dir);
}
// Real time is used so that waiting for the file system counts, which CPU time would leave out.
BENCHMARK(BM_MailingListToPng180)->Unit(benchmark::kMillisecond)->UseRealTime();

// Takes the same path as the PNG benchmark, but with a writer that gathers the pages into one file
// and takes no resolution.
void BM_MailingListToPdf(benchmark::State& state) {
  const jobs::Bytes job = mailingListJob();
  const auto dir = std::filesystem::temp_directory_path() /
                   ("tvx_bench_preview_pdf_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  size_t pages = 0;
  for (auto _ : state) {
    const auto writer = pdfWriter(labelStock(), (dir / "labels.pdf").string());
    interpretEscp(job, PrinterFamily::NinePin, pageSetupFor(labelStock()), *writer);
    const WriteResult written = writer->finish();
    if (!written.ok) state.SkipWithError(written.error.c_str());
    pages = written.pages;
  }
  state.counters["pages"] = static_cast<double>(pages);
  // Removed after the loop, so the clean-up is not timed.
  std::filesystem::remove_all(dir);
}
BENCHMARK(BM_MailingListToPdf)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
