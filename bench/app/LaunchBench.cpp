// Whole-process figures of the game binary: how long a launch takes to draw
// the main menu's first frame, and how much memory the menu and the play
// scene hold after ten seconds in the window.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/support/Process.h"

namespace {

// A throwaway profile folder, so no run touches the real one.
class TempProfile {
 public:
  TempProfile() {
    char pattern[] = "/tmp/qf-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path_ = made ? made : "";
  }
  ~TempProfile() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// Runs the game with these arguments and extra environment entries.
bench::ProcessRun Run(const std::vector<std::string>& args, std::vector<std::string> extraEnv) {
  extraEnv.push_back(std::string("QF_ASSET_DIR=") + QF_BENCH_ASSETS);
  return bench::RunQuiet(QF_BENCH_QUILLFEN, args, extraEnv);
}

// Every iteration one run of the game, its wall time the iteration's; the
// last run's peak memory in `*peakMiB`. False (and the benchmark skipped)
// when a run fails.
bool TimeRuns(benchmark::State& state, const std::vector<std::string>& args, const std::vector<std::string>& env,
              double* peakMiB) {
  for (auto _ : state) {
    bench::ProcessRun r = Run(args, env);
    if (!r.ok) {
      state.SkipWithError("quillfen failed");
      return false;
    }
    state.SetIterationTime(r.seconds);
    *peakMiB = r.peakMiB;
  }
  return true;
}

// Launch to the main menu's first drawn frame, headless: the whole process,
// start to exit, on a returning player's profile.
void BM_LaunchToMainMenuFirstFrame(benchmark::State& state) {
  TempProfile profile;
  const std::vector<std::string> args = {"--headless", "--frames", "1", "--profile", profile.Path()};
  if (!Run(args, {}).ok) {  // the first launch creates the profile
    state.SkipWithError("quillfen did not run");
    return;
  }
  double peak = 0;
  if (!TimeRuns(state, args, {}, &peak)) return;
  state.counters["peak_MiB"] = peak;
}
BENCHMARK(BM_LaunchToMainMenuFirstFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

// Peak resident memory after ten seconds (600 frames at 60 Hz) in the
// window with the software renderer: the main menu (first argument 0) and,
// beside it, the play scene of level 1 (1). With SDL_RENDER_DRIVER=software
// alone, SDL on X11 still loads the GL driver to probe whether to back the
// window with a GL texture; the second argument 1 also sets
// SDL_FRAMEBUFFER_ACCELERATION=0, so no GL driver is loaded and its memory
// does not count. Needs a display: run under
// `xvfb-run -a -s "-screen 0 1280x720x24"`.
void BM_PeakMemoryAfterTenSecondsInTheWindow(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display (run under xvfb-run)");
    return;
  }
  const bool play = state.range(0) == 1;
  const bool noGl = state.range(1) == 1;
  TempProfile profile;
  std::vector<std::string> args = {"--size", "1280x720", "--frames", "600", "--profile", profile.Path()};
  if (play) {
    args.push_back("--play");
    args.push_back("1");
  }
  std::vector<std::string> env = {"SDL_RENDER_DRIVER=software", "SDL_AUDIODRIVER=dummy"};
  if (noGl) env.push_back("SDL_FRAMEBUFFER_ACCELERATION=0");
  double peak = 0;
  if (!TimeRuns(state, args, env, &peak)) return;
  state.counters["peak_MiB"] = peak;
  state.SetLabel(std::string(play ? "play scene, level 1" : "main menu") + (noGl ? ", no GL driver" : ", GL probed"));
}
BENCHMARK(BM_PeakMemoryAfterTenSecondsInTheWindow)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({0, 1})
    ->Args({1, 1})
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
