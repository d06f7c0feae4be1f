/*
 * Puts canvas groups on a small tree of widgets and checks whether a button in it may be used,
 * then destroys the groups and checks that it is usable again. The cases share one tree, so each
 * must leave it without groups before the next begins.
 */
#include <gtest/gtest.h>

#include "engine/ui/CanvasGroup.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace eng;
using uitest::UIFixture;

namespace {

// Panel > Row > Button, and a Side panel beside Panel. Each case puts one
// or two groups somewhere and asks whether the button may be used.
TEST_F(UIFixture, InteractableAtFollowsTheGroupsOnTheWidgetAndItsAncestorsOnly) {
  GameObject *panel = nullptr, *row = nullptr, *button = nullptr, *side = nullptr;
  Build([&](Scene&, GameObject* c) {
    panel = UIFactory::CreateRect(c, "Panel")->gameObject();
    row = UIFactory::CreateRect(panel, "Row")->gameObject();
    button = UIFactory::CreateImage(row, "Button")->gameObject();
    side = UIFactory::CreateRect(c, "Side")->gameObject();
  });
  struct Group {
    // The address of one of the pointers above, followed when the group is added.
    GameObject** on;
    bool interactable;
    bool enabled;
  };
  struct Case {
    const char* what;
    std::vector<Group> groups;
    bool usable;
  };
  const Case cases[] = {
      {"no group", {}, true},
      {"a locking group on the widget", {{&button, false, true}}, false},
      {"a locking group two levels up", {{&panel, false, true}}, false},
      {"a locking group that is disabled", {{&panel, false, false}}, true},
      {"an open group above", {{&row, true, true}}, true},
      {"a locking group beside, not above", {{&side, false, true}}, true},
      {"an open group under a locking one", {{&row, true, true}, {&panel, false, true}}, false},
      {"two groups on one object, one locking", {{&row, true, true}, {&row, false, true}}, false},
  };
  for (const Case& c : cases) {
    std::vector<CanvasGroup*> made;
    for (const Group& g : c.groups) {
      CanvasGroup* group = (*g.on)->AddComponent<CanvasGroup>();
      group->interactable = g.interactable;
      group->SetEnabled(g.enabled);
      made.push_back(group);
    }
    // Asked before a frame has run, so new groups and their settings must count at once.
    EXPECT_EQ(CanvasGroup::InteractableAt(button), c.usable) << c.what;
    // Destroyed, a locking group locks nothing.
    for (CanvasGroup* g : made) rt.Destroy(g);
    // Lets the destruction take effect before the button is asked about again.
    rt.Frame(1.0f / 60.0f);
    EXPECT_TRUE(CanvasGroup::InteractableAt(button)) << c.what << ", destroyed";
  }
  // With no object there is nothing to lock, so the answer is yes.
  EXPECT_TRUE(CanvasGroup::InteractableAt(nullptr));
}

}  // namespace
