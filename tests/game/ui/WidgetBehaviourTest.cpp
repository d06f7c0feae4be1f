/*
 * Runs small UI components in a bare scene: a picture that covers its parent, a text copied from
 * another, a shift driven by an animated position, a toast that hides itself and a panel that
 * takes taps only while seen. The tests change an input such as a size, a text or an alpha, run
 * frames of kFrame seconds and then read the widget, because the components do their work as
 * frames run.
 */
#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UIFactory.h"
#include "game/ui/AnimatedOffset.h"
#include "game/ui/CoverParent.h"
#include "game/ui/HideAfter.h"
#include "game/ui/MirrorText.h"
#include "game/ui/TapsWhileVisible.h"
#include "game/ui/Toast.h"
#include "tests/game/support/BareScene.h"

namespace {

constexpr float kFrame = 1.0f / 60.0f;

struct Rig : BareScene {
  // A widget of the given size with point anchors, at the top level.
  eng::RectTransform* Box(const char* name, eng::Vector2 size) {
    eng::RectTransform* r = eng::RectTransform::Of(rt.CreateObject(name));
    // With the anchors at a single point, sizeDelta is the widget's whole size, so tests can set
    // and compare it directly.
    r->Place({0.5f, 0.5f}, {0, 0}, size);
    return r;
  }
};

}  // namespace

TEST(CoverParent, CoversEveryParentShapeKeepingItsAspect) {
  // The expected size is the smallest 16:9 one that leaves no part of the parent bare. For 960x720
  // the height decides: 720 * 16 / 9 = 1280 wide. For 1680x720 the width decides: 1680 * 9 / 16 =
  // 945 high.
  struct Case {
    const char* what;
    eng::Vector2 parent;
    eng::Vector2 expected;
  } const cases[] = {
      {"the picture's own shape", {1280, 720}, {1280, 720}},
      {"4:3, cropped at the sides", {960, 720}, {1280, 720}},
      {"21:9, cropped at top and bottom", {1680, 720}, {1680, 945}},
      {"portrait", {720, 1280}, {1280 * 16.0f / 9.0f, 1280}},
  };
  for (const Case& c : cases) {
    Rig r;
    eng::RectTransform* parent = r.Box("Parent", c.parent);
    eng::RectTransform* pic = eng::UIFactory::CreateRect(parent->gameObject(), "Picture");
    // The picture starts as a small square, so the 16:9 shape checked below can't come from its
    // own size.
    pic->Place({0.5f, 0.5f}, {0, 0}, {10, 10});
    pic->gameObject()->AddComponent<CoverParent>();
    r.rt.Frame(kFrame);
    EXPECT_NEAR(pic->sizeDelta.x, c.expected.x, 0.01f) << c.what;
    EXPECT_NEAR(pic->sizeDelta.y, c.expected.y, 0.01f) << c.what;
  }
}

TEST(CoverParent, FollowsTheParentAndLeavesAnOrphanAlone) {
  Rig r;
  eng::RectTransform* parent = r.Box("Parent", {1280, 720});
  eng::RectTransform* pic = eng::UIFactory::CreateRect(parent->gameObject(), "Picture");
  pic->gameObject()->AddComponent<CoverParent>();
  r.rt.Frame(kFrame);
  parent->sizeDelta = {960, 720};
  r.rt.Frame(kFrame);
  EXPECT_NEAR(pic->sizeDelta.x, 1280, 0.01f) << "a narrower screen crops the sides";

  // This widget is at the top level with no parent to cover, so its size must come through the
  // frame unchanged.
  eng::RectTransform* alone = r.Box("Alone", {33, 44});
  alone->gameObject()->AddComponent<CoverParent>();
  r.rt.Frame(kFrame);
  EXPECT_EQ(alone->sizeDelta.x, 33);
  EXPECT_EQ(alone->sizeDelta.y, 44);
}

TEST(MirrorText, FollowsItsSourceAndSurvivesItsGoing) {
  Rig r;
  eng::GameObject* root = r.rt.CreateObject("Root");
  eng::Text* from = eng::UIFactory::CreateText(root, "From", "Get 3");
  eng::Text* to = eng::UIFactory::CreateText(root, "To", "");
  auto* m = root->AddComponent<MirrorText>();
  m->from = from;
  m->to = to;
  r.rt.Frame(kFrame);
  EXPECT_EQ(to->GetText(), "Get 3");
  // The source changes after a first copy was made, so the text has to be copied again and not
  // just once at the start.
  from->SetText("4:59:59");
  r.rt.Frame(kFrame);
  EXPECT_EQ(to->GetText(), "4:59:59");
  r.rt.Destroy(from->gameObject());
  // Two frames run, so that at least one passes wholly after the source has gone.
  r.rt.Frame(kFrame);
  r.rt.Frame(kFrame);
  EXPECT_EQ(to->GetText(), "4:59:59") << "the last text stays once the source is gone";
}

// A clip's local position becomes a shift of the widget from where it stood
// when it started.
TEST(AnimatedOffset, ShiftsTheWidgetByTheAnimatedPosition) {
  Rig r;
  eng::RectTransform* w = r.Box("Widget", {50, 50});
  w->anchoredPosition = {10, 20};
  w->gameObject()->AddComponent<AnimatedOffset>();
  // The first frame runs before any shift and must leave the widget where it was placed; (10, 20)
  // is the base for all the steps.
  r.rt.Frame(kFrame);
  EXPECT_EQ(w->anchoredPosition.x, 10);
  EXPECT_EQ(w->anchoredPosition.y, 20);
  // Each shift counts from the starting place and they don't add up: after (5, -3) gives (15, 17),
  // (-40, 0) gives (-30, 20) and not (-25, 17). A zero position brings the widget back to (10,
  // 20).
  struct Step {
    eng::Vector3 local;
    eng::Vector2 anchored;
  } const steps[] = {{{5, -3, 0}, {15, 17}}, {{-40, 0, 0}, {-30, 20}}, {{0, 0, 0}, {10, 20}}};
  for (const Step& s : steps) {
    w->transform()->SetLocalPosition(s.local);
    r.rt.Frame(kFrame);
    EXPECT_EQ(w->anchoredPosition.x, s.anchored.x) << s.local.x << "," << s.local.y;
    EXPECT_EQ(w->anchoredPosition.y, s.anchored.y) << s.local.x << "," << s.local.y;
  }
}

// A toast with HideAfter goes after its seconds of game time, counted again
// from each showing.
TEST(HideAfter, HidesTheToastSecondsAfterEachShowing) {
  Rig r;
  eng::GameObject* strip = r.rt.CreateObject("Toast");
  eng::Text* msg = eng::UIFactory::CreateText(strip, "Message", "");
  auto* toast = strip->AddComponent<Toast>();
  toast->message = msg;
  strip->AddComponent<HideAfter>()->seconds = 1.0f;
  strip->SetActive(false);  // built hidden, as every toast is
  toast->Show("Saved");
  // The checks stand a tenth of a second to either side of the limit of 1 second, at 54 / 60 = 0.9
  // and 66 / 60 = 1.1, so they don't hang on the exact frame in which the toast goes.
  r.rt.RunFrames(54, kFrame);  // 0.9 s
  EXPECT_TRUE(strip->ActiveSelf());
  EXPECT_EQ(msg->GetText(), "Saved");
  r.rt.RunFrames(12, kFrame);  // 1.1 s
  EXPECT_FALSE(strip->ActiveSelf());
  // Hiding also empties the message, so no old text is left in the strip.
  EXPECT_EQ(msg->GetText(), "");

  // If the first count went on, its 1.1 seconds would already be past the limit and the toast
  // would go long before the next check.
  toast->Show("Again");
  r.rt.RunFrames(54, kFrame);
  EXPECT_TRUE(strip->ActiveSelf()) << "the time counts again from the new showing";
  r.rt.RunFrames(12, kFrame);
  EXPECT_FALSE(strip->ActiveSelf());
}

// A fading panel takes taps only while it can be seen.
TEST(TapsWhileVisible, BlocksTapsOnlyWhileSeen) {
  Rig r;
  eng::GameObject* panel = r.rt.CreateObject("Panel");
  auto* group = panel->AddComponent<eng::CanvasGroup>();
  panel->AddComponent<TapsWhileVisible>();
  // The rows run in order on one panel, so blocking has to switch both on and off. An alpha of
  // 0.0005 counts as unseen and 0.01 as seen, so the limit lies between them and is not exactly
  // zero.
  struct Case {
    float alpha;
    bool blocks;
  } const cases[] = {{0, false}, {1, true}, {0.0005f, false}, {0.01f, true}, {0.5f, true}, {0, false}};
  for (const Case& c : cases) {
    group->alpha = c.alpha;
    r.rt.Frame(kFrame);
    EXPECT_EQ(group->blocksRaycasts, c.blocks) << "alpha " << c.alpha;
  }
}
