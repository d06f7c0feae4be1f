// The solver as a person runs it: `solver N` on a built-in level, the whole
// process (set-up, search, the chosen replay's settling and measures, and its
// proof from frame 0), on every core. Wall time per level; levels from the
// quick door-and-jump ones to the slowest of the 90.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/Process.h"

namespace {

// Runs the solver on level `level`; true when it found and proved a replay.
bool Solve(int level, double& seconds) {
  const bench::ProcessRun r = bench::RunQuiet(QF_BENCH_SOLVER, {std::to_string(level), "--quiet", "--no-report"},
                                              {std::string("QF_ASSET_DIR=") + QF_BENCH_ASSETS});
  seconds = r.seconds;
  return r.ok;
}

void BM_SolveBuiltInLevel(benchmark::State& state) {
  const int level = static_cast<int>(state.range(0));
  for (auto _ : state) {
    double seconds = 0;
    if (!Solve(level, seconds)) {
      state.SkipWithError("the solver found no replay");
      return;
    }
    state.SetIterationTime(seconds);
  }
}
// Quick (1, 14), near the middle of the 90 (37, 49, 67) and the slowest
// (7, 30, 46, 89).
BENCHMARK(BM_SolveBuiltInLevel)
    ->Arg(1)
    ->Arg(14)
    ->Arg(37)
    ->Arg(49)
    ->Arg(67)
    ->Arg(7)
    ->Arg(30)
    ->Arg(46)
    ->Arg(89)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
