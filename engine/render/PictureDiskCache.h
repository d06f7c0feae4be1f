#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/render/PictureVariant.h"

namespace eng {

// Rasterized pictures kept on disk between launches, so a second launch
// reads pixels instead of rasterizing SVG. A file per picture, named by a
// hash of the source file's bytes, the pixel size, how it is prepared and
// the rasterizer's version: a changed drawing or size is simply another
// file. Files are written by a thread of their own, whole or not at all
// (written beside, then renamed); a file that does not read back whole is
// ignored. The folder is emptied when it outgrows its budget.
class PictureDiskCache {
 public:
  // Leaves new elements uninitialised: pixels read from a file are written
  // over at once, and zeroing a screen-sized picture first costs a pass.
  template <class T>
  struct NoInitAllocator : std::allocator<T> {
    using value_type = T;
    template <class U>
    struct rebind {
      using other = NoInitAllocator<U>;
    };
    NoInitAllocator() = default;
    template <class U>
    NoInitAllocator(const NoInitAllocator<U>&) {}
    template <class U>
    void construct(U* p) {
      ::new (static_cast<void*>(p)) U;
    }
    template <class U, class... Args>
    void construct(U* p, Args&&... args) {
      ::new (static_cast<void*>(p)) U(std::forward<Args>(args)...);
    }
  };
  struct Pixels {
    int w = 0, h = 0;
    std::vector<uint32_t, NoInitAllocator<uint32_t>> argb;  // w * h pixels, rows top first, ARGB8888
  };

  explicit PictureDiskCache(std::string folder, uint64_t budgetBytes = 256ull << 20);
  // Waits for the writes asked for.
  ~PictureDiskCache();
  PictureDiskCache(const PictureDiskCache&) = delete;
  PictureDiskCache& operator=(const PictureDiskCache&) = delete;

  static std::string Key(const std::string& sourceBytes, int w, int h, const PictureVariant& variant);

  // The pixels stored under `key`, if a whole file is there.
  bool Load(const std::string& key, Pixels& out) const;
  // The same read straight into w x h pixels at `dst` (rows `pitch` bytes
  // apart), if the file holds that size; `dst` may be written over either way.
  bool LoadInto(const std::string& key, int w, int h, void* dst, int pitch) const;
  // Stores the pixels (rows `pitch` bytes apart, the first at `argb`);
  // returns at once. The writer holds `argb` until the file is written
  // rather than a copy (a backdrop at a phone's size is tens of MiB), so the
  // pixels must not change meanwhile.
  void Store(const std::string& key, int w, int h, std::shared_ptr<const void> argb, int pitch);
  // Blocks until every Store so far is on disk (tests).
  void Flush();

  const std::string& Folder() const { return folder_; }

 private:
  struct Job {
    std::string key;
    int w = 0, h = 0, pitch = 0;
    std::shared_ptr<const void> argb;
  };
  void Run();
  void Write(const Job& job);
  void Trim();

  std::string folder_;
  uint64_t budget_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  bool busy_ = false;
  bool stop_ = false;
  std::thread writer_;
};

}  // namespace eng
