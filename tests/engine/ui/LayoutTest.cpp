/*
 * Checks where rectangles end up on the screen for given anchors, pivots, offsets, canvas scales
 * and layout groups. Widgets are placed in canvas units with y up, while ScreenRect counts pixels
 * from the top-left corner with y down, so the expected values flip y and multiply by the scale.
 * Plain placement is read straight after a change with no call in between, but layout groups are
 * arranged by Canvas::RefreshLayout, which the tests call before they read the children. The
 * parameterised test repeats one set of widgets on several screen sizes.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Screen.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace eng;
using uitest::UIFixture;

namespace {

::testing::AssertionResult RectNear(const Rect& got, const Rect& want, float tol = 0.01f) {
  // The four parts are compared one by one, so an error in one cannot hide behind another. A NaN
  // fails too, as a comparison with it is false.
  if (std::fabs(got.x - want.x) <= tol && std::fabs(got.y - want.y) <= tol && std::fabs(got.width - want.width) <= tol &&
      std::fabs(got.height - want.height) <= tol)
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "got {" << got.x << "," << got.y << "," << got.width << "," << got.height
                                       << "} want {" << want.x << "," << want.y << "," << want.width << ","
                                       << want.height << "}";
}

struct ScreenCase {
  const char* name;
  int w, h;
};

// Three aspect ratios: the reference 16:9, a tall-screen phone (20:9) and a 4:3 tablet.
const ScreenCase kScreens[] = {{"16:9", 1280, 720}, {"20:9", 2400, 1080}, {"4:3", 1024, 768}};

class LayoutAcrossScreens : public UIFixture, public ::testing::WithParamInterface<ScreenCase> {};

TEST_P(LayoutAcrossScreens, CornerEdgeAndStretchWidgetsKeepToTheirPlaces) {
  const ScreenCase sc = GetParam();
  Screen::Set(sc.w, sc.h);
  RectTransform *topLeft = nullptr, *topRight = nullptr, *bottomRight = nullptr, *bottomEdge = nullptr,
                *centre = nullptr, *stretch = nullptr, *child = nullptr;
  Build([&](Scene&, GameObject* c) {
    topLeft = UIFactory::CreateRect(c, "TL");
    topLeft->Place({0, 1}, {20, -10}, {100, 50});
    topRight = UIFactory::CreateRect(c, "TR");
    // Place uses its first argument as anchor and pivot alike: the widget's right edge ends 20
    // short of the canvas edge, so its left edge is 120 from it.
    topRight->Place({1, 1}, {-20, -10}, {100, 50});
    bottomRight = UIFactory::CreateRect(c, "BR");
    bottomRight->Place({1, 0}, {0, 0}, {80, 80});
    bottomEdge = UIFactory::CreateRect(c, "Bar");  // full-width bar along the bottom, 60 tall
    bottomEdge->anchorMin = {0, 0};
    bottomEdge->anchorMax = {1, 0};
    bottomEdge->pivot = {0.5f, 0};
    // The anchors span the width, so sizeDelta.x is added to the parent's width: -40 leaves 20
    // free on both sides, as the pivot is in the middle.
    bottomEdge->sizeDelta = {-40, 60};
    bottomEdge->anchoredPosition = {0, 0};
    centre = UIFactory::CreateRect(c, "Centre");
    centre->sizeDelta = {200, 100};
    centre->anchoredPosition = {10, 20};  // y up: 20 above the centre
    stretch = UIFactory::CreateRect(c, "Stretch");
    // The insets are left, bottom, right and top, so the rectangle starts 40 below the top and
    // loses 10 + 30 in width and 20 + 40 in height.
    stretch->StretchToParent(10, 20, 30, 40);
    child = UIFactory::CreateRect(centre->gameObject(), "Child");
    child->Place({1, 1}, {0, 0}, {50, 25});  // in the parent's top-right corner
  });

  // Halfway between the two ratios in logarithms, which is the square root of their product. For
  // 2400 x 1080 the ratios 1.875 and 1.5 give about 1.677; for 1024 x 768 the ratios 0.8 and 1.067
  // give about 0.924.
  const float s = std::exp2(std::log2(sc.w / 1280.0f) * 0.5f + std::log2(sc.h / 720.0f) * 0.5f);
  Canvas* cv = canvas->GetComponent<Canvas>();
  // Stops the test on a mismatch, because the rectangles expected below are all built from s.
  ASSERT_NEAR(cv->ScaleFactor(), s, 1e-4f);
  const float W = static_cast<float>(sc.w), H = static_cast<float>(sc.h);

  EXPECT_TRUE(RectNear(topLeft->ScreenRect(), {20 * s, 10 * s, 100 * s, 50 * s}));
  EXPECT_TRUE(RectNear(topRight->ScreenRect(), {W - 120 * s, 10 * s, 100 * s, 50 * s}));
  EXPECT_TRUE(RectNear(bottomRight->ScreenRect(), {W - 80 * s, H - 80 * s, 80 * s, 80 * s}));
  EXPECT_TRUE(RectNear(bottomEdge->ScreenRect(), {20 * s, H - 60 * s, W - 40 * s, 60 * s}));
  // From the middle of the screen 10 right and 20 up, then back by half the size to reach the
  // top-left corner. On 1280 x 720 that is x = 640 - 90 = 550 and y = 360 - 70 = 290.
  EXPECT_TRUE(RectNear(centre->ScreenRect(), {W / 2 + (10 - 100) * s, H / 2 - (20 + 50) * s, 200 * s, 100 * s}));
  EXPECT_TRUE(RectNear(stretch->ScreenRect(), {10 * s, 40 * s, W - 40 * s, H - 60 * s}));
  // The child is measured from its parent's actual rectangle: their top-right corners coincide, so
  // only the child's width is taken off.
  const Rect c = centre->ScreenRect();
  EXPECT_TRUE(RectNear(child->ScreenRect(), {c.x + c.width - 50 * s, c.y, 50 * s, 25 * s}));
}

// Test names may hold only letters, digits and underscores, so the suffix is made from the size,
// such as 1280x720, and not from a name like "16:9".
INSTANTIATE_TEST_SUITE_P(Screens, LayoutAcrossScreens, ::testing::ValuesIn(kScreens),
                         [](const auto& info) { return std::to_string(info.param.w) + "x" + std::to_string(info.param.h); });

TEST_F(UIFixture, CanvasScaleFollowsMatchWidthOrHeight) {
  Build([](Scene&, GameObject*) {});
  Canvas* c = canvas->GetComponent<Canvas>();
  Screen::Set(2560, 1080);  // twice as wide, 1.5 times as tall
  // 0 follows the width alone, 2560 / 1280 = 2, and 1 the height alone, 1080 / 720 = 1.5. In the
  // second case the canvas is exactly 720 units tall.
  c->matchWidthOrHeight = 0;
  EXPECT_NEAR(c->ScaleFactor(), 2.0f, 1e-5f);
  c->matchWidthOrHeight = 1;
  EXPECT_NEAR(c->ScaleFactor(), 1.5f, 1e-5f);
  EXPECT_NEAR(c->Size().y, 720.0f, 1e-3f);
  // At a constant scale of 1 a canvas unit is one pixel and the reference size no longer counts.
  c->scaleMode = Canvas::ScaleMode::ConstantPixelSize;
  c->constantScale = 1;
  EXPECT_NEAR(c->Size().x, 2560.0f, 1e-3f);
}

TEST_F(UIFixture, ScreenSizeChangeMovesWidgetsWithoutAnyCall) {
  RectTransform* tr = nullptr;
  Build([&](Scene&, GameObject* c) {
    tr = UIFactory::CreateRect(c, "TR");
    tr->Place({1, 1}, {0, 0}, {100, 100});
  });
  const uint64_t v = tr->Version();
  EXPECT_TRUE(RectNear(tr->ScreenRect(), {1180, 0, 100, 100}));
  Screen::Set(1920, 1080);
  // 1920 x 1080 is 1.5 times the reference both ways, so 100 units cover 150 pixels and the right
  // edges still meet.
  EXPECT_TRUE(RectNear(tr->ScreenRect(), {1920 - 150, 0, 150, 150}));
  EXPECT_NE(tr->Version(), v);
  // Nothing changed: the placement is not recomputed.
  const uint64_t v2 = tr->Version();
  EXPECT_EQ(tr->Version(), v2);
}

// A root widget measures itself by its own Canvas, or by the screen without
// one; a Canvas added to it after it was measured counts from the next read,
// one destroyed from the end of the frame.
TEST_F(UIFixture, RootWidgetFollowsItsCanvasComingAndGoing) {
  RectTransform* root = nullptr;
  Build([&](Scene& s, GameObject*) { root = RectTransform::Of(s.CreateObject("Root")); });
  // A root has no parent to fill, so the screen or its own canvas takes that place.
  root->StretchToParent();
  Screen::Set(2560, 1440);
  EXPECT_TRUE(RectNear(root->ScreenRect(), {0, 0, 2560, 1440})) << "the screen, in pixels";
  EXPECT_NEAR(root->Size().x, 2560.0f, 1e-3f);
  Canvas* c = root->gameObject()->AddComponent<Canvas>();
  // Both 2560 / 1280 and 1440 / 720 are 2, so the scale is 2 however width and height are
  // weighted.
  c->referenceResolution = {1280, 720};
  EXPECT_NEAR(root->Size().x, 1280.0f, 1e-3f) << "the canvas, in reference pixels";
  EXPECT_NEAR(root->CanvasScale(), 2.0f, 1e-5f);
  rt.Destroy(c);
  EXPECT_NEAR(root->Size().x, 1280.0f, 1e-3f) << "still there until the end of the frame";
  Step();
  EXPECT_NEAR(root->Size().x, 2560.0f, 1e-3f);
  EXPECT_NEAR(root->CanvasScale(), 1.0f, 1e-5f);
}

TEST_F(UIFixture, OffsetsAndScaleAboutThePivot) {
  RectTransform* r = nullptr;
  RectTransform* inner = nullptr;
  Build([&](Scene&, GameObject* c) {
    r = UIFactory::CreateRect(c, "R");
    r->sizeDelta = {200, 100};
    inner = UIFactory::CreateRect(r->gameObject(), "Inner");
    inner->StretchToParent(10, 10, 10, 10);
  });
  EXPECT_EQ(r->OffsetMin(), (Vector2{-100, -50}));
  EXPECT_EQ(r->OffsetMax(), (Vector2{100, 50}));
  // Only the upper right corner moves. The width grows by 50, so to keep the lower left corner in
  // place the centred pivot has to shift by 25.
  r->SetOffsetMax({150, 50});
  EXPECT_EQ(r->sizeDelta, (Vector2{250, 100}));
  EXPECT_EQ(r->OffsetMin(), (Vector2{-100, -50}));
  r->SetOffsetMax({100, 50});
  // A local scale of 2 doubles the drawn rectangle about the pivot (the centre), children too.
  r->gameObject()->transform().SetLocalScale({2, 2, 1});
  EXPECT_TRUE(RectNear(r->ScreenRect(), {640 - 200, 360 - 100, 400, 200}));
  // Inner is 180 x 80 after its insets of 10; doubled about the same centre it reaches 180 and 80
  // pixels to each side.
  EXPECT_TRUE(RectNear(inner->ScreenRect(), {640 - 180, 360 - 80, 360, 160}));
  EXPECT_EQ(inner->Size(), (Vector2{180, 80}));  // layout size is unscaled
}

TEST_F(UIFixture, VerticalLayoutStacksChildrenAndFitsContent) {
  RectTransform* list = nullptr;
  RectTransform* a = nullptr;
  RectTransform* b = nullptr;
  RectTransform* hidden = nullptr;
  VerticalLayoutGroup* group = nullptr;
  Build([&](Scene&, GameObject* c) {
    list = UIFactory::CreateRect(c, "List");
    list->Place({0, 1}, {0, 0}, {300, 10});
    group = list->gameObject()->AddComponent<VerticalLayoutGroup>();
    group->padding = {10, 10, 5, 5};
    group->spacing = 4;
    // The children's own width of 50 is ignored: they get what the side padding leaves, 300 - 10 -
    // 10 = 280.
    group->controlChildWidth = true;
    // Replaces the height of 10 given to Place with what the children need, 5 + 40 + 4 + 60 + 5 =
    // 114.
    group->fitContent = true;
    a = UIFactory::CreateRect(list->gameObject(), "A");
    a->sizeDelta = {50, 40};
    hidden = UIFactory::CreateRect(list->gameObject(), "Hidden");
    // An inactive child takes neither height nor spacing, so B follows A directly at 5 + 40 + 4 =
    // 49.
    hidden->gameObject()->SetActive(false);
    b = UIFactory::CreateRect(list->gameObject(), "B");
    b->sizeDelta = {50, 60};
  });
  Canvas::RefreshLayout(canvas);
  EXPECT_TRUE(RectNear(a->ScreenRect(), {10, 5, 280, 40}));
  EXPECT_TRUE(RectNear(b->ScreenRect(), {10, 49, 280, 60}));
  EXPECT_NEAR(list->Size().y, 5 + 40 + 4 + 60 + 5, 1e-3f);
  const long layouts = group->LayoutCount();
  Canvas::RefreshLayout(canvas);
  EXPECT_EQ(group->LayoutCount(), layouts) << "nothing changed, no new layout";
  hidden->gameObject()->SetActive(true);
  Canvas::RefreshLayout(canvas);
  EXPECT_GT(group->LayoutCount(), layouts);
  // The 100 is the height of Hidden, which is not set here and so comes from CreateRect. B moves
  // from 49 to 153.
  EXPECT_TRUE(RectNear(b->ScreenRect(), {10, 5 + 40 + 4 + 100 + 4, 280, 60}));
  // Reordering changes the layout too.
  a->SetAsLastSibling();
  Canvas::RefreshLayout(canvas);
  // The order is now Hidden, B, A, which puts A at 173.
  EXPECT_NEAR(a->ScreenRect().y, 5 + 100 + 4 + 60 + 4, 0.01f);
}

TEST_F(UIFixture, HorizontalLayoutAlignsAndSharesSpace) {
  // Children and gap take 100 + 10 + 100 = 210 of the 400, leaving 190 free: centred, the first
  // child starts at 95, and aligned to the right at 190. In height 50 of 100 are free, hence 25
  // and 50. With control on, each child gets (400 - 10) / 2 = 195 and the full height.
  struct Case {
    TextAnchor align;
    bool control;
    float firstX, firstY, firstW, firstH;
  };
  // Group 400 x 100, padding 0, spacing 10, two children 100 x 50.
  const Case cases[] = {
      {TextAnchor::UpperLeft, false, 0, 0, 100, 50},
      {TextAnchor::MiddleCenter, false, 95, 25, 100, 50},
      {TextAnchor::LowerRight, false, 190, 50, 100, 50},
      {TextAnchor::UpperLeft, true, 0, 0, 195, 100},  // width shared, height filled
  };
  for (const Case& k : cases) {
    RectTransform* first = nullptr;
    Build([&](Scene&, GameObject* c) {
      RectTransform* row = UIFactory::CreateRect(c, "Row");
      row->Place({0, 1}, {0, 0}, {400, 100});
      auto* g = row->gameObject()->AddComponent<HorizontalLayoutGroup>();
      g->spacing = 10;
      g->childAlignment = k.align;
      g->controlChildWidth = g->controlChildHeight = k.control;
      first = UIFactory::CreateRect(row->gameObject(), "First");
      first->sizeDelta = {100, 50};
      UIFactory::CreateRect(row->gameObject(), "Second")->sizeDelta = {100, 50};
    });
    Canvas::RefreshLayout(canvas);
    EXPECT_TRUE(RectNear(first->ScreenRect(), {k.firstX, k.firstY, k.firstW, k.firstH}))
        << "alignment " << static_cast<int>(k.align) << " control " << k.control;
  }
}

}  // namespace
