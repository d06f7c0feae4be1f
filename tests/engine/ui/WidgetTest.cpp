/*
 * Checks text layout, UTF-8 stepping, toggles and the drawing of canvases. The fixture tests build
 * a scene in a callback that hands out pointers to its widgets, then change them or tap by script
 * and look at their state. The drawing tests set up a runtime and a headless renderer of their own
 * and read back pixels or the count of rasterized pictures. Places are given from the top-left
 * corner with y up, so -10 means 10 below the top edge, while pixels and taps count y downward.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/RenderSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UIFactory.h"
#include "engine/ui/Utf8.h"
#include "tests/engine/render/RenderTestSupport.h"
#include "tests/engine/ui/UITestSupport.h"

using namespace eng;
using uitest::UIFixture;

namespace {

TEST_F(UIFixture, TextLaysOutAgainOnlyWhenTextSizeOrWidthChange) {
  Text* label = nullptr;
  Build([&](Scene&, GameObject* c) {
    label = UIFactory::CreateText(c, "Label", "Hello", 24);
    label->rectTransform()->sizeDelta = {400, 100};
  });
  ASSERT_GT(label->LineCount(), 0) << "a font must be available";
  // The line count asked for above has already forced a layout, so the base includes it and later
  // counts are taken relative to it.
  const long base = label->RelayoutCount();
  struct Step {
    const char* what;
    std::function<void()> change;
    bool relayout;
  };
  // The changes add up, and each alters one thing only: "taller" keeps the width of 400, and
  // "narrower" keeps the height of 200 set before it. The last one doubles the screen in both
  // directions, which must lay the text out again although the label itself is untouched.
  const std::vector<Step> steps = {
      {"same text", [&] { label->SetText("Hello"); }, false},
      {"colour",
       [&] {
         label->color = {1, 0, 0, 1};
       },
       false},
      {"alignment", [&] { label->SetAlignment(TextAnchor::LowerRight); }, false},
      {"moved",
       [&] {
         label->rectTransform()->anchoredPosition = {50, 50};
       },
       false},
      {"taller",
       [&] {
         label->rectTransform()->sizeDelta = {400, 200};
       },
       false},
      {"new text", [&] { label->SetText("World"); }, true},
      {"font size", [&] { label->SetFontSize(30); }, true},
      {"bold", [&] { label->SetBold(true); }, true},
      {"narrower (wrapping)",
       [&] {
         label->rectTransform()->sizeDelta = {300, 200};
       },
       true},
      {"screen scale", [&] { Screen::Set(2560, 1440); }, true},
  };
  long expected = base;
  for (const Step& s : steps) {
    s.change();
    label->LineCount();  // asks for the layout as drawing would
    label->LineCount();
    // The count rises by one at most, although the layout was asked for twice: the second request
    // must reuse the first one's result.
    if (s.relayout) ++expected;
    EXPECT_EQ(label->RelayoutCount(), expected) << s.what;
  }
}

TEST_F(UIFixture, TextWrapsAtSpacesBreaksLongWordsAndPlacesTheCaret) {
  Text* label = nullptr;
  Build([&](Scene&, GameObject* c) {
    label = UIFactory::CreateText(c, "Label", "", 20, TextAnchor::UpperLeft);
    label->rectTransform()->Place({0, 1}, {0, 0}, {120, 300});
  });
  label->SetText("one two three four five six");
  const int wrapped = label->LineCount();
  EXPECT_GE(wrapped, 2);
  EXPECT_LE(label->PreferredSize().x, 120.0f + 0.01f);
  label->SetWordWrap(false);
  EXPECT_EQ(label->LineCount(), 1);
  EXPECT_GT(label->PreferredSize().x, 120.0f);
  label->SetWordWrap(true);
  // There is no space to wrap at, so several lines can only come from breaking inside the word.
  label->SetText(std::string(60, 'W'));  // one word far wider than the line
  EXPECT_GE(label->LineCount(), 3);
  label->SetText("ab\ncd");
  EXPECT_EQ(label->LineCount(), 2);
  // Indices count from the start of the whole text, line break included: 0 is before a, 1 before
  // b, 2 before the break and 3 before c.
  const Rect a = label->CaretRect(0), b = label->CaretRect(1), c = label->CaretRect(3);
  EXPECT_NEAR(a.x, 0.0f, 0.5f);
  EXPECT_GT(b.x, a.x);
  EXPECT_NEAR(c.x, a.x, 0.5f) << "index 3 starts the second line";
  EXPECT_GT(c.y, a.y);
  // The way back from a point to an index: one unit to the right of a caret must still give that
  // caret's own index.
  EXPECT_EQ(label->IndexAt({c.x + 1, c.y + c.height / 2}), 3u);
  EXPECT_EQ(label->IndexAt({b.x + 1, a.y + 1}), 1u);
  // Malformed UTF-8 never reaches the font.
  label->SetText(std::string("ok\xff", 3));
  // The byte FF never occurs in UTF-8. It is replaced by U+FFFD, whose three bytes are EF BF BD,
  // and the valid text before it stays.
  EXPECT_EQ(label->GetText(), "ok\xEF\xBF\xBD");
}

TEST(Utf8, StepsAndLimitsByCodePoint) {
  const std::string s = "aé€😀";  // 1, 2, 3 and 4 bytes
  // The characters start at bytes 0, 1, 3 and 6, and the text ends at 10. Next and Prev work in
  // byte offsets, while Length and Truncate count characters, so cutting to 2 keeps 3 bytes.
  EXPECT_EQ(Utf8::Length(s), 4u);
  EXPECT_EQ(Utf8::Next(s, 0), 1u);
  EXPECT_EQ(Utf8::Next(s, 1), 3u);
  EXPECT_EQ(Utf8::Next(s, 3), 6u);
  EXPECT_EQ(Utf8::Prev(s, s.size()), 6u);
  EXPECT_EQ(Utf8::Prev(s, 6), 3u);
  EXPECT_EQ(Utf8::Truncate(s, 2), "aé");
  EXPECT_EQ(Utf8::Sanitize(std::string("\xC3", 1)), "\xEF\xBF\xBD") << "truncated sequence";
  // Neither byte can stand here: C0 never begins a valid sequence and AF only continues one. Each
  // gets a replacement of its own.
  EXPECT_EQ(Utf8::Sanitize("\xC0\xAF"), "\xEF\xBF\xBD\xEF\xBF\xBD") << "overlong form";
}

TEST_F(UIFixture, TogglesFlipOnClickAndAGroupKeepsOneOn) {
  Toggle* a = nullptr;
  Toggle* b = nullptr;
  ToggleGroup* group = nullptr;
  std::vector<std::string> log;
  Build([&](Scene&, GameObject* c) {
    group = c->AddComponent<ToggleGroup>();
    a = UIFactory::CreateToggle(c, "A", "A", true);
    RectTransform::Of(a->gameObject())->Place({0, 1}, {0, 0}, {200, 40});
    b = UIFactory::CreateToggle(c, "B", "B", false);
    RectTransform::Of(b->gameObject())->Place({0, 1}, {0, -100}, {200, 40});
    a->SetGroup(group);
    b->SetGroup(group);
    // The listeners come after the starting values and the group are set, so the log holds only
    // what the taps cause.
    a->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("A") + (on ? "1" : "0")); });
    b->onValueChanged.AddListener([&](bool on) { log.push_back(std::string("B") + (on ? "1" : "0")); });
  });
  EXPECT_TRUE(a->IsOn());
  EXPECT_TRUE(a->graphic->Enabled());
  EXPECT_FALSE(b->graphic->Enabled());
  // B covers x 0 to 200 and y 100 to 140, since it is placed 100 below the top and is 40 high. A
  // ends at y 40, so the tap cannot reach it.
  input->Tap(Next(), {20, 120});  // B's box
  Step(3);
  EXPECT_TRUE(b->IsOn());
  EXPECT_FALSE(a->IsOn());
  EXPECT_FALSE(a->graphic->Enabled());
  EXPECT_EQ(log, (std::vector<std::string>{"A0", "B1"})) << "the others go off before the new one reports";
  input->Tap(Next(), {20, 120});  // B again: a group without switch-off keeps it on
  Step(3);
  EXPECT_TRUE(b->IsOn());
  group->allowSwitchOff = true;
  input->Tap(Next(), {20, 120});
  Step(3);
  EXPECT_FALSE(b->IsOn());
  EXPECT_FALSE(group->AnyTogglesOn());
}

// Drawing through a headless renderer: the pixels where widgets should be.
TEST(UIDrawing, CanvasDrawsImagesClipsMasksAndFadesGroups) {
  Runtime rt;
  // The picture has the canvas' reference size, so one canvas unit is one pixel and the sample
  // points below follow directly from the placements.
  RenderSystem* render = RenderSystem::Install(rt, {.headless = true, .width = 320, .height = 180});
  UISystem::Install(rt);
  Image* faded = nullptr;
  rt.RegisterScene("T", [&](Scene& s) {
    GameObject* canvas = UIFactory::CreateCanvas(s, "Canvas", {320, 180}, 0.5f);
    Image* red = UIFactory::CreateImage(canvas, "Red", "", Color{1, 0, 0, 1});
    red->rectTransform()->Place({0, 1}, {10, -10}, {50, 50});  // x 10..60, y 10..60
    Image* view = UIFactory::CreateImage(canvas, "View", "", Color{0, 0, 1, 1});
    view->rectTransform()->Place({0, 1}, {100, -10}, {50, 50});
    view->gameObject()->AddComponent<Mask>();
    Image* green = UIFactory::CreateImage(view->gameObject(), "Green", "", Color{0, 1, 0, 1});
    green->rectTransform()->Place({0, 1}, {25, 0}, {100, 50});  // half inside the mask
    faded = UIFactory::CreateImage(canvas, "Faded", "", Color{1, 1, 1, 1});
    faded->rectTransform()->Place({0, 1}, {200, -10}, {50, 50});
    faded->gameObject()->AddComponent<CanvasGroup>()->alpha = 0;
    Text* label = UIFactory::CreateText(canvas, "Label", "HHHH", 30, TextAnchor::MiddleCenter, Color{1, 1, 0, 1});
    label->rectTransform()->Place({0, 1}, {10, -100}, {200, 60});
  });
  rt.LoadScene("T");
  rt.Frame(1.0f / 60.0f);
  std::vector<uint8_t> px;
  int w = 0, h = 0;
  ASSERT_TRUE(render->CaptureFrame(px, w, h));
  auto at = [&](int x, int y) {
    // Four bytes to a pixel, row after row from the top. Alpha is not returned.
    size_t i = (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4u;
    return std::vector<int>{px[i], px[i + 1], px[i + 2]};
  };
  EXPECT_EQ(at(30, 30), (std::vector<int>{255, 0, 0}));
  // Green starts 25 into the view at x 100, so it would cover 125 to 225, and the mask ends at
  // 150. Of the two samples, 140 lies in both and 170 only in green.
  EXPECT_EQ(at(140, 30), (std::vector<int>{0, 255, 0})) << "child inside the mask";
  EXPECT_NE(at(170, 30), (std::vector<int>{0, 255, 0})) << "clipped outside the mask";
  EXPECT_NE(at(225, 30), (std::vector<int>{255, 255, 255})) << "alpha 0 group draws nothing";
  int yellow = 0;
  // The loops cover exactly the label's box: x 10 to 210, y 100 to 160. The loose colour limits
  // let slightly blended pixels count, and the one on blue keeps white out.
  for (int y = 100; y < 160; ++y)
    for (int x = 10; x < 210; ++x) {
      auto c = at(x, y);
      if (c[0] > 200 && c[1] > 200 && c[2] < 80) ++yellow;
    }
  EXPECT_GT(yellow, 100) << "the label's glyphs are drawn";
  // No frame is run in between, so the second capture itself must show the new alpha. The sampling
  // function holds px by reference and therefore reads the new picture.
  faded->gameObject()->GetComponent<CanvasGroup>()->alpha = 1;
  ASSERT_TRUE(render->CaptureFrame(px, w, h));
  EXPECT_EQ(at(225, 30), (std::vector<int>{255, 255, 255}));
}

// A picture that cannot show (off the screen, or clipped away by a mask) is
// neither rasterized nor drawn; a turned one near the edge may swing in.
TEST(UIDrawing, PicturesOutOfViewAreNotRasterized) {
  struct Case {
    const char* what;
    Vector2 pos;  // top-left corner, from the canvas' top-left (y up)
    float turn;
    bool masked;
    long rasterized;
  };
  // With pictures of 50 by 50 on a 320 by 180 screen, 330 lies past the right edge, 200 down lies
  // past the bottom, and 60 up leaves a gap of 10 above the top. The mask is 50 wide, so a child
  // at 60 is clipped whole. The last one starts at 325, outside until turned, yet must be
  // rasterized.
  const Case cases[] = {
      {"in view", {10, -10}, 0, false, 1},
      {"right of the screen", {330, -10}, 0, false, 0},
      {"above the screen", {10, 60}, 0, false, 0},
      {"below the screen", {10, -200}, 0, false, 0},
      {"clipped by its mask", {60, -10}, 0, true, 0},
      {"turned into view", {325, -10}, 45, false, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case has its own renderer, so the count read at the end belongs to this one picture.
    // The assets are declared before the runtime and so outlive it.
    rendertest::TempAssets assets;
    assets.WriteStandardSprites();
    Runtime rt;
    RenderSystem* render = RenderSystem::Install(rt, {.headless = true, .width = 320, .height = 180});
    UISystem::Install(rt);
    rt.RegisterScene("T", [&](Scene& s) {
      GameObject* canvas = UIFactory::CreateCanvas(s, "Canvas", {320, 180}, 0.5f);
      GameObject* parent = canvas;
      if (c.masked) {
        // The mask sits in the canvas' top-left corner, so a position means the same place whether
        // the picture hangs from the mask or from the canvas.
        RectTransform* view = UIFactory::CreateRect(canvas, "View");
        view->Place({0, 1}, {0, 0}, {50, 50});
        view->gameObject()->AddComponent<Mask>();
        parent = view->gameObject();
      }
      Image* img = UIFactory::CreateImage(parent, "Picture", "test/red");
      img->rectTransform()->Place({0, 1}, c.pos, {50, 50});
      img->transform()->SetLocalEulerAngles({0, 0, c.turn});
    });
    rt.LoadScene("T");
    rt.Frame(1.0f / 60.0f);
    EXPECT_EQ(render->Device().GetStats().rasterized, c.rasterized);
  }
}

}  // namespace
