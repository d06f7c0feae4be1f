/*
 * Checks who receives the pointer: which object a point hits, when a button counts a click and
 * when scene objects are told. Scripted fingers and mouse events are queued for frames from Next()
 * on and played by Step, while the hit tests ask the static RaycastUI directly, without input. A
 * hit goes to the higher canvas first and then to the later sibling, after masks, groups and flags
 * have ruled out candidates. The world picker is static state, so the test that sets it also
 * clears it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/Component.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/PointerEvents.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace eng;
using uitest::UIFixture;

namespace {

// Asks the question the play controller asks, from Update, for every touch
// of the frame, and records the answers.
class OverUiProbe : public Component {
 public:
  struct Answer {
    int finger;
    // Kept beside the answer so the test can tell that it was given in the very frame the touch
    // began.
    TouchPhase phase;
    bool over;
  };
  std::vector<Answer> answers;
  std::vector<bool> mouseOver;
  void Update() override {
    EventSystem* es = EventSystem::Current();
    // On failure this returns from Update alone, before es is used; the test itself runs on and is
    // marked failed.
    ASSERT_NE(es, nullptr);
    for (int i = 0; i < Input::TouchCount(); ++i) {
      Touch t = Input::GetTouch(i);
      answers.push_back({t.fingerId, t.phase, es->IsPointerOverGameObject(t.fingerId)});
    }
    mouseOver.push_back(es->IsPointerOverGameObject());
  }
};

TEST_F(UIFixture, PointerOverUiIsAnsweredPerFingerInTheFrameTheTouchBegins) {
  OverUiProbe* probe = nullptr;
  Build([&](Scene& s, GameObject* c) {
    Box(c, "Panel", 0, 0, 200, 200);
    probe = s.CreateObject("Probe")->AddComponent<OverUiProbe>();
  });
  const int f = Next();
  // The ids 3 and 7 differ from the touch indices 0 and 1, so looking up a finger by index would
  // give a wrong answer for the first one.
  input->TouchDown(f, 3, {100, 100});   // over the panel
  input->TouchDown(f, 7, {600, 400});   // over nothing
  input->TouchUp(f + 1, 3);
  input->TouchUp(f + 1, 7);
  Step(2);
  // Two touches in two frames: a touch is still listed in the frame it lifts. The first two
  // answers belong to frame f.
  ASSERT_GE(probe->answers.size(), 4u);
  // Frame f: both touches began, and the answers are already right.
  EXPECT_EQ(probe->answers[0].finger, 3);
  EXPECT_EQ(probe->answers[0].phase, TouchPhase::Began);
  EXPECT_TRUE(probe->answers[0].over);
  EXPECT_EQ(probe->answers[1].finger, 7);
  EXPECT_FALSE(probe->answers[1].over);
  EventSystem* es = EventSystem::Current();
  EXPECT_FALSE(es->IsPointerOverGameObject(42)) << "a finger that is not on the screen is over nothing";
}

TEST_F(UIFixture, HitTestsSkipWhatCannotBeHit) {
  // setup changes a box that would otherwise be hit, and over tells whether a point inside it
  // still hits something. An alpha of 0 is no obstacle to a hit; clearing blocksRaycasts is what
  // lets the point through.
  struct Case {
    const char* what;
    std::function<void(GameObject* canvas, Image* target)> setup;
    bool over;
  };
  const std::vector<Case> cases = {
      {"plain image", [](GameObject*, Image*) {}, true},
      {"raycastTarget off", [](GameObject*, Image* t) { t->raycastTarget = false; }, false},
      {"image disabled", [](GameObject*, Image* t) { t->SetEnabled(false); }, false},
      {"object hidden", [](GameObject*, Image* t) { t->gameObject()->SetActive(false); }, false},
      {"group does not block", [](GameObject*, Image* t) { t->gameObject()->AddComponent<CanvasGroup>()->blocksRaycasts = false; }, false},
      {"invisible group still blocks", [](GameObject*, Image* t) { t->gameObject()->AddComponent<CanvasGroup>()->alpha = 0; }, true},
      {"canvas hidden", [](GameObject* c, Image*) { c->SetActive(false); }, false},
      {"label only", [](GameObject* c, Image* t) {
         // With the box out of the way a hit could only come from the label, so this shows that a
         // created text is no target by default.
         t->raycastTarget = false;
         UIFactory::CreateText(t->gameObject(), "Label", "Hello");
         (void)c;
       }, false},
  };
  for (const Case& k : cases) {
    Image* target = nullptr;
    Build([&](Scene&, GameObject* c) {
      target = Box(c, "Target", 100, 100, 100, 100);
      k.setup(c, target);
    });
    // The centre of the box, which spans 100 to 200. Only whether something is hit counts, not
    // what.
    EXPECT_EQ(EventSystem::RaycastUI({150, 150}) != nullptr, k.over) << k.what;
  }
}

TEST_F(UIFixture, MaskClipsHitsOfItsChildrenAndTopmostWins) {
  Image* inside = nullptr;
  Image* outside = nullptr;
  Image* top = nullptr;
  Build([&](Scene&, GameObject* c) {
    Image* view = Box(c, "View", 0, 0, 200, 200);
    // Limits hits on the children to 0..200, so (275, 75) finds nothing although it lies within
    // Outside.
    view->gameObject()->AddComponent<Mask>();
    inside = Box(view->gameObject(), "Inside", 50, 50, 50, 50);
    outside = Box(view->gameObject(), "Outside", 250, 50, 50, 50);  // scrolled out of view
    top = Box(c, "Top", 60, 60, 10, 10);
  });
  EXPECT_EQ(EventSystem::RaycastUI({75, 75}), inside->gameObject());
  EXPECT_EQ(EventSystem::RaycastUI({275, 75}), nullptr);
  // View, Inside and Top all cover this point. Top comes after View among the canvas' children, so
  // it beats View and what is below it.
  EXPECT_EQ(EventSystem::RaycastUI({65, 65}), top->gameObject());
  // Later siblings draw on top; bringing one forward changes the hit.
  inside->rectTransform()->SetAsFirstSibling();
  // Moves the parent, View, after Top, and its children come forward with it. Reordering Inside
  // alone would not do, as Outside does not cover the point and Top is no sibling of Inside.
  inside->gameObject()->transform().Parent()->gameObject()->GetComponent<RectTransform>()->SetAsLastSibling();
  EXPECT_EQ(EventSystem::RaycastUI({65, 65}), inside->gameObject());
  (void)outside;
}

TEST_F(UIFixture, HigherSortingOrderCanvasIsHitFirst) {
  GameObject* second = nullptr;
  Build([&](Scene& s, GameObject* c) {
    Box(c, "Low", 0, 0, 100, 100);
    second = UIFactory::CreateCanvas(s, "Popup");
    // Both boxes cover the same square, so the order alone decides: 5 puts Popup above the other
    // canvas and -1 below it, whose own order is left as created.
    second->GetComponent<Canvas>()->sortingOrder = 5;
    Box(second, "High", 0, 0, 100, 100);
  });
  EXPECT_EQ(EventSystem::RaycastUI({50, 50})->name, "High");
  second->GetComponent<Canvas>()->sortingOrder = -1;
  EXPECT_EQ(EventSystem::RaycastUI({50, 50})->name, "Low");
}

struct ClickCase {
  const char* what;
  // Queues its events from the given frame on. The multi-step scripts end by f + 3, within the six
  // frames the test plays.
  std::function<void(ScriptedInput&, int frame)> script;
  int clicks;
};

TEST_F(UIFixture, ButtonClicksOnlyOnPressAndReleaseOnItWithoutDragging) {
  const std::vector<ClickCase> cases = {
      {"tap", [](ScriptedInput& in, int f) { in.Tap(f, {150, 130}); }, 1},
      {"mouse click", [](ScriptedInput& in, int f) { in.Click(f, {150, 130}); }, 1},
      {"small wobble", [](ScriptedInput& in, int f) {
         // A move of (4, 3) is 5 pixels long, too short to turn the press into a drag.
         in.TouchDown(f, 0, {150, 130}).TouchMove(f + 1, 0, {154, 133}).TouchUp(f + 2, 0);
       }, 1},
      {"released outside", [](ScriptedInput& in, int f) {
         in.TouchDown(f, 0, {150, 130}).TouchMove(f + 1, 0, {600, 600}).TouchUp(f + 2, 0);
       }, 0},
      {"dragged away and back", [](ScriptedInput& in, int f) {
         // The finger stays on the button, x 100..200, but moves 70 pixels. Once it has become a
         // drag, returning to the start does not make it a click again.
         in.TouchDown(f, 0, {110, 130}).TouchMove(f + 1, 0, {180, 130}).TouchMove(f + 2, 0, {110, 130}).TouchUp(f + 3, 0);
       }, 0},
      {"pressed outside, released on it", [](ScriptedInput& in, int f) {
         // A click needs the press on the button as well; a release there is not enough.
         in.TouchDown(f, 0, {600, 600}).TouchMove(f + 1, 0, {150, 130}).TouchUp(f + 2, 0);
       }, 0},
      {"canceled", [](ScriptedInput& in, int f) { in.TouchDown(f, 0, {150, 130}).TouchCancel(f + 1, 0); }, 0},
      {"two fingers tap", [](ScriptedInput& in, int f) {
         // Presses are kept per finger, so each finger's release makes its own click.
         in.TouchDown(f, 0, {120, 130}).TouchDown(f, 1, {180, 130}).TouchUp(f + 1, 0).TouchUp(f + 2, 1);
       }, 2},
      {"finger lifts elsewhere while another taps", [](ScriptedInput& in, int f) {
         // Finger 1 was pressed outside, so lifting it on the button counts nothing. Finger 0
         // still clicks once, even though both lift in the same frame.
         in.TouchDown(f, 0, {120, 130}).TouchDown(f, 1, {600, 600}).TouchMove(f + 1, 1, {140, 130});
         in.TouchUp(f + 2, 1).TouchUp(f + 2, 0);
       }, 1},
  };
  for (const ClickCase& k : cases) {
    Button* button = nullptr;
    int clicks = 0;
    Build([&](Scene&, GameObject* c) {
      button = UIFactory::CreateButton(c, "Button", "Go");
      RectTransform::Of(button->gameObject())->Place({0, 1}, {100, -100}, {100, 60});  // x 100..200, y 100..160
      button->onClick.AddListener([&] { ++clicks; });
    });
    k.script(*input, Next());
    Step(6);
    EXPECT_EQ(clicks, k.clicks) << k.what;
  }
}

TEST_F(UIFixture, ButtonLooksPressedAndIgnoresClicksWhenNotInteractable) {
  Button* button = nullptr;
  int clicks = 0;
  Build([&](Scene&, GameObject* c) {
    button = UIFactory::CreateButton(c, "Button", "Go");
    RectTransform::Of(button->gameObject())->Place({0, 1}, {100, -100}, {100, 60});
    button->onClick.AddListener([&] { ++clicks; });
  });
  Graphic* g = button->targetGraphic.Get();
  ASSERT_NE(g, nullptr);
  const int f = Next();
  input->TouchDown(f, 0, {150, 130});
  input->TouchUp(f + 1, 0);
  // Plays only the press; the release waits in the next frame, so the pressed look can be checked
  // in between.
  Step();
  EXPECT_TRUE(button->IsPressed());
  EXPECT_EQ(g->TransitionTint(), button->pressedColor);
  Step();
  EXPECT_FALSE(button->IsPressed());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(g->TransitionTint(), button->normalColor);

  button->SetInteractable(false);
  // Read without a Step: the tint follows the flag at once.
  EXPECT_EQ(g->TransitionTint(), button->disabledColor);
  input->Tap(Next(), {150, 130});
  Step(3);
  EXPECT_EQ(clicks, 1);
  button->Press();
  EXPECT_EQ(clicks, 1) << "Press honours the interactable flag";

  // A canvas group that is not interactable disables everything below it.
  button->SetInteractable(true);
  // The button's own flag is on again, so from here the group alone holds the clicks back.
  CanvasGroup* group = canvas->AddComponent<CanvasGroup>();
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  input->Tap(Next(), {150, 130});
  Step(3);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(g->TransitionTint(), button->disabledColor);
  // The button kept its own flag, so switching the group back on is enough for the next tap to
  // count.
  group->interactable = true;
  input->Tap(Next(), {150, 130});
  Step(3);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIFixture, SelectableStarsShowLitWhenInteractable) {
  std::vector<Selectable*> stars;
  Build([&](Scene&, GameObject* c) {
    for (int i = 0; i < 3; ++i) {
      Image* img = Box(c, "Star" + std::to_string(i), 100.0f * static_cast<float>(i), 0, 80, 80);
      // Takes the Image already on the object as its targetGraphic, without being told; the tints
      // are read through it below.
      stars.push_back(img->gameObject()->AddComponent<Selectable>());
    }
  });
  for (int i = 0; i < 3; ++i) stars[static_cast<size_t>(i)]->SetInteractable(i < 2);
  Step();
  EXPECT_EQ(stars[0]->targetGraphic->TransitionTint(), stars[0]->normalColor);
  EXPECT_EQ(stars[1]->targetGraphic->TransitionTint(), stars[1]->normalColor);
  EXPECT_EQ(stars[2]->targetGraphic->TransitionTint(), stars[2]->disabledColor);
}

// Records the world pointer notifications of a scene object.
class WorldTarget : public Component, public IPointerHandler {
 public:
  // The test reads the first and last entries, so the number of drags between them may vary.
  std::vector<std::string> log;
  // Set on press and drag but not on release, so afterwards it holds the last dragged point.
  Vector2 lastWorld;
  void OnPointerDown(PointerEventData& e) override {
    log.push_back("down");
    lastWorld = e.worldPosition;
  }
  void OnDrag(PointerEventData& e) override {
    log.push_back("drag");
    lastWorld = e.worldPosition;
  }
  void OnPointerUp(PointerEventData&) override { log.push_back("up"); }
};

TEST_F(UIFixture, WorldObjectsGetPressDragAndReleaseWhenTheSceneSwitchesItOn) {
  WorldTarget* target = nullptr;
  Build([&](Scene& s, GameObject* c) {
    Box(c, "Hud", 0, 0, 200, 100);
    GameObject* cam = s.CreateObject("Main Camera");
    cam->tag = "MainCamera";
    cam->transform().SetPosition({0, 0, -10});
    // The size is half the height of the view: 7.2 units for 720 pixels.
    cam->AddComponent<Camera>()->SetOrthographicSize(3.6f);  // 100 pixels per unit on 1280 x 720
    target = s.CreateObject("Handle")->AddComponent<WorldTarget>();
  });
  EventSystem* es = EventSystem::Current();
  ASSERT_NE(es, nullptr);
  std::vector<Vector2> picks;
  // Names the object at a world point, here the target wherever x is above 0, and null for
  // nothing. It refers to local variables, so it must be cleared before the test returns.
  PointerEvents::SetWorldPicker([&](Vector2 w) -> GameObject* {
    picks.push_back(w);
    return w.x > 0 ? target->gameObject() : nullptr;
  });
  // Off by default.
  input->Click(Next(), {840, 360});
  Step(3);
  EXPECT_TRUE(target->log.empty());

  es->worldPointerEvents = true;
  int f = Next();
  // The screen centre (640, 360) is world (0, 0) with y up, so the press is at (2, 0) and the drag
  // ends at (3, 1).
  input->MouseDown(f, {840, 360}).MouseMove(f + 1, {940, 260}).MouseUp(f + 2, {940, 260});
  Step(4);
  ASSERT_GE(target->log.size(), 3u);
  EXPECT_EQ(target->log.front(), "down");
  EXPECT_EQ(target->log.back(), "up");
  EXPECT_NEAR(target->lastWorld.x, 3.0f, 1e-3f);
  EXPECT_NEAR(target->lastWorld.y, 1.0f, 1e-3f);
  ASSERT_FALSE(picks.empty());
  // The last point asked about is the press at 2, not the drag's end at 3: once pressed, the
  // object gets the drag without another pick.
  EXPECT_NEAR(picks.back().x, 2.0f, 1e-3f);

  // A press over the interface never reaches the world.
  target->log.clear();
  picks.clear();
  input->Click(Next(), {50, 50});
  Step(3);
  EXPECT_TRUE(target->log.empty());
  // World x would be (50 - 640) / 100 = -5.9 here, where the picker returns null anyway, so the
  // empty list is what shows that it was not asked.
  EXPECT_TRUE(picks.empty());
  PointerEvents::SetWorldPicker(nullptr);
}

}  // namespace
