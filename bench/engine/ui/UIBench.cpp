#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"

using namespace eng;

namespace {

// 40 widgets: 16 buttons (image + label), 8 labels, 8 images, 4 toggles
// (box, checkmark, label) and a scroll view with 4 rows, over a 1280 x 720
// canvas. Run from the repository root (pictures come from ./assets).
void BuildWidgets(Scene& s, std::vector<Text*>& labels) {
  GameObject* canvas = UIFactory::CreateCanvas(s, "Canvas");
  for (int i = 0; i < 16; ++i) {
    Button* b = UIFactory::CreateButton(canvas, "Button" + std::to_string(i), "Button " + std::to_string(i));
    RectTransform::Of(b->gameObject())->Place({0, 1}, {20.0f + 210.0f * static_cast<float>(i % 6), -20.0f - 70.0f * static_cast<float>(i / 6)}, {200, 60});
    b->onClick.AddListener([] {});
  }
  for (int i = 0; i < 8; ++i) {
    Text* t = UIFactory::CreateText(canvas, "Label" + std::to_string(i), "Label " + std::to_string(i), 22);
    t->rectTransform()->Place({0, 1}, {20.0f + 150.0f * static_cast<float>(i), -260}, {140, 40});
    labels.push_back(t);
  }
  for (int i = 0; i < 8; ++i) {
    Image* img = UIFactory::CreateImage(canvas, "Image" + std::to_string(i), i % 2 ? "objects/gem" : "", Color{0.8f, 0.5f, 0.2f, 1});
    img->rectTransform()->Place({0, 1}, {20.0f + 90.0f * static_cast<float>(i), -320}, {80, 80});
  }
  for (int i = 0; i < 4; ++i) {
    Toggle* t = UIFactory::CreateToggle(canvas, "Toggle" + std::to_string(i), "Option", i % 2 == 0);
    RectTransform::Of(t->gameObject())->Place({0, 1}, {20.0f + 250.0f * static_cast<float>(i), -420}, {240, 44});
  }
  ScrollRect* scroll = UIFactory::CreateScrollView(canvas, "Scroll");
  RectTransform::Of(scroll->gameObject())->Place({1, 0}, {-20, 20}, {300, 200});
  for (int i = 0; i < 4; ++i) {
    Button* row = UIFactory::CreateButton(UIFactory::ContentOf(scroll), "Row" + std::to_string(i), "Row");
    RectTransform::Of(row->gameObject())->sizeDelta = {0, 50};
  }
}

void AddSprites(Scene& s, int count) {
  GameObject* cam = s.CreateObject("Main Camera");
  cam->tag = "MainCamera";
  cam->transform().SetPosition({0, 0, -10});
  cam->AddComponent<Camera>()->SetOrthographicSize(3.6f);
  for (int i = 0; i < count; ++i) {
    GameObject* go = s.CreateObject("Sprite");
    go->transform().SetPosition({-6.0f + 0.6f * static_cast<float>(i % 20), -3.0f + 0.4f * static_cast<float>(i / 20), 0});
    go->AddComponent<SpriteRenderer>("bricks/ground");
  }
}

struct Rig {
  Runtime rt;
  RenderSystem* render = nullptr;
  std::vector<Text*> labels;
  // Still frames are drawn in full unless `still`: these benchmarks measure drawing.
  Rig(int sprites, bool widgets, bool still = false) {
    InputSystem::InstallScripted(rt);
    render = RenderSystem::Install(rt, {.headless = true, .width = 1280, .height = 720, .drawUnchanged = !still});
    UISystem::Install(rt);
    rt.RegisterScene("B", [this, sprites, widgets](Scene& s) {
      if (sprites > 0) AddSprites(s, sprites);
      if (widgets) BuildWidgets(s, labels);
    });
    rt.LoadScene("B");
    rt.RunFrames(3);  // rasterize and cache everything once
  }
};

// A frame with 40 widgets and no world: what the interface costs.
void BM_FortyWidgetsFrame(benchmark::State& state) {
  Rig rig(0, true);
  for (auto _ : state) rig.rt.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_FortyWidgetsFrame)->Unit(benchmark::kMillisecond);

// The same frame without widgets, to subtract the frame's fixed cost.
void BM_EmptyFrame(benchmark::State& state) {
  Rig rig(0, false);
  for (auto _ : state) rig.rt.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_EmptyFrame)->Unit(benchmark::kMillisecond);

// The whole target frame: 300 sprites and 40 widgets at 1280 x 720.
void BM_ThreeHundredSpritesFortyWidgets(benchmark::State& state) {
  Rig rig(300, true);
  for (auto _ : state) rig.rt.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_ThreeHundredSpritesFortyWidgets)->Unit(benchmark::kMillisecond);

// Labels lay out again only when their text changes: one of the 8 labels
// changes every 10th frame; the counters show layouts per frame.
void BM_LabelRelayoutOnlyOnChange(benchmark::State& state) {
  Rig rig(0, true);
  const long before = Text::TotalRelayouts();
  long frames = 0, changes = 0;
  for (auto _ : state) {
    if (frames % 10 == 0) {
      rig.labels[static_cast<size_t>(changes % 8)]->SetText("Score " + std::to_string(frames));
      ++changes;
    }
    rig.rt.Frame(1.0f / 60.0f);
    ++frames;
  }
  const long relayouts = Text::TotalRelayouts() - before;
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["textChanges"] = static_cast<double>(changes);
  state.counters["relayouts"] = static_cast<double>(relayouts);
}
BENCHMARK(BM_LabelRelayoutOnlyOnChange)->Unit(benchmark::kMillisecond);

}  // namespace

namespace {
// The world half of the target frame alone, for comparison.
void BM_ThreeHundredSprites(benchmark::State& state) {
  Rig rig(300, false);
  for (auto _ : state) rig.rt.Frame(1.0f / 60.0f);
}
BENCHMARK(BM_ThreeHundredSprites)->Unit(benchmark::kMillisecond);

// The whole target frame again, held still: recorded, found like the one
// shown, and neither drawn nor presented.
void BM_ThreeHundredSpritesFortyWidgetsStill(benchmark::State& state) {
  Rig rig(300, true, true);
  for (auto _ : state) rig.rt.Frame(1.0f / 60.0f);
  state.counters["presented"] = static_cast<double>(rig.render->FramesPresented());
}
BENCHMARK(BM_ThreeHundredSpritesFortyWidgetsStill)->Unit(benchmark::kMillisecond);
}  // namespace
