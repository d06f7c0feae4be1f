#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/flow/Attributes.h"
#include "game/menu/CharacterPreview.h"
#include "game/menu/MapTitle.h"
#include "game/menu/SelectedBadge.h"
#include "tests/game/support/BareScene.h"
#include "tests/game/support/ProfileFixture.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

// One empty scene on a fresh profile.
class MenuWidgets : public ProfileFixture {
 protected:
  BareScene scene;
  eng::Runtime& rt = scene.rt;
};

}  // namespace

// The preview shows the selected character from the list it was given, the
// first for a selection the list does not have, and follows a new choice.
TEST_F(MenuWidgets, CharacterPreviewShowsTheSelectedLook) {
  eng::GameObject* root = rt.CreateObject("Preview");
  eng::Image* picture = eng::UIFactory::CreateImage(root, "Picture", "");
  eng::Text* name = eng::UIFactory::CreateText(root, "Name", "");
  auto* pv = root->AddComponent<CharacterPreview>();
  pv->picture = picture;
  pv->name = name;
  pv->looks = {{0, "Quill", "player/default"}, {2, "Plum", "player/c2"}, {5, "Five", "player/c5"}};

  struct Step {
    int selected;
    const char* sprite;
    const char* name;
  } const steps[] = {
      {0, "player/default/idle", "Quill"},
      {5, "player/c5/idle", "Five"},
      {2, "player/c2/idle", "Plum"},
      {7, "player/default/idle", "Quill"},  // not in the list
  };
  for (const Step& s : steps) {
    Attributes::set_selectedPlayer(s.selected);
    rt.Frame(kFrame);
    EXPECT_EQ(picture->GetSprite(), s.sprite) << "selected " << s.selected;
    EXPECT_EQ(name->GetText(), s.name) << "selected " << s.selected;
  }
}

TEST_F(MenuWidgets, CharacterPreviewWithNoLooksLeavesItsWidgetsAlone) {
  eng::GameObject* root = rt.CreateObject("Preview");
  eng::Text* name = eng::UIFactory::CreateText(root, "Name", "as built");
  auto* pv = root->AddComponent<CharacterPreview>();
  pv->name = name;
  rt.Frame(kFrame);
  EXPECT_EQ(name->GetText(), "as built");
}

// The badge is up exactly while the entry's button is off.
TEST_F(MenuWidgets, SelectedBadgeFollowsTheEntrysButton) {
  eng::GameObject* entry = rt.CreateObject("Entry");
  auto* button = entry->AddComponent<eng::Button>();
  eng::GameObject* badge = rt.CreateObject("Badge");
  auto* sb = entry->AddComponent<SelectedBadge>();
  sb->button = button;
  sb->badge = badge;
  for (bool interactable : {true, false, false, true, false}) {
    button->SetInteractable(interactable);
    rt.Frame(kFrame);
    EXPECT_EQ(badge->ActiveSelf(), !interactable) << "button on: " << interactable;
  }
}

// The map's title for a scroll position: the nearest section, the last
// being the summit.
TEST(MapTitle, CaptionOfTheNearestSection) {
  struct Case {
    float position;
    int sections;
    const char* caption;
  } const cases[] = {
      {0.0f, 4, "World 1"},   {0.16f, 4, "World 1"},  {0.17f, 4, "World 2"},   {0.5f, 4, "World 3"},
      {0.83f, 4, "World 3"},  {0.84f, 4, "The Summit"}, {1.0f, 4, "The Summit"},
      {-0.2f, 4, "World 1"},  // overscrolled below the bottom
      {1.3f, 4, "The Summit"},  // and above the top
      {0.49f, 2, "World 1"}, {0.5f, 2, "The Summit"}, {0.7f, 1, "The Summit"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(MapTitle::Caption(c.position, c.sections), c.caption) << c.position << " of " << c.sections;
}
