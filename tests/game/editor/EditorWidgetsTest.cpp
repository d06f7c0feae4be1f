/*
 * Runs three small editor components in a bare scene: the name label of a palette row, the undo
 * and redo buttons, and the bar drawn between a hazard and its handle. Each reads its state from
 * elsewhere and is brought up to date by a frame, so the tests change the source, run one frame
 * and then look at the result.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/editor/EditHistory.h"
#include "game/editor/EntryName.h"
#include "game/editor/HistoryButtons.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectEntry.h"
#include "game/editor/TargetController.h"
#include "game/editor/TargetLine.h"
#include "tests/game/support/BareScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

using Rig = BareScene;

}  // namespace

// A palette row names its object by the last part of the template path.
TEST(EntryName, ShowsTheLastPartOfTheTemplatePath) {
  struct Case {
    const char* path;
    const char* shown;
  } const cases[] = {
      {"Traps/Saw", "Saw"}, {"Bricks/GroundInner", "GroundInner"}, {"Door", "Door"}, {"A/B/C", "C"}, {"", ""}};
  for (const Case& c : cases) {
    Rig r;
    eng::GameObject* row = r.rt.CreateObject("Row");
    row->AddComponent<LevelObjectEntry>()->prefab.path = c.path;
    // The label starts with a text that no case expects, so a component that never wrote to it
    // would fail.
    eng::Text* label = eng::UIFactory::CreateText(row, "Name", "unset");
    row->AddComponent<EntryName>()->label = label;
    r.rt.Frame(kFrame);
    EXPECT_EQ(label->GetText(), c.shown) << c.path;
  }
}

// Undo and redo are pressable exactly while the history has a step that way.
TEST(HistoryButtons, FollowTheHistory) {
  Rig r;
  // The history is shared by the whole editor, not owned by this scene. The test resets it before
  // use and clears it at the end, so that no steps leak into other tests.
  EditHistory& h = LevelEditor::History();
  eng::GameObject* bar = r.rt.CreateObject("Bar");
  auto* undo = r.rt.CreateObject("Undo")->AddComponent<eng::Button>();
  auto* redo = r.rt.CreateObject("Redo")->AddComponent<eng::Button>();
  auto* hb = bar->AddComponent<HistoryButtons>();
  hb->undo = undo;
  hb->redo = redo;
  // Levels with different numbers of objects differ from each other, so each commit counts as a
  // real step.
  auto level = [](int objects) {
    LevelData d;
    d.objects.resize(static_cast<size_t>(objects));
    return d;
  };
  h.Reset(level(0));
  r.rt.Frame(kFrame);
  EXPECT_FALSE(undo->Interactable());
  EXPECT_FALSE(redo->Interactable());
  h.Commit(level(1));
  h.Commit(level(2));
  r.rt.Frame(kFrame);
  EXPECT_TRUE(undo->Interactable());
  EXPECT_FALSE(redo->Interactable());
  // From the newest of three states, one undo leaves a step in both directions, and the second
  // reaches the oldest state, where only redo remains.
  h.Undo();
  r.rt.Frame(kFrame);
  EXPECT_TRUE(undo->Interactable());
  EXPECT_TRUE(redo->Interactable());
  h.Undo();
  r.rt.Frame(kFrame);
  EXPECT_FALSE(undo->Interactable());
  EXPECT_TRUE(redo->Interactable());
  h.Clear();
}

// The path bar runs from the hazard to its handle, follows the handle, is
// hidden with it and goes with it.
TEST(TargetLine, BarFromTheHazardToItsHandle) {
  Rig r;
  eng::GameObject* hazard = r.rt.CreateObject("Hazard");
  hazard->transform().SetPosition({1, 1, 0});
  eng::GameObject* handle = r.rt.CreateObject("Handle");
  handle->transform().SetPosition({4, 5, 0});
  // The line takes its far end from the controller's origin, so this must be set before the first
  // frame.
  handle->AddComponent<TargetController>()->originTransform = &hazard->transform();
  auto* line = handle->AddComponent<TargetLine>();
  line->sortingOrder = 19;
  line->thickness = 0.1f;
  r.rt.Frame(kFrame);
  eng::GameObject* bar = r.rt.Find("TargetLine");
  ASSERT_NE(bar, nullptr);
  auto* sr = bar->GetComponent<eng::SpriteRenderer>();
  ASSERT_NE(sr, nullptr);
  EXPECT_EQ(sr->SortingOrder(), 19);
  struct Step {
    eng::Vector3 handleAt;
    eng::Vector3 middle;
    float length, degrees;
  } const steps[] = {
      {{4, 5, 0}, {2.5f, 3, 0}, 5, 53.1301f},
      {{1, -2, 0}, {1, -0.5f, 0}, 3, -90},
      {{-1, 1, 0}, {0, 1, 0}, 2, 180},
  };
  for (const Step& s : steps) {
    handle->transform().SetPosition(s.handleAt);
    r.rt.Frame(kFrame);
    const eng::Vector3 at = bar->transform().Position();
    EXPECT_NEAR(at.x, s.middle.x, 1e-4f) << s.handleAt.x << "," << s.handleAt.y;
    EXPECT_NEAR(at.y, s.middle.y, 1e-4f) << s.handleAt.x << "," << s.handleAt.y;
    EXPECT_NEAR(sr->Size().x, s.length, 1e-4f);
    EXPECT_NEAR(sr->Size().y, 0.1f, 1e-6f);
    const float turn = bar->transform().EulerAngles().z;
    // Angles are compared modulo a full turn, so 270 passes for -90: their difference of 360 has
    // remainder 0.
    EXPECT_NEAR(std::remainder(turn - s.degrees, 360.0f), 0, 1e-2f) << turn;
  }
  handle->SetActive(false);
  // No frame runs before this check, so the bar must be hidden together with the handle and not at
  // the next update. Showing it again is allowed one frame.
  EXPECT_FALSE(bar->ActiveSelf());
  handle->SetActive(true);
  r.rt.Frame(kFrame);
  EXPECT_TRUE(bar->ActiveSelf());
  r.rt.Destroy(handle);
  r.rt.Frame(kFrame);
  // The bar is found by name as an object of its own, so destroying the handle has to remove it as
  // well, or it would stay behind in the scene.
  EXPECT_EQ(r.rt.Find("TargetLine"), nullptr);
}
