#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#include "engine/core/Log.h"
#include "engine/render/Assets.h"

namespace eng {

namespace {
struct SurfaceFree {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceFree>;

bool Exists(const std::string& path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(path, ec);
}
}  // namespace

Font::~Font() {
  if (font_ && TTF_WasInit()) TTF_CloseFont(font_);
}

std::string Font::FilePath(bool bold) {
  const std::string name = bold ? "DejaVuSans-Bold.ttf" : "DejaVuSans.ttf";
  std::string inAssets = Assets::PathOf("fonts/" + name);
  if (Exists(inAssets)) return inAssets;
  std::string system = "/usr/share/fonts/truetype/dejavu/" + name;
  if (Exists(system)) return system;
  return inAssets;
}

std::shared_ptr<Font> Font::Get(int pixelSize, bool bold) {
  static std::map<std::pair<std::string, int>, std::shared_ptr<Font>> cache;
  static bool warned = false;
  if (pixelSize < 1) pixelSize = 1;
  if (pixelSize > 512) pixelSize = 512;
  if (!TTF_WasInit() && TTF_Init() != 0) {
    if (!warned) Log::Warning(std::string("Text: SDL_ttf could not start: ") + TTF_GetError());
    warned = true;
    return nullptr;
  }
  const std::string path = FilePath(bold);
  auto key = std::make_pair(path, pixelSize);
  auto it = cache.find(key);
  if (it != cache.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    if (!warned) Log::Warning("Text: no font at " + path + ": " + TTF_GetError());
    warned = true;
    cache[key] = nullptr;
    return nullptr;
  }
  auto font = std::make_shared<Font>(f);
  cache[key] = font;
  return font;
}

int Font::LineSkip() const { return TTF_FontLineSkip(font_); }
int Font::Height() const { return TTF_FontHeight(font_); }

int Font::Measure(const std::string& utf8) const {
  if (utf8.empty()) return 0;
  int w = 0, h = 0;
  if (TTF_SizeUTF8(font_, utf8.c_str(), &w, &h) != 0) return 0;
  return w;
}

int Font::Measure(const std::string& utf8, size_t begin, size_t end) const {
  if (end <= begin) return 0;
  return Measure(utf8.substr(begin, end - begin));
}

bool Font::Render(const std::string& utf8, std::vector<uint8_t>& rgba, int& width, int& height) const {
  if (utf8.empty()) return false;
  SurfacePtr s(TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  if (!s) return false;
  SurfacePtr c(SDL_ConvertSurfaceFormat(s.get(), SDL_PIXELFORMAT_RGBA32, 0));
  if (!c) return false;
  width = c->w;
  height = c->h;
  rgba.resize(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u);
  if (SDL_MUSTLOCK(c.get())) SDL_LockSurface(c.get());
  for (int y = 0; y < height; ++y)
    std::memcpy(rgba.data() + static_cast<size_t>(y) * static_cast<size_t>(width) * 4u,
                static_cast<const uint8_t*>(c->pixels) + static_cast<size_t>(y) * static_cast<size_t>(c->pitch),
                static_cast<size_t>(width) * 4u);
  if (SDL_MUSTLOCK(c.get())) SDL_UnlockSurface(c.get());
  return true;
}

}  // namespace eng
