#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

struct _TTF_Font;

namespace eng {

// A TrueType face at one pixel size (SDL2_ttf), shared through a cache.
// Faces come from assets/fonts/ (DejaVuSans.ttf, DejaVuSans-Bold.ttf), or
// from the system's DejaVu folder when the asset folder has none; each file
// is read once and every size opened from its bytes in memory.
//
// Usable from any thread: a face is used by one thread at a time (each call
// holds the face's lock) and faces are opened and closed under one lock, as
// FreeType asks of faces that share its library.
//
// A face costs some 200 KiB (FreeType's tables and SDL_ttf's glyphs) and
// opens in some 15 us: a label that scales (a dialog popping in) asks for a
// new size every frame, so the cache keeps only the few most recently asked
// for that nobody else holds, and closes the rest.
class Font {
 public:
  // Null (with a warning in the log, once) when no font file can be opened.
  static std::shared_ptr<Font> Get(int pixelSize, bool bold);
  static constexpr size_t kKeptUnheld = 6;
  // Faces open now (held, or kept by the cache).
  static int OpenFaces();
  static std::string FilePath(bool bold);

  explicit Font(_TTF_Font* font) : font_(font) {}
  ~Font();
  Font(const Font&) = delete;
  Font& operator=(const Font&) = delete;

  int LineSkip() const;
  int Height() const;
  // Width in pixels of a UTF-8 run.
  int Measure(const std::string& utf8) const;
  int Measure(const std::string& utf8, size_t begin, size_t end) const;
  // The run in white with its coverage in alpha, as RGBA8 rows.
  bool Render(const std::string& utf8, std::vector<uint8_t>& rgba, int& width, int& height) const;

 private:
  _TTF_Font* font_;
  mutable std::mutex mutex_;
};

}  // namespace eng
