#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"

namespace {

using eng::PreferenceStore;

class ScratchFolder {
 public:
  ScratchFolder() {
    char pattern[] = "/tmp/qf-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path_ = made ? made : "/tmp";
  }
  ~ScratchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// A store shaped like a played profile: every level's stars and the rest.
void FillProfile(PreferenceStore& store) {
  store.SetInt("Diamonds", 10);
  store.SetInt("Lives", 3);
  store.SetInt("canPlayLevel", 45);
  store.SetString("TargetTime", "2024-03-05T10:15:30");
  for (int level = 1; level <= 90; ++level) store.SetInt("star_at_level_" + std::to_string(level), level % 4);
}

void BM_StoreGetIntFile(benchmark::State& state) {
  ScratchFolder folder;
  auto store = PreferenceStore::Open(folder.Path());
  FillProfile(*store);
  const std::string key = "Diamonds";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 10));
}
BENCHMARK(BM_StoreGetIntFile);

void BM_StoreGetIntMemory(benchmark::State& state) {
  auto store = PreferenceStore::OpenInMemory();
  FillProfile(*store);
  const std::string key = "Diamonds";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 10));
}
BENCHMARK(BM_StoreGetIntMemory);

void BM_StoreGetIntAbsentKey(benchmark::State& state) {
  ScratchFolder folder;
  auto store = PreferenceStore::Open(folder.Path());
  FillProfile(*store);
  const std::string key = "MyGameTime";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetInt(key, 0));
}
BENCHMARK(BM_StoreGetIntAbsentKey);

void BM_StoreGetStringFile(benchmark::State& state) {
  ScratchFolder folder;
  auto store = PreferenceStore::Open(folder.Path());
  FillProfile(*store);
  const std::string key = "TargetTime";
  for (auto _ : state) benchmark::DoNotOptimize(store->GetString(key, ""));
}
BENCHMARK(BM_StoreGetStringFile);

// What game code pays: the facade plus building the per-level key.
void BM_PrefsFacadeGetStars(benchmark::State& state) {
  ScratchFolder folder;
  auto store = PreferenceStore::Open(folder.Path());
  FillProfile(*store);
  eng::Prefs::Install(store.get());
  int level = 0;
  for (auto _ : state) {
    level = level % 90 + 1;
    benchmark::DoNotOptimize(eng::Prefs::GetInt("star_at_level_" + std::to_string(level), 0));
  }
  eng::Prefs::Install(nullptr);
}
BENCHMARK(BM_PrefsFacadeGetStars);

// What the frame pays for one write: the value in memory and the write
// queued for the store's writer thread. The mean hides the rare stall, so the
// per-write median and tail are reported as counters. The writer commits in
// the background meanwhile (writes queued together commit together).
void BM_StoreSetIntFile(benchmark::State& state) {
  ScratchFolder folder;
  auto store = PreferenceStore::Open(folder.Path());
  FillProfile(*store);
  std::vector<double> micros;
  micros.reserve(1 << 20);
  int value = 0;
  for (auto _ : state) {
    const auto start = std::chrono::steady_clock::now();
    store->SetInt("Diamonds", ++value);
    const auto end = std::chrono::steady_clock::now();
    micros.push_back(std::chrono::duration<double, std::micro>(end - start).count());
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p99_us"] = micros[micros.size() * 99 / 100];
    state.counters["max_us"] = micros.back();
  }
}
BENCHMARK(BM_StoreSetIntFile);

// One write committed to the file: the write and a Flush that waits for the
// writer thread's commit (what a write cost the caller when it was
// synchronous, plus the hand-over between threads).
void BM_StoreSetIntFileFlushed(benchmark::State& state) {
  ScratchFolder folder;
  auto store = PreferenceStore::Open(folder.Path());
  FillProfile(*store);
  store->Flush();
  int value = 0;
  for (auto _ : state) {
    store->SetInt("Diamonds", ++value);
    store->Flush();
  }
}
BENCHMARK(BM_StoreSetIntFileFlushed)->Unit(benchmark::kMicrosecond);

void BM_StoreSetIntMemory(benchmark::State& state) {
  auto store = PreferenceStore::OpenInMemory();
  FillProfile(*store);
  int value = 0;
  for (auto _ : state) store->SetInt("Diamonds", ++value);
}
BENCHMARK(BM_StoreSetIntMemory);

void BM_StoreOpenExisting(benchmark::State& state) {
  ScratchFolder folder;
  {
    auto store = PreferenceStore::Open(folder.Path());
    FillProfile(*store);
  }
  for (auto _ : state) benchmark::DoNotOptimize(PreferenceStore::Open(folder.Path()));
}
BENCHMARK(BM_StoreOpenExisting)->Unit(benchmark::kMicrosecond);

// Saving a level file: write, fsync, rename, fsync the folder.
void BM_FilesWriteAllTextLevel(benchmark::State& state) {
  ScratchFolder folder;
  const std::string path = eng::Files::JoinPath(folder.Path(), "level.json");
  const std::string text(static_cast<size_t>(state.range(0)), 'x');
  for (auto _ : state) benchmark::DoNotOptimize(eng::Files::WriteAllText(path, text));
}
BENCHMARK(BM_FilesWriteAllTextLevel)->Arg(4096)->Unit(benchmark::kMicrosecond);

}  // namespace
