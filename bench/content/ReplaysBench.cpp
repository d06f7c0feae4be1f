#include <benchmark/benchmark.h>

#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/core/Log.h"

namespace {

std::vector<std::pair<int, std::vector<int>>> StoredReplays() {
  std::vector<std::pair<int, std::vector<int>>> out;
  std::ifstream in(QF_BENCH_REPLAYS);
  std::string line;
  while (std::getline(in, line)) {
    auto colon = line.find(':');
    if (line.empty() || line[0] == '#' || colon == std::string::npos) continue;
    std::string taps = line.substr(colon + 1);
    taps.erase(0, taps.find_first_not_of(' '));
    std::vector<int> t;
    if (ParseTapList(taps, t)) out.push_back({std::stoi(line.substr(0, colon)), t});
  }
  return out;
}

}  // namespace

// Every stored replay played on the real play scene, headless, one after
// another, each from its own set-up: the whole proof that the built-in
// levels can be won.
static void BM_PlayEveryStoredReplay(benchmark::State& state) {
  eng::Log::SetEcho(false);
  auto replays = StoredReplays();
  int completed = 0;
  for (auto _ : state) {
    completed = 0;
    for (const auto& [level, taps] : replays) {
      PlayOptions o;
      o.level = level;
      o.taps = taps;
      PlayResult r;
      std::string error;
      if (RunHeadlessPlay(o, r, error) && r.outcome == "completed") ++completed;
    }
  }
  state.counters["replays"] = static_cast<double>(replays.size());
  state.counters["completed"] = completed;
}
BENCHMARK(BM_PlayEveryStoredReplay)->Unit(benchmark::kMillisecond);
