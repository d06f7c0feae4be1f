#include <benchmark/benchmark.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "bench/content/EditorOnLevel.h"
#include "content/scenes/LevelEditScene.h"
#include "engine/platform/Files.h"
#include "game/editor/SavePanel.h"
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
    bench::Add(*data, path, {x, y, 0}, target);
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

struct EditorBench : bench::EditorOnLevel {
  EditorBench() : EditorOnLevel(*Busy()) {}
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

namespace {

// A data folder of its own, removed afterwards.
struct BenchFolder {
  std::string path;
  BenchFolder() {
    char pattern[] = "/tmp/qf-bench-XXXXXX";
    const char* made = ::mkdtemp(pattern);
    path = made ? made : "/tmp";
    eng::Files::SetPersistentDataPath(path);
  }
  ~BenchFolder() {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
  }
};

}  // namespace

// Listing a folder of 1,000 level files into the panel's rows.
static void BM_FilesPanelList1000(benchmark::State& state) {
  BenchFolder folder;
  EditorBench b;
  std::string text = Busy()->ToJsonString() + "\n";
  for (int i = 0; i < 1000; ++i)
    eng::Files::WriteAllText(b.editor().GetPath("level" + std::to_string(i) + ".json"), text);
  eng::GameObject* go = eng::Runtime::Current().Find(editor_ui::kFilesPanel);
  SavePanel* panel = go->GetComponent<SavePanel>();
  for (auto _ : state) {
    state.PauseTiming();
    panel->fileList.clear();
    for (eng::Transform* t : panel->container->transform().Children()) eng::Runtime::Current().Destroy(t->gameObject());
    b.s.rt->Frame(1.0f / 60);
    state.ResumeTiming();
    panel->LoadFileList();
  }
  state.counters["rows"] = static_cast<double>(panel->fileList.size());
}
BENCHMARK(BM_FilesPanelList1000)->Unit(benchmark::kMillisecond);

// A durable save (written beside, flushed and renamed) of a 300-object level.
static void BM_DurableSave300(benchmark::State& state) {
  BenchFolder folder;
  EditorBench b;
  for (auto _ : state) benchmark::DoNotOptimize(b.editor().Save("bench"));
}
BENCHMARK(BM_DurableSave300)->Unit(benchmark::kMillisecond);

// Checking and importing a pasted 300-object text, its first frame included.
static void BM_CheckAndImport300(benchmark::State& state) {
  EditorBench b;
  std::string text = Busy()->ToJsonString();
  for (auto _ : state) {
    auto data = LevelData::Create(text);
    std::vector<std::string> problems;
    if (LevelEditor::CheckRecord(*data, &problems) == 0) LevelEditor::LoadLevel(data);
    b.s.rt->Frame(1.0f / 60);
  }
}
BENCHMARK(BM_CheckAndImport300)->Unit(benchmark::kMillisecond);
