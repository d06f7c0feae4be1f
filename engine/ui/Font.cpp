#include "engine/ui/Font.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <map>
#include <utility>

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#define QF_MAP_FONTS 1
#else
#define QF_MAP_FONTS 0
#endif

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

// Opening and closing faces, and the caches below.
std::mutex& FacesMutex() {
  static std::mutex m;
  return m;
}

// A font file's bytes, read once: every size is opened from memory rather
// than by reading the file again. Where the system can, the file is mapped
// instead of read: only the pages FreeType reads (its tables and the glyphs
// drawn) are then resident, not the whole 700 KiB of each file.
struct FontFile {
  const char* data = nullptr;  // null when the file cannot be read
  size_t size = 0;
  std::vector<char> read;  // the bytes, when they could not be mapped
  void* mapped = nullptr;

  FontFile() = default;
  FontFile(const FontFile&) = delete;
  FontFile& operator=(const FontFile&) = delete;
  ~FontFile() {
#if QF_MAP_FONTS
    if (mapped) munmap(mapped, size);
#endif
  }
};

// Made before main, so they outlive the faces that read them.
std::map<std::string, FontFile> g_files;

const FontFile& FileBytes(const std::string& path) {
  auto [it, added] = g_files.try_emplace(path);
  FontFile& file = it->second;
  if (!added) return file;
#if QF_MAP_FONTS
  // Fonts are the app's own files, never written while it runs.
  const int fd = open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd >= 0) {
    struct stat st {};
    if (fstat(fd, &st) == 0 && st.st_size > 0) {
      void* m = mmap(nullptr, static_cast<size_t>(st.st_size), PROT_READ, MAP_PRIVATE, fd, 0);
      if (m != MAP_FAILED) {
        file.mapped = m;
        file.data = static_cast<const char*>(m);
        file.size = static_cast<size_t>(st.st_size);
      }
    }
    close(fd);
  }
  if (file.data) return file;
#endif
  // Elsewhere (a phone's packaged assets), through SDL.
  if (SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb")) {
    const Sint64 size = SDL_RWsize(rw);
    if (size > 0) {
      file.read.resize(static_cast<size_t>(size));
      if (SDL_RWread(rw, file.read.data(), 1, file.read.size()) == file.read.size()) {
        file.data = file.read.data();
        file.size = file.read.size();
      } else {
        file.read.clear();
      }
    }
    SDL_RWclose(rw);
  }
  return file;
}
}  // namespace

Font::~Font() {
  std::lock_guard<std::mutex> lock(FacesMutex());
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

namespace {
struct Cached {
  std::shared_ptr<Font> font;  // null: the file would not open
  uint64_t lastUse = 0;
};
using FaceCache = std::map<std::pair<std::string, int>, Cached>;

FaceCache& Faces() {
  static FaceCache cache;
  return cache;
}

// Faces nobody but the cache holds beyond the kKeptUnheld most recently
// asked for move to `closing`, to be closed once the lock is let go. The
// face just opened counts among them (its caller may let go of it at once)
// and, the latest, stays.
void TrimFaces(FaceCache& cache, FaceCache::iterator opened, std::vector<std::shared_ptr<Font>>& closing) {
  std::vector<FaceCache::iterator> unheld;
  for (auto it = cache.begin(); it != cache.end(); ++it)
    if (it == opened || (it->second.font && it->second.font.use_count() == 1)) unheld.push_back(it);
  if (unheld.size() <= Font::kKeptUnheld) return;
  std::sort(unheld.begin(), unheld.end(),
            [](FaceCache::iterator a, FaceCache::iterator b) { return a->second.lastUse < b->second.lastUse; });
  for (size_t i = 0; i + Font::kKeptUnheld < unheld.size(); ++i) {
    closing.push_back(std::move(unheld[i]->second.font));
    cache.erase(unheld[i]);
  }
}
}  // namespace

std::shared_ptr<Font> Font::Get(int pixelSize, bool bold) {
  // Closed after the lock is let go (a face closes under it).
  std::vector<std::shared_ptr<Font>> closing;
  // Locked first, so the lock outlives the cache at exit.
  std::lock_guard<std::mutex> lock(FacesMutex());
  FaceCache& cache = Faces();
  static uint64_t useClock = 0;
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
  if (it != cache.end()) {
    it->second.lastUse = ++useClock;
    return it->second.font;
  }
  const FontFile& bytes = FileBytes(path);
  SDL_RWops* rw = bytes.data ? SDL_RWFromConstMem(bytes.data, static_cast<int>(bytes.size)) : nullptr;
  TTF_Font* f = rw ? TTF_OpenFontRW(rw, 1, pixelSize) : TTF_OpenFont(path.c_str(), pixelSize);
  if (!f) {
    if (!warned) Log::Warning("Text: no font at " + path + ": " + TTF_GetError());
    warned = true;
    cache[key] = {nullptr, ++useClock};
    return nullptr;
  }
  auto font = std::make_shared<Font>(f);
  auto opened = cache.insert_or_assign(key, Cached{font, ++useClock}).first;
  TrimFaces(cache, opened, closing);
  return font;
}

int Font::OpenFaces() {
  std::lock_guard<std::mutex> lock(FacesMutex());
  int n = 0;
  for (const auto& [key, cached] : Faces()) n += cached.font ? 1 : 0;
  return n;
}

int Font::LineSkip() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return TTF_FontLineSkip(font_);
}

int Font::Height() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return TTF_FontHeight(font_);
}

int Font::Measure(const std::string& utf8) const {
  if (utf8.empty()) return 0;
  std::lock_guard<std::mutex> lock(mutex_);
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
  SurfacePtr s;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    s.reset(TTF_RenderUTF8_Blended(font_, utf8.c_str(), SDL_Color{255, 255, 255, 255}));
  }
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
