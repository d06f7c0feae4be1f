#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/core/SceneChanges.h"

using namespace eng;

namespace {

constexpr int kWatched = 8;
constexpr int kMask = 1 << kWatched;

class Quiet : public Component {};

struct World {
  Runtime rt;
  GameObject* parent = nullptr;
  GameObject* watched = nullptr;  // on the watched layer, under `parent`
  GameObject* other = nullptr;    // on another layer
  Quiet* part = nullptr;
  World() {
    rt.RegisterScene("s", [this](Scene& s) {
      parent = s.CreateObject("parent");
      watched = s.CreateObject("watched");
      watched->layer = kWatched;
      watched->transform().SetParent(&parent->transform());
      part = watched->AddComponent<Quiet>();
      other = s.CreateObject("other");
      other->layer = 3;
    });
    rt.LoadScene("s");
    rt.Frame(1.0f / 60);
  }
};

}  // namespace

// Everything that can change what a query of a layer sees changes that
// layer's stamp; what happens only on other layers leaves it.
TEST(SceneChanges, StampFollowsWhatAQueryOfTheLayersCouldSee) {
  struct Case {
    const char* what;
    std::function<void(World&)> change;
    bool seen;
  };
  const Case cases[] = {
      {"a watched object moved", [](World& w) { w.watched->transform().SetPosition({1, 0, 0}); }, true},
      {"its parent turned", [](World& w) { w.parent->transform().SetLocalEulerAngles({0, 0, 30}); }, true},
      {"its scale changed", [](World& w) { w.watched->transform().SetLocalScale({2, 1, 1}); }, true},
      {"an object of another layer moved", [](World& w) { w.other->transform().SetPosition({1, 0, 0}); }, false},
      {"the other object's layer became the watched one", [](World& w) { w.other->layer = kWatched; }, true},
      {"a component disabled", [](World& w) { w.part->SetEnabled(false); }, true},
      {"an object hidden", [](World& w) { w.other->SetActive(false); }, true},
      {"a component added", [](World& w) { w.other->AddComponent<Quiet>(); }, true},
      {"an object created", [](World& w) { w.rt.CreateObject("new"); }, false},
      {"a new object with a component", [](World& w) { w.rt.CreateObject("new")->AddComponent<Quiet>(); }, true},
      {"re-parented", [](World& w) { w.other->transform().SetParent(&w.parent->transform()); }, true},
      {"a component destroyed", [](World& w) { w.rt.Destroy(w.part); }, true},
      {"an object destroyed", [](World& w) { w.rt.Destroy(w.other); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    World w;
    const uint64_t before = SceneChanges::Stamp(kMask);
    c.change(w);
    EXPECT_EQ(SceneChanges::Stamp(kMask) != before, c.seen);
  }
}

// Destruction takes effect at the end of the frame: the stamp changes then
// too, not only when it is asked for.
TEST(SceneChanges, DestructionAtTheEndOfTheFrameIsCounted) {
  World w;
  w.rt.Destroy(w.watched);
  const uint64_t queued = SceneChanges::Stamp(kMask);
  w.rt.Frame(1.0f / 60);
  EXPECT_NE(SceneChanges::Stamp(kMask), queued);
}

// The last physics step has seen a stamp only while nothing of its layers
// changed after the step began, whether later in the frame or in a frame with
// no step.
TEST(SceneChanges, TheStepHasSeenWhatChangedBeforeItBegan) {
  World w;
  w.rt.Frame(1.0f / 60);
  EXPECT_TRUE(w.rt.StepHasSeen(SceneChanges::Stamp(kMask))) << "nothing changed since the step";
  w.other->transform().SetPosition({2, 0, 0});
  EXPECT_TRUE(w.rt.StepHasSeen(SceneChanges::Stamp(kMask))) << "another layer";
  w.watched->transform().SetPosition({2, 0, 0});
  EXPECT_FALSE(w.rt.StepHasSeen(SceneChanges::Stamp(kMask))) << "moved after the step";
  w.rt.Frame(0.001f);  // too short for a step
  EXPECT_FALSE(w.rt.StepHasSeen(SceneChanges::Stamp(kMask))) << "no step since";
  w.rt.Frame(1.0f / 60);
  EXPECT_TRUE(w.rt.StepHasSeen(SceneChanges::Stamp(kMask)));

  // A change made during the step's own work (a component's fixed step runs
  // before the physics step; a contact callback after it).
  struct Mover : Component {
    GameObject* target = nullptr;
    void FixedUpdate() override { target->transform().Translate({0.1f, 0, 0}); }
  };
  w.rt.CreateObject("mover")->AddComponent<Mover>()->target = w.watched;
  w.rt.Frame(1.0f / 60);
  EXPECT_TRUE(w.rt.StepHasSeen(SceneChanges::Stamp(kMask))) << "moved before the step";
}
