#include <gtest/gtest.h>

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/editor/EntryName.h"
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
