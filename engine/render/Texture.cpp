#include "engine/render/Texture.h"

#include <SDL.h>

namespace eng {

Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive)
    : texture_(texture), width_(width), height_(height), rendererAlive_(std::move(rendererAlive)) {}

Texture::~Texture() {
  if (texture_ && !rendererAlive_.expired()) SDL_DestroyTexture(texture_);
}

}  // namespace eng
