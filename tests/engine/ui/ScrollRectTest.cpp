/*
 * Moves a vertical scroll view by code, drags and taps, and checks where the content's top edge
 * ends up, what is notified and which rows are clicked. Make has to run first, as the helpers use
 * the scroll it sets. Drag queues a whole gesture and plays it, so results are read after the
 * finger has lifted, while listeners fill events, clicked and valueChanges on the way. Within its
 * limits ContentTop runs from 0 at the top to -700 at the bottom.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/UIFactory.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace eng;
using uitest::UIFixture;

namespace {

// A vertical scroll view: viewport 300 x 300 at the canvas' top-left corner
// (screen x 0..300, y 0..300), content of ten 100-tall rows (1000 tall), so
// 700 of it is hidden.
class ScrollFixture : public UIFixture {
 protected:
  void Make(ScrollRect::MovementType type, bool inertia = false) {
    Build([&](Scene&, GameObject* c) {
      GameObject* view = UIFactory::CreateRect(c, "View")->gameObject();
      RectTransform::Of(view)->Place({0, 1}, {0, 0}, {300, 300});
      view->AddComponent<Image>("", Color{0.9f, 0.9f, 0.9f, 1});
      RectTransform* content = UIFactory::CreateRect(view, "Content");
      content->anchorMin = {0, 1};
      content->anchorMax = {1, 1};
      // Hung from its top edge, the content shows its first row at position 0 and scrolls down as
      // it rises. The stretched anchors make it as wide as the view.
      content->pivot = {0.5f, 1};
      content->sizeDelta = {0, 1000};
      content->anchoredPosition = {0, 0};
      for (int i = 0; i < 10; ++i) {
        Button* b = UIFactory::CreateButton(content->gameObject(), "Row" + std::to_string(i), "Row");
        RectTransform::Of(b->gameObject())->Place({0, 1}, {0, -100.0f * static_cast<float>(i)}, {300, 100});
        // i is copied, since the click comes long after the loop has ended.
        b->onClick.AddListener([this, i] { clicked.push_back(i); });
      }
      scroll = view->AddComponent<ScrollRect>();
      scroll->content = content;
      scroll->horizontal = false;
      scroll->movementType = type;
      scroll->inertia = inertia;
      scroll->onBeginDrag.AddListener([this] { events.push_back("begin"); });
      // Reads the position during the notification, so the test sees what a listener would see at
      // that moment.
      scroll->onEndDrag.AddListener([this] { events.push_back("end:" + std::to_string(scroll->VerticalNormalizedPosition())); });
      scroll->onValueChanged.AddListener([this](Vector2) { ++valueChanges; });
    });
  }
  // A finger drag from (150, y0) to (150, y1) in `steps` frames, then lift.
  void Drag(float y0, float y1, int steps = 5) {
    int f = Next();
    input->TouchDown(f, 0, {150, y0});
    for (int i = 1; i <= steps; ++i)
      input->TouchMove(f + i, 0, {150, y0 + (y1 - y0) * static_cast<float>(i) / static_cast<float>(steps)});
    input->TouchUp(f + steps + 1, 0);
    // One press, the moves and one lift make steps + 2 frames.
    Step(steps + 2);
  }
  float ContentTop() const { return scroll->content->ScreenRect().y; }

  ScrollRect* scroll = nullptr;
  std::vector<int> clicked;
  std::vector<std::string> events;
  int valueChanges = 0;
};

TEST_F(ScrollFixture, NormalizedPositionIsOneAtTheTopAndZeroAtTheBottom) {
  Make(ScrollRect::MovementType::Clamped);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1.0f, 1e-4f);
  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(ContentTop(), -700.0f, 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
  // Half of the hidden 700 is above the view, so the top edge is at -350; at 1.5 it is 350 below
  // the view's top instead.
  scroll->SetVerticalNormalizedPosition(0.5f);
  EXPECT_NEAR(ContentTop(), -350.0f, 0.01f);
  EXPECT_NEAR(scroll->NormalizedPosition().y, 0.5f, 1e-4f);
  Step();
  EXPECT_GE(valueChanges, 1) << "code that moves the view notifies too";
  // Setting is not clamped (the caller may show a spot past the end).
  scroll->SetVerticalNormalizedPosition(1.5f);
  EXPECT_NEAR(ContentTop(), 350.0f, 0.01f);
}

TEST_F(ScrollFixture, ClampedDragStopsAtTheEdgesAndNotifiesBeginAndEnd) {
  Make(ScrollRect::MovementType::Clamped);
  Drag(250, 50);  // content up by 200
  EXPECT_NEAR(ContentTop(), -200.0f, 0.01f);
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0], "begin");
  EXPECT_EQ(events[1].substr(0, 4), "end:");
  // Skips the four characters of "end:". With 200 of 700 scrolled the position is about 0.714.
  EXPECT_NEAR(std::stof(events[1].substr(4)), 1.0f - 200.0f / 700.0f, 1e-3f) << "end-drag sees the final position";
  EXPECT_TRUE(clicked.empty()) << "a drag over a row never clicks it";
  Drag(50, 290);  // down by 240: past the top, clamped
  EXPECT_NEAR(ContentTop(), 0.0f, 0.01f);
  // Five drags of 280 ask for 1400, twice the hidden height, so the lower edge is surely reached.
  for (int i = 0; i < 5; ++i) Drag(290, 10);
  EXPECT_NEAR(ContentTop(), -700.0f, 0.01f);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.0f, 1e-4f);
}

TEST_F(ScrollFixture, ElasticOverscrollSpringsBack) {
  Make(ScrollRect::MovementType::Elastic);
  int f = Next();
  input->TouchDown(f, 0, {150, 50});
  for (int i = 1; i <= 4; ++i) input->TouchMove(f + i, 0, {150, 50.0f + 50.0f * static_cast<float>(i)});
  // Plays the press and four moves of 50. The finger is still down, so the content is read while
  // stretched.
  Step(5);
  const float stretched = ContentTop();
  EXPECT_GT(stretched, 0.0f) << "elastic content goes past its edge while dragged";
  EXPECT_LT(stretched, 200.0f) << "but less than the finger moved";
  input->TouchUp(Next(), 0);
  Step(60);
  EXPECT_NEAR(ContentTop(), 0.0f, 0.5f);
}

TEST_F(ScrollFixture, InertiaKeepsMovingAfterReleaseThenStops) {
  Make(ScrollRect::MovementType::Clamped, true);
  Drag(280, 180, 4);  // 25 px per frame
  const float atRelease = ContentTop();
  Step(10);
  const float later = ContentTop();
  EXPECT_LT(later, atRelease - 10.0f) << "keeps going up";
  Step(600);
  const float settled = ContentTop();
  Step(10);
  EXPECT_NEAR(ContentTop(), settled, 0.001f) << "stops";
  EXPECT_NEAR(scroll->Velocity().y, 0.0f, 1e-4f);
  // A press stops a moving view at once.
  scroll->SetVerticalNormalizedPosition(1);
  // Starts from the top again, so there is room to move and the lower edge is not what stops the
  // view.
  Drag(280, 180, 4);
  input->TouchDown(Next(), 0, {150, 150});
  Step();
  // Checked while the finger is still down: the press alone clears the velocity, to exactly 0.
  EXPECT_EQ(scroll->Velocity().y, 0.0f);
  input->TouchUp(Next(), 0);
  Step();
}

TEST_F(ScrollFixture, TapOnARowClicksIt) {
  Make(ScrollRect::MovementType::Clamped);
  scroll->SetVerticalNormalizedPosition(0);  // rows 7, 8, 9 visible
  input->Tap(Next(), {150, 150});
  Step(3);
  ASSERT_EQ(clicked.size(), 1u);
  // The content's top is at -700, so screen y 150 is 850 into it, within row 8, which spans 800 to
  // 900.
  EXPECT_EQ(clicked[0], 8);
  EXPECT_TRUE(events.empty());
}

}  // namespace
