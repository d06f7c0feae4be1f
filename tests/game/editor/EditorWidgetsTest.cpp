#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/editor/EditHistory.h"
#include "game/editor/EntryName.h"
#include "game/editor/HistoryButtons.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectEntry.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// A bare runtime with one empty scene loaded.
struct Rig {
  eng::Runtime rt;
  Rig() {
    rt.RegisterScene("S", nullptr);
    rt.LoadScene("S");
    rt.ApplyPendingLoad();
  }
};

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
    eng::Text* label = eng::UIFactory::CreateText(row, "Name", "unset");
    row->AddComponent<EntryName>()->label = label;
    r.rt.Frame(kFrame);
    EXPECT_EQ(label->GetText(), c.shown) << c.path;
  }
}

// Undo and redo are pressable exactly while the history has a step that way.
TEST(HistoryButtons, FollowTheHistory) {
  Rig r;
  EditHistory& h = LevelEditor::History();
  eng::GameObject* bar = r.rt.CreateObject("Bar");
  auto* undo = r.rt.CreateObject("Undo")->AddComponent<eng::Button>();
  auto* redo = r.rt.CreateObject("Redo")->AddComponent<eng::Button>();
  auto* hb = bar->AddComponent<HistoryButtons>();
  hb->undo = undo;
  hb->redo = redo;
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
