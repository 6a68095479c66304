// Reading address books costs what their bytes do: quoted-printable soft
// line breaks, folded vCard lines and doubled quotes in a CSV field, each
// at growing counts, with the fitted complexity. 40,000 soft breaks (the
// 200 KB of a crafted card) must read in at most 0.1 s.
#include <benchmark/benchmark.h>

#include <string>

#include "tools/addresses/address_book.h"
#include "tools/addresses/byte_source.h"

namespace {

using namespace tvx::addresses;

void readBook(benchmark::State& state, const std::string& book) {
  for (auto _ : state) {
    TextSource source(book);
    size_t contacts = 0;
    const ReadResult read = readAddressBook(source, "", [&](Contact&) { return ++contacts > 0; });
    if (!read.ok || contacts != 1) state.SkipWithError(("not read: " + read.error).c_str());
    benchmark::DoNotOptimize(contacts);
  }
  state.SetComplexityN(state.range(0));
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * book.size()));
}

void SoftBreaks(benchmark::State& state) {
  std::string book = "BEGIN:VCARD\r\nVERSION:2.1\r\nFN;ENCODING=QUOTED-PRINTABLE:";
  for (int64_t i = 0; i < state.range(0); ++i) book += "Lee=\r\n";
  book += "x\r\nADR:;;1 High St;Leeds;;;\r\nEND:VCARD\r\n";
  readBook(state, book);
}
BENCHMARK(SoftBreaks)
    ->RangeMultiplier(2)
    ->Range(10000, 160000)
    ->Arg(40000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void Folds(benchmark::State& state) {
  std::string book = "BEGIN:VCARD\r\nVERSION:3.0\r\nFN:Ann\r\nNOTE:a";
  for (int64_t i = 0; i < state.range(0); ++i) book += "\r\n b";
  book += "\r\nADR:;;1 High St;Leeds;;;\r\nEND:VCARD\r\n";
  readBook(state, book);
}
BENCHMARK(Folds)
    ->RangeMultiplier(2)
    ->Range(10000, 160000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void DoubledQuotes(benchmark::State& state) {
  std::string book = "Name,Street,City\r\n\"Ann";
  for (int64_t i = 0; i < state.range(0); ++i) book += "\"\"";
  book += "\",1 High St,Leeds\r\n";
  readBook(state, book);
}
BENCHMARK(DoubledQuotes)
    ->RangeMultiplier(2)
    ->Range(10000, 160000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
