#include <benchmark/benchmark.h>

#include <memory>

#include "content/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/Attributes.h"
#include "game/flow/Scenes.h"
#include "game/menu/MapSelector.h"
#include "game/menu/PyramidDoor.h"
#include "game/menu/ScrollController.h"
#include "game/menu/SmallChest.h"

namespace {

// The map drawn at 1280 x 720 on the software renderer, offscreen, for a
// player who has been everywhere (every door open, stars on every level).
std::unique_ptr<PlaySession> MapSession() {
  eng::Log::SetEcho(false);
  PlaySession::Options o;
  o.pictures = true;
  auto s = std::make_unique<PlaySession>(o);
  for (int level = 1; level <= 90; ++level) Attributes::SetStars(level, level % 3 + 1);
  Attributes::set_highest_level(91);
  return s;
}

bool Built(eng::Runtime& rt) {
  return rt.FindObjectsOfType<PyramidDoor>().size() == 17 && rt.FindObjectsOfType<SmallChest>().size() == 90;
}

}  // namespace

// Loading the map scene (every door, marker and label built, started and
// drawn once): from the request to the end of its first frame. Warm: the
// pictures of an earlier visit are still rasterized, as on every visit but
// the first.
static void BM_MapLoadToFirstFrame_Warm(benchmark::State& state) {
  auto s = MapSession();
  eng::Runtime& rt = s->runtime();
  Scenes::Load(Scenes::MAP_SCENE);
  rt.Frame(1.0f / 60);
  if (!Built(rt)) state.SkipWithError("the map was not built as meant");
  for (auto _ : state) {
    Scenes::Load(Scenes::MAP_SCENE);
    rt.Frame(1.0f / 60);
  }
}
BENCHMARK(BM_MapLoadToFirstFrame_Warm)->Unit(benchmark::kMillisecond);

// The same on a new renderer: every picture of the first screen is
// rasterized (the first visit of a run).
static void BM_MapLoadToFirstFrame_Cold(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    auto s = MapSession();
    state.ResumeTiming();
    Scenes::Load(Scenes::MAP_SCENE);
    s->runtime().Frame(1.0f / 60);
    state.PauseTiming();
    state.counters["rasterized"] = static_cast<double>(s->render()->Device().GetStats().rasterized);
    if (!Built(s->runtime())) state.SkipWithError("the map was not built as meant");
    s.reset();
    state.ResumeTiming();
  }
}
BENCHMARK(BM_MapLoadToFirstFrame_Cold)->Unit(benchmark::kMillisecond)->Iterations(10);

// One frame of the map while it scrolls from the bottom section to the top
// at the unlock speed (two sections are on screen most of the time), once
// the pictures of the whole climb are rasterized.
static void BM_MapFrameWhileScrolling(benchmark::State& state) {
  auto s = MapSession();
  eng::Runtime& rt = s->runtime();
  Scenes::Load(Scenes::MAP_SCENE);
  rt.Frame(1.0f / 60);
  ScrollController* scroll = MapSelector::instance->scrollController.Get();
  auto restart = [&] {
    scroll->SetPosition(0);
    scroll->ScrollTo(nullptr);
  };
  restart();
  while (scroll->isScrolling) rt.Frame(1.0f / 60);  // one whole climb: every picture rasterized
  restart();
  eng::RenderDevice& device = s->render()->Device();
  const long before = device.GetStats().rasterized;
  for (auto _ : state) {
    if (!scroll->isScrolling) restart();
    rt.Frame(1.0f / 60);
  }
  // Rasterizations during the timed frames: none once warm.
  state.counters["rasterized"] = static_cast<double>(device.GetStats().rasterized - before);
}
BENCHMARK(BM_MapFrameWhileScrolling)->Unit(benchmark::kMillisecond);
