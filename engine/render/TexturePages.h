#pragma once

#include <cstddef>
#include <memory>

namespace eng {

// Memory for a large texture of the software renderer, its pages touched on
// a worker thread beforehand.
//
// SDL's software renderer allocates and zeroes a texture's pixels in
// SDL_CreateTexture, on the frame thread. For a picture of a few MiB (a
// level's backdrop: 6.4 MiB at 1280x720, 14.4 MiB at 2400x1080) almost all
// of that is the kernel mapping in fresh pages one fault at a time: 4-12 ms
// of the frame that builds a scene. With SDL's allocator routed through
// here (Install), a worker maps and touches the pages first (Prepare), and
// the frame thread hands them to the next large allocation SDL makes on it
// (Offer): the texture's creation is then a memset of memory already there.
// The pixels come out the same; nothing changes but which thread waits for
// the kernel.
class TexturePages {
 public:
  // Pages mapped and touched, not yet handed to SDL; unmapped if never taken.
  class Block {
    struct Key {};

   public:
    Block(Key, void* base, size_t bytes) : base_(base), bytes_(bytes) {}
    ~Block();
    Block(const Block&) = delete;
    Block& operator=(const Block&) = delete;
    size_t Bytes() const { return bytes_; }

   private:
    friend class TexturePages;
    friend struct TexturePagesHooks;
    void* base_;
    size_t bytes_;
  };

  // Routes SDL's allocator through these hooks (every request not served by
  // an offer goes to the allocator SDL had). Call once, before SDL starts
  // and before any other thread runs; later calls do nothing. Where memory
  // cannot be mapped (no POSIX mmap) it does nothing.
  static void Install();
  static bool Installed();

  // Any thread: at least `bytes` mapped and every page touched (zeroes), or
  // null if mapping failed or the hooks are not installed.
  static std::unique_ptr<Block> Prepare(size_t bytes);

  // While one lives, the first allocation SDL makes on this thread that the
  // block can hold and that needs more than half of it is served from the
  // block (SDL frees it back here). Offers do not nest.
  class Offer {
   public:
    explicit Offer(std::unique_ptr<Block> block);
    // An offer not taken unmaps its block.
    ~Offer();
    Offer(const Offer&) = delete;
    Offer& operator=(const Offer&) = delete;
    bool Taken() const { return !block_; }

   private:
    friend struct TexturePagesHooks;
    std::unique_ptr<Block> block_;
  };

  // Blocks SDL holds now (tests).
  static int Live();
};

}  // namespace eng
