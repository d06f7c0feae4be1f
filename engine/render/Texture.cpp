/*
 * Ties an SDL texture to its renderer's lifetime and gives each a serial from one process-wide
 * counter.
 */
#include "engine/render/Texture.h"

#include <SDL.h>

#include <atomic>

namespace eng {

namespace {
std::atomic<uint64_t> g_serial{0};
std::vector<SDL_Texture*>* g_held = nullptr;
}  // namespace

// Pre-increment starts serials at 1, so the counter's value is also the number of textures made.
Texture::Texture(SDL_Texture* texture, int width, int height, std::weak_ptr<void> rendererAlive)
    : texture_(texture), width_(width), height_(height), serial_(++g_serial), rendererAlive_(std::move(rendererAlive)) {}

Texture::~Texture() {
  if (!texture_ || rendererAlive_.expired()) return;
  if (g_held)
    g_held->push_back(texture_);
  else
    SDL_DestroyTexture(texture_);
}

void Texture::HoldDestruction(std::vector<SDL_Texture*>* held) { g_held = held; }

long Texture::MadeCount() { return static_cast<long>(g_serial.load()); }

}  // namespace eng
