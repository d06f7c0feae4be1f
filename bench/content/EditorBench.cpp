#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/content/BenchScene.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectController.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"

namespace {

// A full editor: 300 objects, bricks, hazards (moving ones with handles),
// the door and the treasure.
std::shared_ptr<LevelData> Busy() {
  auto data = std::make_shared<LevelData>();
  data->background = "Background/Level1/lv1";
  auto add = [&](const char* path, float x, float y, eng::Vector3 target = {}) {
    LevelObjectData o;
    o.path = path;
    o.pos = {x, y, 0};
    o.scale = {1, 1, 1};
    o.target = target;
    data->objects.push_back(o);
  };
  for (int c = 0; c < 14; ++c) add("Bricks/Ground", -4.68f + 0.72f * static_cast<float>(c), -2.52f);
  add("Objects/Door", -3.96f, -1.8f);
  add("Objects/Treasure", 3.96f, -1.8f);
  const char* kinds[] = {"Traps/Spike", "Traps/Saw", "Traps/SpikeBar", "Traps/Patrol", "Traps/SpikeBall", "Bricks/Block"};
  for (int i = 0; data->objects.size() < 300; ++i) {
    float x = -4.68f + 0.72f * static_cast<float>(i % 14);
    float y = -1.08f + 0.36f * static_cast<float>((i / 14) % 10);
    const char* kind = kinds[i % 6];
    bool moving = i % 6 == 3 || i % 6 == 4;
    add(kind, x, y, moving ? eng::Vector3{1.44f, 0, 0} : eng::Vector3{});
  }
  return data;
}

struct EditorBench {
  BenchScene s;
  EditorBench() {
    LevelEditor::tempData = Busy()->ToJsonString();
    Scenes::Load(Scenes::LEVEL_EDITOR);
    s.rt->RunFrames(3);
  }
  LevelEditor& editor() { return *LevelEditor::instance.Get(); }
};

}  // namespace

// One frame of the editor with 300 objects while a finger drags one of them.
static void BM_EditorFrameDragging300(benchmark::State& state) {
  EditorBench b;
  LevelObjectController* spike = nullptr;
  for (LevelObjectController* c : b.editor().Objects())
    if (c->path == "Traps/Spike") spike = c;
  eng::ScriptedInput& in = b.s.session.input();
  const eng::Camera* cam = eng::Camera::Main();
  eng::Vector2 at = cam->WorldToScreenPoint(spike->gameObject()->transform().Position());
  in.TouchDown(in.Frame(), 0, at);
  b.s.rt->RunFrames(2);
  float dx = 1;
  for (auto _ : state) {
    at.x += dx;
    if (at.x > 1000 || at.x < 200) dx = -dx;
    in.TouchMove(in.Frame(), 0, at);
    b.s.rt->Frame(1.0f / 60);
  }
  state.counters["objects"] = static_cast<double>(b.editor().Objects().size());
}
BENCHMARK(BM_EditorFrameDragging300)->Unit(benchmark::kMicrosecond);

// The editor's record of 300 objects and its JSON text.
static void BM_EditorRecordAndJson300(benchmark::State& state) {
  EditorBench b;
  for (auto _ : state) {
    std::string text = b.editor().BuildRecord()->ToJsonString();
    benchmark::DoNotOptimize(text.data());
  }
}
BENCHMARK(BM_EditorRecordAndJson300)->Unit(benchmark::kMicrosecond);

// Rebuilding the editor from a 300-object record, the old objects' removal
// and the new ones' first frame included.
static void BM_EditorRebuild300(benchmark::State& state) {
  EditorBench b;
  auto data = Busy();
  for (auto _ : state) {
    LevelEditor::LoadLevel(data);
    b.s.rt->Frame(1.0f / 60);
  }
}
BENCHMARK(BM_EditorRebuild300)->Unit(benchmark::kMillisecond);
