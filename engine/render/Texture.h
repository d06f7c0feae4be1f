#pragma once

#include <memory>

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

 private:
  SDL_Texture* texture_;
  int width_;
  int height_;
  bool opaque_ = false;
  std::weak_ptr<void> rendererAlive_;
};

}  // namespace eng
