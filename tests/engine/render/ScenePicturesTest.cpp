/*
 * Walks a headless runtime through scenes A, B, C, D and B again, asking the device for pictures
 * between the loads and checking what its cache still holds. A picture counts for the scene that
 * is current when it is asked for, so moving a request across a load changes what the later checks
 * mean.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Runtime.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "tests/engine/render/RenderTestSupport.h"

using namespace eng;
using namespace rendertest;

namespace {

// When a scene goes, the pictures that neither it nor the scene before it
// used go too, unless someone still holds them.
TEST(ScenePictures, PicturesOfScenesTwoBackGo) {
  TempAssets assets;
  assets.WriteStandardSprites();
  Runtime rt;
  RenderSystem* render = RenderSystem::Install(rt, {.headless = true, .width = 40, .height = 20});
  RenderDevice& d = render->Device();
  for (const char* name : {"A", "B", "C", "D"}) rt.RegisterScene(name, nullptr);
  auto enter = [&](const char* name) {
    rt.LoadScene(name);
    rt.Frame(1.0f / 60);
  };
  // Weak pointers watch the pictures without holding them; a shared pointer here would keep them
  // from ever expiring.
  std::weak_ptr<Texture> red, green, white;
  enter("A");
  red = d.Picture("test/red", 8, 8);
  std::shared_ptr<Texture> held = d.Picture("test/quad", 8, 8);
  enter("B");
  green = d.Picture("test/green", 8, 8);
  EXPECT_FALSE(red.expired()) << "the scene just left keeps its pictures (back and forth costs nothing)";
  enter("C");
  EXPECT_FALSE(red.expired()) << "A was the scene before the one left";
  white = d.Picture("test/white", 8, 8);
  enter("D");
  EXPECT_TRUE(red.expired()) << "used by neither B nor C";
  EXPECT_FALSE(green.expired());
  EXPECT_FALSE(white.expired());
  enter("B");
  EXPECT_TRUE(green.expired()) << "used by neither C nor D";
  EXPECT_FALSE(white.expired());
  // One count is held itself, the other is the cache's.
  EXPECT_EQ(held.use_count(), 2) << "a held picture stays in the cache";
  EXPECT_EQ(d.GetStats().cachedPictures, 2u);  // quad and white
  // Two pictures of 8 x 8 pixels at 4 bytes each: 512 bytes.
  EXPECT_EQ(d.GetStats().cachedBytes, 2u * 8u * 8u * 4u);
  // Asked again, a dropped picture is made again.
  const long before = d.GetStats().rasterized;
  EXPECT_TRUE(d.Picture("test/red", 8, 8));
  EXPECT_EQ(d.GetStats().rasterized, before + 1);
}

}  // namespace
