// The solver as a person runs it: `solver N` on a built-in level, the whole
// process (set-up, search, the chosen replay's settling and measures, and its
// proof from frame 0), on every core. Wall time per level; levels from the
// quick door-and-jump ones to the slowest of the 90.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

extern char** environ;

namespace {

// Runs the solver on level `level`; true when it found and proved a replay.
bool Solve(int level, double& seconds) {
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  env.push_back(std::string("QF_ASSET_DIR=") + QF_BENCH_ASSETS);
  std::string bin = QF_BENCH_SOLVER;
  std::vector<std::string> args = {bin, std::to_string(level), "--quiet", "--no-report"};
  std::vector<char*> argv, envp;
  for (auto& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  for (auto& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t fa;
  posix_spawn_file_actions_init(&fa);
  posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int rc = posix_spawn(&pid, bin.c_str(), &fa, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&fa);
  if (rc != 0) return false;
  int status = 0;
  if (waitpid(pid, &status, 0) != pid) return false;
  seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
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
// Quick (1, 14), near the middle of the 90 (24, 37, 67) and the slowest
// (7, 26, 46, 89).
BENCHMARK(BM_SolveBuiltInLevel)
    ->Arg(1)
    ->Arg(14)
    ->Arg(24)
    ->Arg(37)
    ->Arg(67)
    ->Arg(7)
    ->Arg(26)
    ->Arg(46)
    ->Arg(89)
    ->Iterations(3)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace
