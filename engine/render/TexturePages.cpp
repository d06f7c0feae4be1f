#include "engine/render/TexturePages.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstring>

#if defined(__unix__) || defined(__APPLE__)
#include <sys/mman.h>
#include <unistd.h>
#define QF_TEXTURE_PAGES 1
#endif

namespace eng {

namespace {

SDL_malloc_func g_malloc = nullptr;
SDL_calloc_func g_calloc = nullptr;
SDL_realloc_func g_realloc = nullptr;
SDL_free_func g_free = nullptr;
std::atomic<bool> g_installed{false};

// Blocks SDL holds, by base address and size. A handful at most (one per
// large texture alive): a fixed table, so a free looks here without a lock.
struct Slot {
  std::atomic<void*> base{nullptr};
  std::atomic<size_t> bytes{0};
};
std::array<Slot, 64> g_slots;
std::atomic<int> g_live{0};

thread_local TexturePages::Offer* t_offer = nullptr;

size_t PageSize() {
#ifdef QF_TEXTURE_PAGES
  static const size_t page = static_cast<size_t>(sysconf(_SC_PAGESIZE));
  return page;
#else
  return 4096;
#endif
}

void Unmap(void* base, size_t bytes) {
#ifdef QF_TEXTURE_PAGES
  munmap(base, bytes);
#else
  (void)base;
  (void)bytes;
#endif
}

// The slot holding `p`, or null. Only blocks handed to SDL are in the table.
Slot* Find(void* p) {
  if (!p || g_live.load(std::memory_order_acquire) == 0) return nullptr;
  for (Slot& s : g_slots)
    if (s.base.load(std::memory_order_acquire) == p) return &s;
  return nullptr;
}

void Forget(Slot& s) {
  void* base = s.base.load(std::memory_order_relaxed);
  const size_t bytes = s.bytes.load(std::memory_order_relaxed);
  s.base.store(nullptr, std::memory_order_release);
  g_live.fetch_sub(1, std::memory_order_acq_rel);
  Unmap(base, bytes);
}

}  // namespace

// Hands the offered block to SDL if this request is the one it was made for.
struct TexturePagesHooks {
  static void* Take(size_t size) {
    TexturePages::Offer* offer = t_offer;
    if (!offer || !offer->block_) return nullptr;
    TexturePages::Block& block = *offer->block_;
    if (size > block.bytes_ || size <= block.bytes_ / 2) return nullptr;
    for (Slot& s : g_slots) {
      void* expected = nullptr;
      if (s.base.load(std::memory_order_relaxed) != nullptr) continue;
      s.bytes.store(block.bytes_, std::memory_order_relaxed);
      if (!s.base.compare_exchange_strong(expected, block.base_, std::memory_order_acq_rel)) continue;
      g_live.fetch_add(1, std::memory_order_acq_rel);
      void* p = block.base_;
      block.base_ = nullptr;
      offer->block_.reset();
      return p;
    }
    return nullptr;  // the table is full: SDL's own allocator serves it
  }

  static void* Malloc(size_t size) {
    if (t_offer)
      if (void* p = Take(size)) return p;
    return g_malloc(size);
  }
  static void* Calloc(size_t count, size_t size) {
    // A block's pages are zeroes already.
    if (t_offer && size && count <= static_cast<size_t>(-1) / size)
      if (void* p = Take(count * size)) return p;
    return g_calloc(count, size);
  }
  static void* Realloc(void* p, size_t size) {
    Slot* s = Find(p);
    if (!s) return g_realloc(p, size);
    void* moved = g_malloc(size);
    if (!moved) return nullptr;
    std::memcpy(moved, p, std::min(size, s->bytes.load(std::memory_order_relaxed)));
    Forget(*s);
    return moved;
  }
  static void Free(void* p) {
    if (Slot* s = Find(p)) {
      Forget(*s);
      return;
    }
    g_free(p);
  }
};

TexturePages::Block::~Block() {
  if (base_) Unmap(base_, bytes_);
}

void TexturePages::Install() {
#ifdef QF_TEXTURE_PAGES
  if (g_installed.load()) return;
  SDL_GetMemoryFunctions(&g_malloc, &g_calloc, &g_realloc, &g_free);
  if (!g_malloc || !g_calloc || !g_realloc || !g_free) return;
  if (SDL_SetMemoryFunctions(&TexturePagesHooks::Malloc, &TexturePagesHooks::Calloc, &TexturePagesHooks::Realloc,
                             &TexturePagesHooks::Free) != 0)
    return;
  g_installed.store(true);
#endif
}

bool TexturePages::Installed() { return g_installed.load(); }

std::unique_ptr<TexturePages::Block> TexturePages::Prepare(size_t bytes) {
#ifdef QF_TEXTURE_PAGES
  if (!Installed() || bytes == 0) return nullptr;
  const size_t page = PageSize();
  const size_t size = (bytes + page - 1) / page * page;
  void* base = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
  if (base == MAP_FAILED) return nullptr;
  // Writing a byte of each page has the kernel map it in, zeroed.
  volatile unsigned char* bytesOf = static_cast<unsigned char*>(base);
  for (size_t at = 0; at < size; at += page) bytesOf[at] = 0;
  return std::make_unique<Block>(Block::Key{}, base, size);
#else
  (void)bytes;
  return nullptr;
#endif
}

TexturePages::Offer::Offer(std::unique_ptr<Block> block) : block_(std::move(block)) {
  if (block_) t_offer = this;
}

TexturePages::Offer::~Offer() {
  if (t_offer == this) t_offer = nullptr;
}

int TexturePages::Live() { return g_live.load(); }

}  // namespace eng
