#include "engine/ui/Font.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace eng {
namespace {

// A label that scales asks for a new size every frame: the faces nobody
// holds are closed beyond the few most recently asked for, held ones never.
TEST(FontCache, FacesNobodyHoldsAreClosedBeyondTheLastFew) {
  if (!Font::Get(16, false)) GTEST_SKIP() << "no font";
  std::vector<std::shared_ptr<Font>> held;
  for (int size = 200; size < 210; ++size) held.push_back(Font::Get(size, size % 2 == 0));
  std::vector<std::weak_ptr<Font>> passing;
  for (int size = 300; size < 330; ++size) passing.push_back(Font::Get(size, false));
  EXPECT_LE(Font::OpenFaces(), static_cast<int>(held.size() + Font::kKeptUnheld));
  EXPECT_GE(Font::OpenFaces(), static_cast<int>(held.size()));
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Font::Get(200 + i, i % 2 == 0), held[static_cast<size_t>(i)]) << "held";
  EXPECT_TRUE(passing.front().expired()) << "the oldest face nobody holds is closed";
  EXPECT_FALSE(passing.back().expired()) << "the latest is kept";
  // Asked for again, a kept face is the same one.
  std::shared_ptr<Font> last = passing.back().lock();
  EXPECT_EQ(Font::Get(329, false), last);

  // Let go, the held ones are closed too as new sizes come.
  last.reset();
  held.clear();
  for (int size = 400; size < 420; ++size) Font::Get(size, true);
  EXPECT_LE(Font::OpenFaces(), static_cast<int>(Font::kKeptUnheld));
}

// A face closed and opened again measures and draws as before.
TEST(FontCache, AFaceOpenedAgainDrawsTheSame) {
  std::shared_ptr<Font> first = Font::Get(37, true);
  if (!first) GTEST_SKIP() << "no font";
  const std::string text = "Welcome to Quillfen!";
  const int width = first->Measure(text);
  std::vector<uint8_t> pixels;
  int w = 0, h = 0;
  ASSERT_TRUE(first->Render(text, pixels, w, h));
  std::weak_ptr<Font> old = first;
  first.reset();
  for (int size = 500; size < 500 + static_cast<int>(Font::kKeptUnheld) + 2; ++size) Font::Get(size, false);
  ASSERT_TRUE(old.expired()) << "closed";
  std::shared_ptr<Font> again = Font::Get(37, true);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->Measure(text), width);
  std::vector<uint8_t> pixelsAgain;
  int w2 = 0, h2 = 0;
  ASSERT_TRUE(again->Render(text, pixelsAgain, w2, h2));
  EXPECT_EQ(w2, w);
  EXPECT_EQ(h2, h);
  EXPECT_EQ(pixelsAgain, pixels);
}

}  // namespace
}  // namespace eng
