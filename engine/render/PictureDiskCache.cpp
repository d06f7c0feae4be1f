/*
 * Keeps drawn pictures on disk as raw 4-byte pixels, one file per key, where the key is a hash of
 * everything that shapes the picture. Loads read the file on the calling thread without a lock,
 * while stores are queued for a single writer thread. The queue and the busy and stop flags are
 * shared under one mutex. A file counts as a hit only if its start mark, size, pixels and end mark
 * are all there, so a cut-off file is a miss.
 */
#include "engine/render/PictureDiskCache.h"

#include <SDL_image.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>

namespace eng {

namespace fs = std::filesystem;

namespace {

constexpr char kMagic[8] = {'Q', 'F', 'P', 'X', '1', 0, 0, 0};
constexpr char kEnd[8] = {'Q', 'F', 'P', 'X', 'E', 'N', 'D', 0};

// Passing the previous result as h chains several buffers into one hash, as Key does.
uint64_t Fnv1a(const void* data, size_t n, uint64_t h = 1469598103934665603ull) {
  const auto* p = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < n; ++i) {
    h ^= p[i];
    h *= 1099511628211ull;
  }
  return h;
}

struct FileCloser {
  void operator()(std::FILE* f) const { std::fclose(f); }
};
using File = std::unique_ptr<std::FILE, FileCloser>;

}  // namespace

// The thread may enter Run before the constructor returns, so the members Run uses must be
// declared ahead of writer_.
PictureDiskCache::PictureDiskCache(std::string folder, uint64_t budgetBytes)
    : folder_(std::move(folder)), budget_(budgetBytes), writer_([this] { Run(); }) {}

PictureDiskCache::~PictureDiskCache() {
  {
    // Set under the mutex so that the writer cannot miss it between testing its condition and
    // going to sleep. Jobs still queued are written before join returns.
    std::lock_guard<std::mutex> lock(mutex_);
    stop_ = true;
  }
  wake_.notify_all();
  writer_.join();
}

std::string PictureDiskCache::Key(const std::string& sourceBytes, int w, int h, const PictureVariant& v) {
  uint64_t hash = Fnv1a(sourceBytes.data(), sourceBytes.size());
  const int32_t size[2] = {w, h};
  hash = Fnv1a(size, sizeof size, hash);
  // Flags become floats so that the array has no padding bytes, whose values would make the hash
  // vary.
  const float prep[6] = {v.mirrorX ? 1.0f : 0.0f, v.mirrorY ? 1.0f : 0.0f, v.tint.r, v.tint.g, v.tint.b, v.tint.a};
  hash = Fnv1a(prep, sizeof prep, hash);
  hash = Fnv1a(&v.angle, sizeof v.angle, hash);
  // Another rasterizer may draw other pixels.
  const SDL_version* image = IMG_Linked_Version();
  const int version[3] = {image->major, image->minor, image->patch};
  hash = Fnv1a(version, sizeof version, hash);
  char name[64];
  std::snprintf(name, sizeof name, "%016llx-%dx%d", static_cast<unsigned long long>(hash), w, h);
  return name;
}

namespace {

// Opens the file and reads its size, or null.
File OpenPixels(const std::string& path, int32_t size[2]) {
  File f(std::fopen(path.c_str(), "rb"));
  if (!f) return nullptr;
  char magic[8];
  if (std::fread(magic, 1, 8, f.get()) != 8 || std::memcmp(magic, kMagic, 8) != 0) return nullptr;
  if (std::fread(size, sizeof(int32_t) * 2, 1, f.get()) != 1) return nullptr;
  // Bounds the allocation in Load: 16384 x 16384 pixels of 4 bytes is 1 GiB.
  if (size[0] <= 0 || size[1] <= 0 || size[0] > 16384 || size[1] > 16384) return nullptr;
  return f;
}

// Whether the file ends right after its end mark.
bool EndsWhole(std::FILE* f) {
  char end[8];
  if (std::fread(end, 1, 8, f) != 8 || std::memcmp(end, kEnd, 8) != 0) return false;
  return std::fgetc(f) == EOF;
}

}  // namespace

bool PictureDiskCache::Load(const std::string& key, Pixels& out) const {
  int32_t size[2];
  File f = OpenPixels(folder_ + "/" + key + ".px", size);
  if (!f) return false;
  out.w = size[0];
  out.h = size[1];
  out.argb.resize(static_cast<size_t>(out.w) * static_cast<size_t>(out.h));
  // On a short read out already has its new size and some pixels, so its content counts only when
  // the result is true.
  if (std::fread(out.argb.data(), 4, out.argb.size(), f.get()) != out.argb.size()) return false;
  return EndsWhole(f.get());
}

bool PictureDiskCache::LoadInto(const std::string& key, int w, int h, void* dst, int pitch) const {
  int32_t size[2];
  File f = OpenPixels(folder_ + "/" + key + ".px", size);
  if (!f || size[0] != w || size[1] != h || pitch < w * 4) return false;
  auto* rows = static_cast<uint8_t*>(dst);
  const size_t rowBytes = static_cast<size_t>(w) * 4u;
  // Rows without padding go in one read. Otherwise each row is read to its own start: with w = 3
  // and pitch 16, 12 bytes are filled and 4 left untouched.
  if (pitch == w * 4) {
    if (std::fread(rows, rowBytes, static_cast<size_t>(h), f.get()) != static_cast<size_t>(h)) return false;
  } else {
    for (int y = 0; y < h; ++y)
      if (std::fread(rows + static_cast<ptrdiff_t>(y) * pitch, 1, rowBytes, f.get()) != rowBytes) return false;
  }
  return EndsWhole(f.get());
}

void PictureDiskCache::Store(const std::string& key, int w, int h, std::shared_ptr<const void> argb, int pitch) {
  if (w <= 0 || h <= 0 || !argb || pitch < w * 4) return;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // The shared pointer keeps the pixels alive until the writer is done; they must not change
    // before then.
    jobs_.push_back({key, w, h, pitch, std::move(argb)});
  }
  wake_.notify_one();
}

void PictureDiskCache::Flush() {
  std::unique_lock<std::mutex> lock(mutex_);
  // An empty queue is not enough: the last job leaves it before being written, and busy_ covers
  // that gap.
  idle_.wait(lock, [&] { return jobs_.empty() && !busy_; });
}

void PictureDiskCache::Run() {
  // The budget is checked only here, before the first job, so pictures stored in this run are not
  // trimmed by it.
  Trim();
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stop_ || !jobs_.empty(); });
    // Stopping is honoured only once the queue is empty.
    if (jobs_.empty()) {
      if (stop_) return;
      continue;
    }
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Unlocked during the disk work, so Store never waits for a file to be written.
    lock.unlock();
    Write(job);
    job.argb.reset();  // the pixels go as soon as they are on disk, before Flush returns
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}

void PictureDiskCache::Write(const Job& job) {
  std::error_code ec;
  fs::create_directories(folder_, ec);
  const std::string file = folder_ + "/" + job.key + ".px";
  // Written under another name and renamed when complete, so a reader never opens a half-written
  // picture under its key.
  const std::string temp = file + ".part";
  {
    File f(std::fopen(temp.c_str(), "wb"));
    if (!f) return;
    const int32_t size[2] = {job.w, job.h};
    bool ok = std::fwrite(kMagic, 1, 8, f.get()) == 8 && std::fwrite(size, sizeof size, 1, f.get()) == 1;
    const auto* rows = static_cast<const uint8_t*>(job.argb.get());
    const size_t rowBytes = static_cast<size_t>(job.w) * 4u;
    if (job.pitch == job.w * 4)
      ok = ok && std::fwrite(rows, rowBytes, static_cast<size_t>(job.h), f.get()) == static_cast<size_t>(job.h);
    else
      for (int y = 0; ok && y < job.h; ++y)
        ok = std::fwrite(rows + static_cast<ptrdiff_t>(y) * job.pitch, 1, rowBytes, f.get()) == rowBytes;
    ok = ok && std::fwrite(kEnd, 1, 8, f.get()) == 8;
    // Buffered bytes may fail to reach the disk only at close, so its result counts too. release()
    // keeps the smart pointer from closing the file again.
    if (std::fclose(f.release()) != 0) ok = false;
    if (!ok) {
      fs::remove(temp, ec);
      return;
    }
  }
  fs::rename(temp, file, ec);
  if (ec) fs::remove(temp, ec);
}

void PictureDiskCache::Trim() {
  std::error_code ec;
  uint64_t total = 0;
  std::vector<fs::path> files;
  for (fs::directory_iterator it(folder_, ec), end; !ec && it != end; it.increment(ec)) {
    if (!it->is_regular_file(ec)) continue;
    files.push_back(it->path());
    total += it->file_size(ec);
  }
  if (total <= budget_) return;
  // Pictures at sizes no longer used pile up: start again.
  for (const fs::path& p : files) fs::remove(p, ec);
}

}  // namespace eng
