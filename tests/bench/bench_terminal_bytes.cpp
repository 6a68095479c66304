// The bytes the program writes to a real terminal (a pseudo-terminal of
// 80 x 25, xterm-256color, UTF-8) for the moves a user makes most: one step
// of the main menu's bar, opening a window (the mailing list's save box with
// its field) and removing it again, typing one character into a field, and
// the first screen of every feature of the main menu.
// Each figure is a counter; the time is that of the whole session.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "shell/program.h"
#include "tests/support/pty_session.h"

namespace {

using tvx::testing::PtySession;

constexpr char kDown[] = "\033[B";
constexpr char kEscape[] = "\033";
constexpr char kF10[] = "\033[21~";

double bytesFor(PtySession& session, const std::string& keys) {
  session.type(keys);
  return static_cast<double>(session.takeOutput(200).size());
}

void BM_TerminalBytesPerMove(benchmark::State& state) {
  for (auto _ : state) {
    PtySession session({}, [](tvx::terminal::RealMachine& machine, const PtySession::Report& report) {
      report("started");
      tvx::runProgram(machine);
    });
    if (session.nextReport() != "started") {
      state.SkipWithError("the program did not start on the pseudo-terminal");
      return;
    }
    session.takeOutput();
    session.type("\r");  // past the title screen
    session.takeOutput(200);
    double bar = 0;
    for (int i = 0; i < 4; ++i) bar = std::max(bar, bytesFor(session, kDown));
    bytesFor(session, "e");  // into the mailing list
    const double open = bytesFor(session, "c");  // the save box and its field
    const double remove = bytesFor(session, kEscape);
    bytesFor(session, "a");  // the entry form
    double typed = 0;
    for (const char* key : {"Q", "u", "i", "e"}) typed = std::max(typed, bytesFor(session, key));
    bytesFor(session, kF10);
    session.type("xx");
    session.waitForExit();
    state.counters["bar_step_bytes"] = bar;
    state.counters["open_window_bytes"] = open;
    state.counters["remove_window_bytes"] = remove;
    state.counters["typed_character_bytes"] = typed;
  }
}
BENCHMARK(BM_TerminalBytesPerMove)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

// Each feature's first screen, opened from the main menu by its hot letter,
// each in a program of its own.
struct FeatureOpening {
  const char* counter;
  const char* key;
};
const FeatureOpening kFeatureOpenings[] = {
    {"regular_labels_bytes", "a"},       {"return_address_bytes", "b"}, {"envelopes_bytes", "c"},
    {"custom_border_editor_bytes", "d"}, {"mailing_list_bytes", "e"},   {"directory_printout_bytes", "f"},
};

void BM_TerminalBytesPerFirstScreen(benchmark::State& state) {
  for (auto _ : state) {
    for (const FeatureOpening& feature : kFeatureOpenings) {
      PtySession session({}, [](tvx::terminal::RealMachine& machine, const PtySession::Report& report) {
        report("started");
        tvx::runProgram(machine);
      });
      if (session.nextReport() != "started") {
        state.SkipWithError("the program did not start on the pseudo-terminal");
        return;
      }
      session.takeOutput();
      session.type("\r");  // past the title screen
      session.takeOutput(200);
      state.counters[feature.counter] = bytesFor(session, feature.key);
    }
  }
}
BENCHMARK(BM_TerminalBytesPerFirstScreen)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
