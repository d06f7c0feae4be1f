#pragma once

#include <cstdint>
#include <memory>
#include <vector>

struct SDL_Texture;

namespace eng {

// A picture uploaded to the renderer. Shared by whoever draws it; freeing
// it after its renderer is gone is safe (the renderer took its textures with it).
class Texture {
 public:
  Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive);
  ~Texture();
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  int Width() const { return width_; }
  int Height() const { return height_; }
  // Every pixel fully opaque: drawn as a copy, without blending, when untinted.
  bool Opaque() const { return opaque_; }
  void SetOpaque(bool opaque) { opaque_ = opaque; }
  // The backend handle, null once the renderer is gone.
  SDL_Texture* Handle() const { return rendererAlive_.expired() ? nullptr : texture_; }
  // Unique for the life of the process: tells a new picture from an old one
  // that happened to get the same address.
  uint64_t Serial() const { return serial_; }

  // While a list is given, textures let go of are put on it instead of being
  // destroyed, so drawing recorded earlier in the frame can still use them.
  static void HoldDestruction(std::vector<SDL_Texture*>* held);
  // Textures made since the process began.
  static long MadeCount();

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  bool opaque_ = false;
  uint64_t serial_;
  std::weak_ptr<void> rendererAlive_;
};

}  // namespace eng
