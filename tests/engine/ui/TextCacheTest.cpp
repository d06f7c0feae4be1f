// Labels' text made once and shared: by labels of the same text, by a scene
// built again, and, while a new scene is prepared ahead, by the picture
// workers, whose pixels are those made at once.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/ui/Font.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/UISystem.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using rendertest::Capture;
using rendertest::Frame;

namespace {

constexpr int kW = 320, kH = 200;

// One label to build. The fields at and box are in canvas units, with at measured from the middle
// of the canvas because every label is placed with the anchor {0.5, 0.5}.
struct Label {
  const char* text;
  int size;
  TextAnchor anchor;
  bool bold;
  Color color;
  Vector2 at, box;
};
// Wrapped and not, every alignment across, bold, in colour, and one over
// another with a word wider than its box.
const Label kLabels[] = {
    {"Welcome to the game!", 20, TextAnchor::MiddleCenter, true, {1, 1, 1, 1}, {0, 70}, {300, 40}},
    {"Your hero runs by itself. Get it to the treasure chest!", 14, TextAnchor::UpperLeft, false, {1, 0.8f, 0.2f, 1},
     {-60, 0}, {180, 90}},
    {"Tap\nto play", 16, TextAnchor::LowerRight, false, {0.3f, 0.9f, 1, 1}, {100, 0}, {100, 80}},
    {"Incomprehensibilities", 12, TextAnchor::UpperCenter, false, {1, 1, 1, 1}, {0, -70}, {80, 60}},
};

// A runtime with a headless renderer, the UI system and two scenes to load. The flag chooses
// whether text is prepared ahead or made at once, and nothing else differs between two rigs, so
// their pictures can be compared byte for byte.
struct Rig {
  explicit Rig(bool ahead) {
    Screen::Set(kW, kH, 160.0f);
    render = RenderSystem::Install(
        rt, {.headless = true, .width = kW, .height = kH, .drawEveryFrame = true, .drawUnchanged = true, .prepareAhead = ahead});
    UISystem::Install(rt);
    rt.RegisterScene("Labels", [this](Scene& s) {
      // Each load of the scene refills the list. Without the clear, pointers to the labels of the
      // scene before would stay in it and Rasters would go through them.
      labels.clear();
      GameObject* canvas = UIFactory::CreateCanvas(s, "Canvas", {kW, kH}, 0.5f);
      for (const Label& l : kLabels) {
        Text* t = UIFactory::CreateText(canvas, "Label", l.text, l.size, l.anchor);
        t->SetBold(l.bold);
        t->color = l.color;
        t->rectTransform()->Place({0.5f, 0.5f}, l.at, l.box);
        labels.push_back(t);
      }
    });
    rt.RegisterScene("Empty", [](Scene&) {});
  }
  // The screen size is shared by the whole process, so it is put back for the tests that run
  // afterwards.
  ~Rig() { Screen::Set(1280, 720, 160.0f); }
  // Frames until a picture is shown (the workers are given time); -1 if none is.
  int FramesUntilShown(int most) {
    // Counting starts at 1, so a result of 1 means that nothing had to be waited for. The pause
    // follows only a frame that showed no picture: 500 failed tries give the workers at least a
    // second.
    for (int i = 1; i <= most; ++i) {
      rt.Frame(1.0f / 60);
      if (render->Presented()) return i;
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return -1;
  }
  // Sums over the labels of the scene built last. A label that finds its text already made adds
  // nothing, so 0 means that the whole scene was served from what was kept.
  long Rasters() const {
    long n = 0;
    for (const Text* t : labels) n += t->RasterCount();
    return n;
  }
  Runtime rt;
  RenderSystem* render = nullptr;
  std::vector<Text*> labels;
};

// Counts bytes, not pixels: one changed pixel can add up to 4. Different sizes give -1 rather than
// 0, so a check for equality fails then too.
int Differing(const Frame& a, const Frame& b) {
  if (a.width != b.width || a.height != b.height) return -1;
  int n = 0;
  for (size_t i = 0; i < a.rgba.size(); ++i) n += a.rgba[i] != b.rgba[i];
  return n;
}

// Alpha is left out, so an opaque black background counts as unlit.
int LitPixels(const Frame& f) {
  int n = 0;
  for (size_t i = 0; i < f.rgba.size(); i += 4) n += (f.rgba[i] | f.rgba[i + 1] | f.rgba[i + 2]) != 0;
  return n;
}

bool HaveFont() { return Font::Get(16, false) != nullptr; }

TEST(TextCache, LabelsPreparedAheadAreHeldThenShownAsDrawnAtOnce) {
  if (!HaveFont()) GTEST_SKIP() << "no font";
  Frame reference;
  {
    // This rig ends with its block, before the next one is made. Its destructor changes the shared
    // screen size, which the constructor of the next rig then sets again.
    Rig atOnce(false);
    atOnce.rt.LoadScene("Labels");
    atOnce.rt.Frame(1.0f / 60);
    ASSERT_TRUE(atOnce.render->Presented());
    reference = Capture(*atOnce.render);
  }
  // Two blank pictures would also be equal, so the reference must be shown to hold something
  // first.
  ASSERT_GT(LitPixels(reference), 500) << "the labels draw something";

  Rig ahead(true);
  // The workers kept busy over the first frame, so its text cannot be ready
  // by the time the frame is shown.
  rendertest::BusyWorkers busy(ahead.render->Device());
  ahead.rt.LoadScene("Labels");
  ahead.rt.Frame(1.0f / 60);
  EXPECT_FALSE(ahead.render->Presented()) << "no label's text was made yet";
  EXPECT_GT(ahead.render->Device().Missing(), 0);
  // The workers must be let go before the wait below, which otherwise would use up its tries with
  // no text made.
  busy.Release();
  ASSERT_GT(ahead.FramesUntilShown(500), 0) << "the scene was never shown";
  EXPECT_EQ(ahead.Rasters(), static_cast<long>(std::size(kLabels))) << "each text made once, by a worker";
  EXPECT_EQ(Differing(Capture(*ahead.render), reference), 0) << "bytes that differ from the text made at once";
}

// All steps run on one rig, and each starts from the Labels scene shown by the step before. The
// text must outlast one other scene in between, but not two.
TEST(TextCache, ASceneBuiltAgainMakesNoTextAndOldScenesTextGoes) {
  if (!HaveFont()) GTEST_SKIP() << "no font";
  Rig rig(true);
  rig.rt.LoadScene("Labels");
  ASSERT_GT(rig.FramesUntilShown(500), 0);
  const size_t kept = Text::CachedRasters();
  const Frame first = Capture(*rig.render);

  struct Step {
    const char* what;
    std::vector<const char*> scenes;  // loaded in turn, then "Labels"
    bool madeAgain;
  };
  const std::vector<Step> steps = {
      {"straight again", {}, false},
      {"after one other scene", {"Empty"}, false},
      {"after two other scenes", {"Empty", "Empty"}, true},
  };
  for (const Step& s : steps) {
    for (const char* scene : s.scenes) {
      rig.rt.LoadScene(scene);
      // A frame after each request lets that scene load before the next is asked for, so that two
      // entries count as two scenes.
      rig.rt.Frame(1.0f / 60);
    }
    // Read after the other scenes have run, so the check below counts only textures made by the
    // last load of Labels.
    const long textures = Texture::MadeCount();
    int frames = 0;
    if (s.madeAgain) {
      // The workers kept busy over the first frame, so text that must be made
      // again cannot be ready by the time that frame is shown.
      rendertest::BusyWorkers busy(rig.render->Device());
      rig.rt.LoadScene("Labels");
      rig.rt.Frame(1.0f / 60);
      EXPECT_FALSE(rig.render->Presented()) << s.what << ": held for its text";
      busy.Release();
      // The 1 is the frame already run by hand above. If no picture is ever shown, the sum is 1 -
      // 1 = 0, which the assertion below still catches.
      frames = 1 + rig.FramesUntilShown(500);
    } else {
      rig.rt.LoadScene("Labels");
      frames = rig.FramesUntilShown(500);
    }
    ASSERT_GT(frames, 0) << s.what;
    if (s.madeAgain) {
      EXPECT_EQ(rig.Rasters(), static_cast<long>(std::size(kLabels))) << s.what;
      EXPECT_GT(frames, 1) << s.what << ": held for its text";
    } else {
      EXPECT_EQ(rig.Rasters(), 0) << s.what;
      EXPECT_EQ(frames, 1) << s.what << ": nothing to wait for";
      EXPECT_EQ(Texture::MadeCount(), textures) << s.what;
      EXPECT_EQ(Text::CachedRasters(), kept) << s.what;
    }
    EXPECT_EQ(Differing(Capture(*rig.render), first), 0) << s.what;
  }
}

TEST(TextCache, LabelsShareTextAndAChangeBackFindsTheOldOne) {
  if (!HaveFont()) GTEST_SKIP() << "no font";
  Rig rig(false);
  rig.rt.LoadScene("Labels");
  rig.rt.Frame(1.0f / 60);
  Text* label = rig.labels[0];
  GameObject* canvas = label->gameObject()->transform().Parent()->gameObject();
  // A second label like the first: it makes nothing of its own.
  Text* twin = UIFactory::CreateText(canvas, "Twin", kLabels[0].text, kLabels[0].size, kLabels[0].anchor);
  twin->SetBold(true);
  twin->color = kLabels[0].color;
  // The place differs from the first label's while text, size, anchor, weight, colour and box
  // agree, so sharing must not depend on where a label stands.
  twin->rectTransform()->Place({0.5f, 0.5f}, {0, -40}, kLabels[0].box);
  rig.rt.Frame(1.0f / 60);
  EXPECT_EQ(twin->RasterCount(), 0);

  struct Change {
    const char* what;
    std::function<void()> apply;
    long rasters;  // the label's count after it
  };
  // The counts are running totals, so the order matters. From 1, each new value adds one and each
  // return adds none: 2, 2, 3, 3, 4, 4, 5, 5. Colour is among them, so a label in another colour
  // needs a raster of its own.
  const std::vector<Change> changes = {
      {"colour", [&] { label->color = {1, 0, 0, 1}; }, 2},
      {"colour back", [&] { label->color = kLabels[0].color; }, 2},
      {"text", [&] { label->SetText("Another text"); }, 3},
      {"text back", [&] { label->SetText(kLabels[0].text); }, 3},
      {"alignment", [&] { label->SetAlignment(TextAnchor::MiddleLeft); }, 4},
      {"alignment back", [&] { label->SetAlignment(kLabels[0].anchor); }, 4},
      {"size", [&] { label->SetFontSize(24); }, 5},
      {"size back", [&] { label->SetFontSize(kLabels[0].size); }, 5},
  };
  const long base = label->RasterCount();
  ASSERT_EQ(base, 1);
  for (const Change& c : changes) {
    c.apply();
    rig.rt.Frame(1.0f / 60);
    EXPECT_EQ(label->RasterCount(), c.rasters) << c.what;
  }
}

TEST(TextCache, FacesUsedFromManyThreadsDrawWhatOneThreadDraws) {
  if (!HaveFont()) GTEST_SKIP() << "no font";
  const std::vector<std::string> words = {"Level 1 - 1 completed!", "Tap to play", "Paused", "World 1   01 - 10",
                                          "Can be won: 4 taps"};
  const int sizes[] = {13, 17, 29};
  struct Drawn {
    std::vector<uint8_t> rgba;
    int w = 0, h = 0;
  };
  auto drawAll = [&] {
    std::vector<Drawn> out;
    for (int size : sizes)
      for (bool bold : {false, true})
        for (const std::string& w : words) {
          Drawn d;
          Font::Get(size, bold)->Render(w, d.rgba, d.w, d.h);
          // The place in the list tells which drawing failed: 10 for each size, 5 for bold, then
          // the word. Index 17 is 10 + 5 + 2: size 17, bold, "Paused".
          out.push_back(std::move(d));
        }
    return out;
  };
  const std::vector<Drawn> alone = drawAll();
  std::vector<std::vector<Drawn>> together(4);
  std::vector<std::thread> threads;
  // Each thread writes only its own element, and the outer vector is not resized while they run,
  // so the results need no lock. What the threads share is the fonts.
  for (auto& t : together)
    threads.emplace_back([&t, &drawAll] {
      // Every round overwrites the one before, so only the last is compared; the earlier ones keep
      // the threads drawing side by side for longer.
      for (int round = 0; round < 5; ++round) t = drawAll();
    });
  for (auto& t : threads) t.join();
  for (const auto& t : together) {
    ASSERT_EQ(t.size(), alone.size());
    for (size_t i = 0; i < t.size(); ++i) {
      EXPECT_EQ(t[i].w, alone[i].w) << i;
      EXPECT_EQ(t[i].h, alone[i].h) << i;
      EXPECT_TRUE(t[i].rgba == alone[i].rgba) << i;
    }
  }
}

}  // namespace
