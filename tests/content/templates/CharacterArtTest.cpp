// The characters' pictures: nothing of a character is cut off by the edge
// of its picture in any pose it runs, jumps, falls or slides in.
#include <SDL.h>
#include <SDL_image.h>

#include <gtest/gtest.h>

#include <string>

#include "content/templates/Characters.h"
#include "engine/render/Assets.h"

namespace {

// Opaque pixels along the picture's top row, rasterized as the game does.
int OpaqueAlongTheTop(const std::string& file, int w, int h) {
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) return -1;
  SDL_Surface* loaded = IMG_LoadSizedSVG_RW(rw, w, h);
  SDL_RWclose(rw);
  if (!loaded) return -1;
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  if (!rgba) return -1;
  int opaque = 0;
  const auto* row = static_cast<const Uint8*>(rgba->pixels);
  for (int x = 0; x < rgba->w; ++x)
    if (row[x * 4 + 3] > 128) ++opaque;
  SDL_FreeSurface(rgba);
  return opaque;
}

}  // namespace

TEST(CharacterArt, NoPoseCutsTheHeadOffAtThePicturesTop) {
  eng::Assets::SetRoot(QF_ASSET_DIR);  // the environment's folder still wins
  for (const CharacterInfo& c : kCharacters) {
    for (const char* pose : {"idle", "run_0", "run_1", "run_2", "run_3", "jump", "fall", "wallslide"}) {
      const std::string file = eng::Assets::PathOf(std::string("sprites/") + c.art + "/" + pose + ".svg");
      SCOPED_TRACE(file);
      // The size the character is drawn at on a 2400 x 1080 screen.
      EXPECT_EQ(OpaqueAlongTheTop(file, 168, 192), 0);
    }
  }
}
