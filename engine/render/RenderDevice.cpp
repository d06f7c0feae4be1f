#include "engine/render/RenderDevice.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <future>
#include <chrono>
#include <limits>
#include <thread>

#ifdef __SSE2__
#include <emmintrin.h>
#endif

#include "engine/core/Log.h"
#include "engine/render/Assets.h"
#include "engine/render/PictureDiskCache.h"
#include "engine/render/PictureSource.h"
#include "engine/render/PictureWorkers.h"
#include "engine/render/RowSplitter.h"
#include "engine/render/TexturePages.h"

namespace eng {

namespace {

RenderDevice* g_current = nullptr;

// Larger pictures than this are a mistake (a runaway scale), not a need.
constexpr int kMaxPictureSide = 4096;

struct SurfaceDeleter {
  void operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
};
using SurfacePtr = std::unique_ptr<SDL_Surface, SurfaceDeleter>;

Uint8 ToByte(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

SurfacePtr LoadSvg(const std::string& svg, int w, int h) {
  const std::string sized = PictureSource::SizedSvg(svg, w, h);
  SDL_RWops* rw = SDL_RWFromConstMem(sized.data(), static_cast<int>(sized.size()));
  if (!rw) return nullptr;
  SurfacePtr surface(IMG_LoadSizedSVG_RW(rw, w, h));
  SDL_RWclose(rw);
  return surface;
}

SurfacePtr LoadPng(const std::string& data, int w, int h) {
  SDL_RWops* rw = SDL_RWFromConstMem(data.data(), static_cast<int>(data.size()));
  if (!rw) return nullptr;
  SurfacePtr loaded(IMG_Load_RW(rw, 1));
  if (!loaded) return nullptr;
  SurfacePtr argb(SDL_ConvertSurfaceFormat(loaded.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!argb || (argb->w == w && argb->h == h)) return argb;
  SurfacePtr scaled(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888));
  if (!scaled) return nullptr;
  if (SDL_SoftStretchLinear(argb.get(), nullptr, scaled.get(), nullptr) != 0) return argb;
  return scaled;
}

// w x h ARGB8888 pixels at `into` (rows `pitch` bytes apart) as a surface
// that does not own them.
SurfacePtr Wrap(void* into, int w, int h, int pitch) {
  return SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(into, w, h, 32, pitch, SDL_PIXELFORMAT_ARGB8888));
}

// A large SVG drawn in horizontal strips at once, one thread each, straight
// into one ARGB8888 surface (the strips' pixel order converted on the way),
// or into the pixels at `into`: rasterizing is most of a scene's first frame,
// and one picture (a map section, a backdrop) can be most of that. Null when
// a strip fails.
SurfacePtr LoadSvgInStrips(const std::string& svg, int w, int h, int strips, void* into, int intoPitch) {
  SurfacePtr out(into ? Wrap(into, w, h, intoPitch)
                      : SurfacePtr(SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888)));
  if (!out || SDL_MUSTLOCK(out.get())) return nullptr;
  auto drawStrip = [&svg, &out, w, h](int y0, int rows) {
    const std::string strip = PictureSource::StripSvg(svg, w, h, y0, rows);
    if (strip.empty()) return false;
    SDL_RWops* rw = SDL_RWFromConstMem(strip.data(), static_cast<int>(strip.size()));
    if (!rw) return false;
    SurfacePtr part(IMG_LoadSizedSVG_RW(rw, w, rows));
    SDL_RWclose(rw);
    if (!part || part->w != w || part->h != rows || SDL_MUSTLOCK(part.get())) return false;
    auto* dst = static_cast<uint8_t*>(out->pixels) + static_cast<ptrdiff_t>(y0) * out->pitch;
    return SDL_ConvertPixels(w, rows, part->format->format, part->pixels, part->pitch, SDL_PIXELFORMAT_ARGB8888, dst,
                             out->pitch) == 0;
  };
  std::vector<std::future<bool>> others;
  const int rowsEach = (h + strips - 1) / strips;
  for (int y0 = rowsEach; y0 < h; y0 += rowsEach)
    others.push_back(std::async(std::launch::async, drawStrip, y0, std::min(rowsEach, h - y0)));
  bool ok = drawStrip(0, std::min(rowsEach, h));
  for (auto& f : others) ok = f.get() && ok;
  return ok ? std::move(out) : nullptr;
}

// Pictures at least this many pixels are drawn in strips.
constexpr long kStripPixels = 512L * 512L;
// Prepared pictures at least this many pixels go up to the renderer in bands
// of this many rows.
constexpr long kBandedPixels = 256L * 256L;
constexpr int kBandRows = 32;
// Draws into the window of more pixels than this are split over threads.
constexpr long kSplitPixels = 128L * 1024L;
// A target of 1 MiB or more asked of the workers has its pages mapped in on
// a worker first (TexturePages): smaller ones cost the frame little to make.
constexpr long kPagedPixels = 512L * 512L;
// Room beyond the pixels for what SDL adds to the allocation (its alignment).
constexpr size_t kPageSlack = 4096;

int StripCount(int w, int h) {
  if (static_cast<long>(w) * h < kStripPixels || h < 64) return 1;
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  return std::clamp(cores, 1, 8);
}

// Mirrors and tints a 32-bit surface in place.
void Prepare(SDL_Surface* s, const RenderDevice::Variant& v) {
  if (!s || s->format->BytesPerPixel != 4 || SDL_MUSTLOCK(s)) return;
  auto* base = static_cast<uint8_t*>(s->pixels);
  if (v.mirrorX) {
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
      std::reverse(row, row + s->w);
    }
  }
  if (v.mirrorY) {
    std::vector<uint8_t> tmp(static_cast<size_t>(s->pitch));
    for (int y = 0, z = s->h - 1; y < z; ++y, --z) {
      uint8_t* a = base + static_cast<ptrdiff_t>(y) * s->pitch;
      uint8_t* b = base + static_cast<ptrdiff_t>(z) * s->pitch;
      std::memcpy(tmp.data(), a, tmp.size());
      std::memcpy(a, b, tmp.size());
      std::memcpy(b, tmp.data(), tmp.size());
    }
  }
  if (!(v.tint == Color::White())) {
    const SDL_PixelFormat* f = s->format;
    const Uint32 mr = ToByte(v.tint.r), mg = ToByte(v.tint.g), mb = ToByte(v.tint.b), ma = ToByte(v.tint.a);
    for (int y = 0; y < s->h; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
      for (int x = 0; x < s->w; ++x) {
        Uint8 r, g, b, a;
        SDL_GetRGBA(row[x], f, &r, &g, &b, &a);
        row[x] = SDL_MapRGBA(f, static_cast<Uint8>(r * mr / 255), static_cast<Uint8>(g * mg / 255),
                             static_cast<Uint8>(b * mb / 255), static_cast<Uint8>(a * ma / 255));
      }
    }
  }
}

bool AllOpaque(const SDL_Surface* s) {
  if (!s || s->format->BytesPerPixel != 4 || !s->format->Amask || SDL_MUSTLOCK(s)) return false;
  const Uint32 amask = s->format->Amask;
  const auto* base = static_cast<const uint8_t*>(s->pixels);
  for (int y = 0; y < s->h; ++y) {
    const auto* row = reinterpret_cast<const uint32_t*>(base + static_cast<ptrdiff_t>(y) * s->pitch);
    for (int x = 0; x < s->w; ++x)
      if ((row[x] & amask) != amask) return false;
  }
  return true;
}

// The picture rasterized (or scaled) to w x h, prepared as asked, ARGB8888.
// Given `into` (w x h pixels, rows `intoPitch` bytes apart, for an unturned
// picture), it is made there and the surface only points at them; null if it
// cannot be.
SurfacePtr DrawPicture(const PictureSource& source, int w, int h, const PictureVariant& variant,
                       void* into = nullptr, int intoPitch = 0) {
  const bool svg = source.GetKind() == PictureSource::Kind::Svg;
  if (into && variant.angle != 0) return nullptr;
  SurfacePtr surface;
  PictureVariant rest = variant;  // what is left to do on the pixels
  if (svg && variant.angle != 0) {
    int tw = 0, th = 0;
    const std::string turned =
        PictureSource::TurnedSvg(source.Data(), w, h, variant.angle, variant.mirrorX, variant.mirrorY, tw, th);
    if (!turned.empty()) {
      if (SDL_RWops* rw = SDL_RWFromConstMem(turned.data(), static_cast<int>(turned.size()))) {
        surface.reset(IMG_LoadSizedSVG_RW(rw, tw, th));
        SDL_RWclose(rw);
      }
    }
    rest.mirrorX = rest.mirrorY = false;
  } else {
    if (const int strips = StripCount(w, h); svg && strips > 1)
      surface = LoadSvgInStrips(source.Data(), w, h, strips, into, intoPitch);
    if (!surface) surface = svg ? LoadSvg(source.Data(), w, h) : LoadPng(source.Data(), w, h);
  }
  // The software renderer blends its own pixel order fastest.
  if (into && surface && surface->pixels != into) {
    // Made whole elsewhere (too small for strips, or a PNG): converted into place.
    if (surface->w != w || surface->h != h || SDL_MUSTLOCK(surface.get()) ||
        SDL_ConvertPixels(w, h, surface->format->format, surface->pixels, surface->pitch, SDL_PIXELFORMAT_ARGB8888,
                          into, intoPitch) != 0)
      return nullptr;
    surface = Wrap(into, w, h, intoPitch);
  }
  if (surface && surface->format->format != SDL_PIXELFORMAT_ARGB8888)
    surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (surface) Prepare(surface.get(), rest);
  return surface;
}

}  // namespace

RenderDevice::RenderDevice(SDL_Renderer* renderer, int width, int height)
    : renderer_(renderer), width_(width), height_(height), alive_(std::make_shared<int>(0)) {
  SDL_RendererInfo info;
  software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  previous_ = g_current;
  g_current = this;
  cacheGeneration_ = Assets::Generation();
}

void RenderDevice::UseDiskCache(const std::string& folder) {
  FinishPreparing();  // no job may still hold the old cache
  disk_.reset();
  DropWritten();
  if (!folder.empty()) disk_ = std::make_unique<PictureDiskCache>(folder);
}

RenderDevice::~RenderDevice() {
  deferred_.clear();
  workers_.reset();
  disk_.reset();  // waits for its writes, some perhaps from textures' pixels
  for (auto& [job, made] : done_) Release(*made);
  writing_.clear();
  for (Upload& up : uploads_) {
    if (up.texture) SDL_DestroyTexture(up.texture);
    Release(*up.made);
  }
  DiscardRecording();
  if (g_current == this) g_current = previous_;
}

RenderDevice* RenderDevice::Current() { return g_current; }

void RenderDevice::SetOutputSize(int width, int height) {
  width_ = width;
  height_ = height;
}

RenderDevice::PathEntry* RenderDevice::Entry(const std::string& spritePath) {
  if (cacheGeneration_ != Assets::Generation()) {
    ClearPictureCache();
    cacheGeneration_ = Assets::Generation();
  }
  auto it = cache_.find(spritePath);
  if (it == cache_.end()) {
    PathEntry entry;
    entry.source = PictureSource::Find(spritePath);
    it = cache_.emplace(spritePath, std::move(entry)).first;
  }
  return it->second.source->Exists() ? &it->second : nullptr;
}

struct RenderDevice::Made {
  PictureDiskCache::Pixels stored;  // read from disk: the surface points into it
  // Shared with the disk cache's writer while it writes a new picture.
  std::shared_ptr<SDL_Surface> surface;
  bool fromDisk = false;
  bool opaque = false;
  // The software renderer's texture, locked, for the picture to be made
  // straight into its pixels: a texture made from a surface would be a
  // second copy of them (and the disk cache's writer a third) for a moment.
  Target into;
  bool direct = false;                  // made in `into`
  std::weak_ptr<const void> writing;    // alive while the disk cache writes `into`
};

void RenderDevice::Make(const PictureSource& source, int w, int h, const Variant& variant, PictureDiskCache* disk,
                        Made& out) {
  void* const into = out.into.pixels;
  // A launch before this one may have left the very pixels on disk.
  std::string key;
  if (disk) {
    key = PictureDiskCache::Key(source.Data(), w, h, variant);
    if (into && disk->LoadInto(key, w, h, into, out.into.pitch)) {
      out.surface = Wrap(into, w, h, out.into.pitch);
    } else if (!into && disk->Load(key, out.stored)) {
      out.surface = SurfacePtr(SDL_CreateRGBSurfaceWithFormatFrom(out.stored.argb.data(), out.stored.w, out.stored.h,
                                                                  32, out.stored.w * 4, SDL_PIXELFORMAT_ARGB8888));
    }
    out.fromDisk = out.surface != nullptr;
  }
  if (!out.surface) {
    out.stored = {};
    if (into) out.surface = DrawPicture(source, w, h, variant, into, out.into.pitch);
    if (!out.surface) out.surface = DrawPicture(source, w, h, variant);
    if (out.surface && disk && out.surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
        !SDL_MUSTLOCK(out.surface.get())) {
      // The writer keeps the surface, or for pixels in the texture a token
      // the texture is kept for, until the file is written.
      std::shared_ptr<const void> owner = out.surface;
      if (into && out.surface->pixels == into) {
        owner = std::make_shared<char>(0);
        out.writing = owner;
      }
      disk->Store(key, out.surface->w, out.surface->h, std::shared_ptr<const void>(owner, out.surface->pixels),
                  out.surface->pitch);
    }
  }
  out.direct = into && out.surface && out.surface->pixels == into;
  out.opaque = AllOpaque(out.surface.get());
}

RenderDevice::Target RenderDevice::LockTarget(int w, int h, const Variant& variant) {
  Target target;
  if (!software_ || variant.angle != 0 || static_cast<long>(w) * h < kBandedPixels) return target;
  target.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
  if (target.texture && SDL_LockTexture(target.texture, nullptr, &target.pixels, &target.pitch) != 0) {
    SDL_DestroyTexture(target.texture);
    target = {};
  }
  return target;
}

void RenderDevice::Release(Made& made) {
  if (!made.into.texture) return;
  SDL_UnlockTexture(made.into.texture);
  if (made.direct && !made.writing.expired())
    writing_.push_back({std::make_shared<Texture>(made.into.texture, made.surface->w, made.surface->h,
                                                  std::weak_ptr<void>(alive_)),
                        made.writing});
  else
    SDL_DestroyTexture(made.into.texture);
  made.into = {};
}

void RenderDevice::DropWritten() {
  writing_.erase(std::remove_if(writing_.begin(), writing_.end(), [](const Writing& w) { return w.token.expired(); }),
                 writing_.end());
}

std::shared_ptr<Texture> RenderDevice::Adopt(PathEntry& entry, int w, int h, const Variant& variant, Made& made) {
  SDL_Texture* t = nullptr;
  if (made.direct) {
    SDL_UnlockTexture(made.into.texture);
    t = made.into.texture;
    made.into = {};
    ++stats_.inPlace;
  } else {
    Release(made);  // made elsewhere: the texture is made from the surface
    if (made.surface) t = TextureFrom(made.surface.get());
  }
  std::shared_ptr<Texture> texture = Keep(entry, w, h, variant, made, t);
  // Its pixels are still being written to disk: it stays until they are,
  // whoever lets go of it.
  if (texture && made.direct && !made.writing.expired()) writing_.push_back({texture, made.writing});
  return texture;
}

std::shared_ptr<Texture> RenderDevice::Keep(PathEntry& entry, int w, int h, const Variant& variant, const Made& made,
                                            SDL_Texture* t) {
  if (made.fromDisk)
    ++stats_.fromDisk;
  else
    ++stats_.rasterized;
  std::shared_ptr<Texture> texture;
  if (t) {
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    if (!software_) SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
    texture = std::make_shared<Texture>(t, made.surface->w, made.surface->h, std::weak_ptr<void>(alive_));
    texture->SetOpaque(made.opaque);
  }
  if (!texture) Log::Warning("Could not rasterize sprite " + entry.source->Path() + ": " + std::string(SDL_GetError()));
  CacheEntry ce;
  ce.w = w;
  ce.h = h;
  ce.variant = variant;
  ce.texture = texture;
  ce.lastUse = ++useClock_;
  ce.bytes = texture ? static_cast<size_t>(texture->Width()) * static_cast<size_t>(texture->Height()) * 4u : 0u;
  stats_.cachedBytes += ce.bytes;
  entry.sizes.push_back(std::move(ce));
  ++stats_.cachedPictures;
  if (stats_.cachedBytes > cacheBudget_) Evict();
  return texture;
}

std::shared_ptr<Texture> RenderDevice::Rasterize(PathEntry& entry, int w, int h, const Variant& variant) {
  if (prepareAhead_) {
    Request(entry, w, h, variant);
    return nullptr;
  }
  Made made;
  made.into = LockTarget(w, h, variant);
  Make(*entry.source, w, h, variant, disk_.get(), made);
  return Adopt(entry, w, h, variant, made);
}

void RenderDevice::Request(PathEntry& entry, int w, int h, const Variant& variant) {
  ++missing_;
  Ask(entry, w, h, variant);
}

void RenderDevice::Prefetch(const std::string& spritePath, int w, int h, const Variant& variant) {
  if (!prepareAhead_ && !finishMovingLater_) return;
  w = std::clamp(w, 1, kMaxPictureSide);
  h = std::clamp(h, 1, kMaxPictureSide);
  PathEntry* entry = Entry(spritePath);
  if (!entry) return;
  for (const CacheEntry& ce : entry->sizes)
    if (ce.w == w && ce.h == h && ce.variant == variant) return;
  Ask(*entry, w, h, variant, /*spare=*/true);
}

bool RenderDevice::Ask(PathEntry& entry, int w, int h, const Variant& variant, bool spare) {
  const std::string& path = entry.source->Path();
  for (const Job& j : pending_)
    if (j.w == w && j.h == h && j.variant == variant && j.path == path) return false;
  Job job{path, w, h, variant};
  pending_.push_back(job);
  if (WantsPages(w, h, variant)) {
    // Its texture's pages are mapped in by a worker first; TakePaged makes
    // the texture on them and posts the picture.
    const size_t bytes = static_cast<size_t>(w) * static_cast<size_t>(h) * 4u + kPageSlack;
    auto prepare = [this, job, spare, bytes] {
      std::unique_ptr<TexturePages::Block> block = TexturePages::Prepare(bytes);
      std::lock_guard<std::mutex> lock(doneMutex_);
      paged_.push_back({job, spare, std::move(block)});
    };
    Post(std::move(prepare), spare);
    return true;
  }
  if (software_ && variant.angle == 0 && static_cast<long>(w) * h >= kBandedPixels) {
    // Its texture, made straight away, would be allocated and zeroed by the
    // frame that asks (the build frame asks for every large picture of a
    // scene at once): it is made at the start of a later frame instead.
    waiting_.push_back({job, entry.source, spare});
    return true;
  }
  PostMake(job, entry.source, Target{}, spare);
  return true;
}

void RenderDevice::StartWaiting(bool all) {
  // One large texture a frame, and more while they stay small together.
  constexpr long kPixelsAFrame = 1024L * 1024L;
  long pixels = 0;
  size_t k = 0;
  for (; k < waiting_.size(); ++k) {
    const Waiting& w = waiting_[k];
    const long size = static_cast<long>(w.job.w) * w.job.h;
    if (!all && k > 0 && pixels + size > kPixelsAFrame) break;
    pixels += size;
    ++stats_.startedLater;
    PostMake(w.job, w.source, LockTarget(w.job.w, w.job.h, w.job.variant), w.spare);
  }
  waiting_.erase(waiting_.begin(), waiting_.begin() + static_cast<long>(k));
}

bool RenderDevice::WantsPages(int w, int h, const Variant& variant) const {
  return software_ && variant.angle == 0 && static_cast<long>(w) * h >= kPagedPixels && TexturePages::Installed();
}

void RenderDevice::PostMake(const Job& job, std::shared_ptr<const PictureSource> source, Target into, bool spare) {
  PictureDiskCache* disk = disk_.get();
  auto work = [this, job, source = std::move(source), disk, into] {
    auto made = std::make_unique<Made>();
    made->into = into;
    Make(*source, job.w, job.h, job.variant, disk, *made);
    std::lock_guard<std::mutex> lock(doneMutex_);
    done_.emplace_back(job, std::move(made));
  };
  Post(std::move(work), spare);
}

int RenderDevice::TakePaged() {
  std::vector<Paged> paged;
  {
    std::lock_guard<std::mutex> lock(doneMutex_);
    paged.swap(paged_);
  }
  int posted = 0;
  for (Paged& p : paged) {
    auto it = cache_.find(p.job.path);
    if (it == cache_.end() || !it->second.source->Exists()) {
      // The cache was emptied meanwhile (the assets moved): no longer asked for.
      pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                    [&](const Job& j) {
                                      return j.w == p.job.w && j.h == p.job.h && j.variant == p.job.variant &&
                                             j.path == p.job.path;
                                    }),
                     pending_.end());
      continue;
    }
    Target into;
    {
      // SDL zeroes the texture's pixels in pages already mapped in.
      TexturePages::Offer offer(std::move(p.block));
      into = LockTarget(p.job.w, p.job.h, p.job.variant);
    }
    PostMake(p.job, it->second.source, into, p.spare);
    ++posted;
  }
  return posted;
}

PictureWorkers& RenderDevice::Workers() {
  if (!workers_) {
    // Rasterizing is memory-bound past a few threads, and the frame thread
    // and the strips of large pictures want cores too.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    workers_ = std::make_unique<PictureWorkers>(std::clamp(cores / 2, 1, 4));
  }
  return *workers_;
}

void RenderDevice::PostWork(std::function<void()> job) { Post(std::move(job), false); }

void RenderDevice::Post(std::function<void()> job, bool spare) {
  if (!spare) ++posted_;
  // While a frame is recorded its jobs wait for the end of it: workers
  // starting on them at once (allocating, reading, mapping memory) would
  // have the frame thread wait on the allocator's and the kernel's locks.
  if (recording_) {
    deferred_.push_back({std::move(job), spare});
    return;
  }
  if (spare) {
    Workers().PostSpare(std::move(job));
  } else {
    Workers().Post(std::move(job));
  }
}

void RenderDevice::PostDeferred() {
  std::vector<Deferred> jobs;
  jobs.swap(deferred_);
  for (Deferred& d : jobs) {
    if (d.spare) {
      Workers().PostSpare(std::move(d.job));
    } else {
      Workers().Post(std::move(d.job));
    }
  }
}

int RenderDevice::TakePrepared(double seconds) {
  StartWaiting(!std::isfinite(seconds));
  TakePaged();
  {
    std::lock_guard<std::mutex> lock(doneMutex_);
    for (auto& [job, made] : done_) uploads_.push_back({std::move(job), std::move(made), nullptr, 0});
    done_.clear();
  }
  if (uploads_.empty()) return 0;
  using Clock = std::chrono::steady_clock;
  const bool unbounded = !std::isfinite(seconds);
  const Clock::time_point until =
      unbounded ? Clock::time_point::max()
                : Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
  bool worked = false;  // at least one step a call, however long it takes
  auto timeLeft = [&] { return !worked || unbounded || Clock::now() < until; };
  int taken = 0;
  size_t i = 0;
  for (; i < uploads_.size() && timeLeft(); ++i) {
    Upload& up = uploads_[i];
    const Job& job = up.job;
    auto done = [&] {
      pending_.erase(std::remove_if(pending_.begin(), pending_.end(),
                                    [&](const Job& j) {
                                      return j.w == job.w && j.h == job.h && j.variant == job.variant &&
                                             j.path == job.path;
                                    }),
                     pending_.end());
    };
    // A picture asked for before the cache was emptied (the assets moved) is
    // not this cache's; nor one made meanwhile by other means.
    auto it = cache_.find(job.path);
    bool known = it == cache_.end() || !it->second.source->Exists();
    if (!known)
      for (const CacheEntry& ce : it->second.sizes)
        known = known || (ce.w == job.w && ce.h == job.h && ce.variant == job.variant);
    if (known) {
      if (up.texture) SDL_DestroyTexture(up.texture);
      up.texture = nullptr;
      Release(*up.made);
      done();
      continue;
    }
    SDL_Surface* surface = up.made->surface.get();
    if (up.made->direct)
      surface = nullptr;  // already in its texture: nothing to upload
    else
      Release(*up.made);  // made elsewhere: its texture is made from the surface
    const bool large = surface && !SDL_MUSTLOCK(surface) && surface->format->format == SDL_PIXELFORMAT_ARGB8888 &&
                       static_cast<long>(surface->w) * surface->h >= kBandedPixels;
    if (large && !up.texture) {
      // Making a large texture is a step of its own (the renderer allocates
      // it: 3-11 ms for a backdrop of 1730 x 973 under llvmpipe on a loaded
      // machine): it is all a call does.
      if (worked && !unbounded) break;
      up.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888,
                                     software_ ? SDL_TEXTUREACCESS_STREAMING : SDL_TEXTUREACCESS_STATIC, surface->w,
                                     surface->h);
      if (up.texture && !unbounded) {
        worked = true;
        break;
      }
    }
    if (!large || !up.texture) {
      Adopt(it->second, job.w, job.h, job.variant, *up.made);
    } else {
      // A large picture goes up a band of rows at a time, so that no frame
      // spends long on it (a backdrop at a phone's resolution is tens of MiB).
      while (up.rows < surface->h && (!worked || timeLeft())) {
        const int rows = std::min(kBandRows, surface->h - up.rows);
        const SDL_Rect band{0, up.rows, surface->w, rows};
        SDL_UpdateTexture(up.texture, &band,
                          static_cast<const uint8_t*>(surface->pixels) + static_cast<ptrdiff_t>(up.rows) * surface->pitch,
                          surface->pitch);
        up.rows += rows;
        worked = true;
      }
      if (up.rows < surface->h) break;  // the rest on the next call
      Keep(it->second, job.w, job.h, job.variant, *up.made, up.texture);
      up.texture = nullptr;
    }
    worked = true;
    done();
    ++stats_.preparedAhead;
    ++taken;
  }
  uploads_.erase(uploads_.begin(), uploads_.begin() + static_cast<long>(i));
  return taken;
}

void RenderDevice::FinishPreparing() {
  StartWaiting(true);
  PostDeferred();
  if (!workers_) return;
  workers_->WaitIdle();
  // Pictures whose pages were being mapped in are posted now, and waited for.
  while (TakePaged() > 0) {
    PostDeferred();
    workers_->WaitIdle();
  }
  TakePrepared(std::numeric_limits<double>::infinity());
  pending_.clear();
}

void RenderDevice::SetPrepareAhead(bool on) { prepareAhead_ = on; }

std::shared_ptr<Texture> RenderDevice::Picture(const std::string& spritePath, int w, int h, const Variant& variant) {
  w = std::clamp(w, 1, kMaxPictureSide);
  h = std::clamp(h, 1, kMaxPictureSide);
  PathEntry* entry = Entry(spritePath);
  if (!entry) return nullptr;
  for (CacheEntry& ce : entry->sizes) {
    if (ce.w == w && ce.h == h && ce.variant == variant) {
      ce.lastUse = ++useClock_;
      return ce.texture;
    }
  }
  return Rasterize(*entry, w, h, variant);
}

std::shared_ptr<Texture> RenderDevice::PictureNear(const std::string& spritePath, int w, int h,
                                                   const Variant& variant) {
  w = std::clamp(w, 1, kMaxPictureSide);
  h = std::clamp(h, 1, kMaxPictureSide);
  PathEntry* entry = Entry(spritePath);
  if (!entry) return nullptr;
  CacheEntry* best = nullptr;
  float bestError = std::numeric_limits<float>::max();
  for (CacheEntry& ce : entry->sizes) {
    if (!(ce.variant == variant)) continue;
    float ex = std::fabs(static_cast<float>(ce.w - w)) / static_cast<float>(w);
    float ey = std::fabs(static_cast<float>(ce.h - h)) / static_cast<float>(h);
    if (ex <= 0.1f && ey <= 0.1f && ex + ey < bestError) {
      best = &ce;
      bestError = ex + ey;
    }
  }
  if (best) {
    best->lastUse = ++useClock_;
    return best->texture;
  }
  if (finishMovingLater_ && !prepareAhead_) {
    // The nearest size made so far stands in until the workers have this one.
    CacheEntry* nearest = nullptr;
    long nearestGap = std::numeric_limits<long>::max();
    for (CacheEntry& ce : entry->sizes) {
      if (!(ce.variant == variant) || !ce.texture) continue;
      const long gap = std::labs(static_cast<long>(ce.w) - w) + std::labs(static_cast<long>(ce.h) - h);
      if (gap < nearestGap) {
        nearest = &ce;
        nearestGap = gap;
      }
    }
    if (nearest) {
      // One job for sizes close together: an animation asks for a new one
      // each frame while the first is being made.
      bool near = false;
      for (const Job& j : pending_)
        near = near || (j.path == entry->source->Path() && j.variant == variant &&
                        std::fabs(static_cast<float>(j.w - w)) <= 0.1f * static_cast<float>(w) &&
                        std::fabs(static_cast<float>(j.h - h)) <= 0.1f * static_cast<float>(h));
      if (!near) Request(*entry, w, h, variant);
      nearest->lastUse = ++useClock_;
      return nearest->texture;
    }
  }
  return Rasterize(*entry, w, h, variant);
}

Vector2 RenderDevice::PictureSize(const std::string& spritePath) {
  PathEntry* entry = Entry(spritePath);
  return entry ? entry->source->NaturalSize() : Vector2{};
}

std::shared_ptr<Texture> RenderDevice::CreateTexture(int w, int h, const void* rgbaPixels, int pitch) {
  if (w <= 0 || h <= 0 || !rgbaPixels) return nullptr;
  SurfacePtr surface(
      SDL_CreateRGBSurfaceWithFormatFrom(const_cast<void*>(rgbaPixels), w, h, 32, pitch, SDL_PIXELFORMAT_RGBA32));
  if (!surface) return nullptr;
  if (software_) surface.reset(SDL_ConvertSurfaceFormat(surface.get(), SDL_PIXELFORMAT_ARGB8888, 0));
  if (!surface) return nullptr;
  SDL_Texture* t = TextureFrom(surface.get());
  if (!t) return nullptr;
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  return std::make_shared<Texture>(t, w, h, std::weak_ptr<void>(alive_));
}

SDL_Texture* RenderDevice::TextureFrom(SDL_Surface* surface) {
  // A software texture is pixels in memory either way; a streaming one can
  // be locked, so the device can read it (BlitScaledInPlace).
  if (!software_ || surface->format->format != SDL_PIXELFORMAT_ARGB8888 || SDL_MUSTLOCK(surface))
    return SDL_CreateTextureFromSurface(renderer_, surface);
  SDL_Texture* t =
      SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, surface->w, surface->h);
  if (t && SDL_UpdateTexture(t, nullptr, surface->pixels, surface->pitch) != 0) {
    SDL_DestroyTexture(t);
    t = nullptr;
  }
  return t;
}

void RenderDevice::Submit(const Command& c) {
  // While a frame is recorded it is drawn only if it differs from the one shown.
  if (recording_)
    commands_.push_back(c);
  else
    Execute(c);
}

void RenderDevice::DrawTexture(const Texture& tex, const Rect& dst, float angleDegrees, Vector2 pivot, bool flipX,
                               bool flipY, Color tint) {
  SDL_Texture* t = tex.Handle();
  if (!t || tint.a <= 0.0f || dst.width <= 0 || dst.height <= 0) return;
  ++stats_.draws;
  Command c;
  c.kind = Command::Kind::Texture;
  c.handle = t;
  c.serial = tex.Serial();
  c.opaque = tex.Opaque();
  c.texW = tex.Width();
  c.texH = tex.Height();
  c.dst = dst;
  c.angle = angleDegrees;
  c.pivot = pivot;
  c.flipX = flipX;
  c.flipY = flipY;
  c.color = tint;
  Submit(c);
}

void RenderDevice::DrawTextureRegion(const Texture& tex, const Rect& src, const Rect& dst, Color tint) {
  SDL_Texture* t = tex.Handle();
  if (!t || tint.a <= 0.0f || dst.width <= 0 || dst.height <= 0 || src.width <= 0 || src.height <= 0) return;
  ++stats_.draws;
  Command c;
  c.kind = Command::Kind::Region;
  c.handle = t;
  c.serial = tex.Serial();
  c.opaque = tex.Opaque();
  c.texW = tex.Width();
  c.texH = tex.Height();
  c.src = src;
  c.dst = dst;
  c.color = tint;
  Submit(c);
}

void RenderDevice::FillRect(const Rect& r, Color c) {
  if (c.a <= 0.0f || r.width <= 0 || r.height <= 0) return;
  Command cmd;
  cmd.kind = Command::Kind::Fill;
  cmd.dst = r;
  cmd.color = c;
  Submit(cmd);
}

namespace {
// a * b / 255 for a, b in 0..255, as SDL's blenders compute it.
inline uint32_t Mul255(uint32_t a, uint32_t b) {
  const uint32_t x = a * b;
  return (x + 1 + (x >> 8)) >> 8;
}
}  // namespace

bool RenderDevice::BlendFillInPlace(const Command& c) {
  // A veil over the whole window is the costliest draw of a software frame:
  // SDL's blended fill goes pixel by pixel through a general routine. The
  // same arithmetic here (tests/engine/render: equal to SDL's, bit for bit)
  // runs several times faster.
  SDL_Surface* s = WindowPixels();
  if (!s) return false;
  const Rect& d = c.dst;
  // On whole pixels only: the renderer's own rounding of the rest is not repeated here.
  if (d.x != std::floor(d.x) || d.y != std::floor(d.y) || d.width != std::floor(d.width) ||
      d.height != std::floor(d.height) || std::fabs(d.x) > 1e6f || std::fabs(d.y) > 1e6f || d.width > 1e6f ||
      d.height > 1e6f)
    return false;
  const bool alpha = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  ++stats_.fillsInPlace;
  SDL_Rect r{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.width), static_cast<int>(d.height)};
  const SDL_Rect all{0, 0, s->w, s->h};
  if (!SDL_IntersectRect(&r, &all, &r)) return true;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&r, &clip, &r)) return true;
  }
  SDL_RenderFlush(renderer_);  // what was drawn before reaches the pixels first
  const uint32_t a = ToByte(c.color.a), inva = 255 - a;
  const uint32_t pr = Mul255(ToByte(c.color.r), a), pg = Mul255(ToByte(c.color.g), a),
                 pb = Mul255(ToByte(c.color.b), a);
#ifdef __SSE2__
  // Four pixels at a time, each channel a 16-bit lane: a * b fits, and so
  // does the division's rounding term.
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1);
  const __m128i inv = _mm_set1_epi16(static_cast<short>(inva));
  const short sa0 = static_cast<short>(a), sr0 = static_cast<short>(pr), sg0 = static_cast<short>(pg),
              sb0 = static_cast<short>(pb);
  const __m128i add = _mm_set_epi16(sa0, sr0, sg0, sb0, sa0, sr0, sg0, sb0);
  const __m128i keep = _mm_set1_epi32(alpha ? -1 : 0x00FFFFFF);
  auto blend = [&](__m128i v) {
    const __m128i x = _mm_mullo_epi16(v, inv);
    return _mm_add_epi16(_mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8), add);
  };
#endif
  auto rows = [&](int from, int to) {
    for (int y = r.y + from; y < r.y + to; ++y) {
      auto* row =
          reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
      int x = r.x;
#ifdef __SSE2__
      for (; x + 4 <= r.x + r.w; x += 4) {
        const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
        const __m128i out = _mm_packus_epi16(blend(_mm_unpacklo_epi8(v, zero)), blend(_mm_unpackhi_epi8(v, zero)));
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(out, keep));
      }
#endif
      for (; x < r.x + r.w; ++x) {
        const uint32_t p = row[x];
        const uint32_t sr = Mul255(inva, (p >> 16) & 0xFF) + pr;
        const uint32_t sg = Mul255(inva, (p >> 8) & 0xFF) + pg;
        const uint32_t sb = Mul255(inva, p & 0xFF) + pb;
        const uint32_t sa = alpha ? Mul255(inva, p >> 24) + a : 0;
        row[x] = (sa << 24) | (sr << 16) | (sg << 8) | sb;
      }
    }
  };
  SplitRows(r.w, r.h, rows);
  return true;
}

void RenderDevice::SplitRows(int width, int height, const std::function<void(int, int)>& rows) {
  if (static_cast<long>(width) * height < kSplitPixels) {
    rows(0, height);
    return;
  }
  if (!rowSplitter_) {
    // A few helpers: the copies are bound by memory more than by cores.
    const int cores = static_cast<int>(std::thread::hardware_concurrency());
    rowSplitter_ = std::make_unique<RowSplitter>(std::clamp(cores / 4, 0, 3));
  }
  rowSplitter_->Run(height, rows);
}

bool RenderDevice::CopyInPlace(const Command& c) {
  // An opaque picture copied upright at its own size (a backdrop): every
  // pixel of the window, a conversion SDL does on one thread.
  SDL_Surface* s = WindowPixels();
  if (!s || c.kind != Command::Kind::Texture || c.angle != 0.0f || c.flipX || c.flipY) return false;
  if (ToByte(c.color.r) != 255 || ToByte(c.color.g) != 255 || ToByte(c.color.b) != 255 || ToByte(c.color.a) != 255)
    return false;
  // The destination as the renderer takes it: truncated to whole pixels.
  const Rect& d = c.dst;
  constexpr float kFar = 1 << 24;
  if (!(std::fabs(d.x) < kFar && std::fabs(d.y) < kFar && d.width < kFar && d.height < kFar)) return false;
  SDL_Rect dst{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.width), static_cast<int>(d.height)};
  if (dst.w != c.texW || dst.h != c.texH) return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  if (SDL_QueryTexture(c.handle, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || tw != c.texW || th != c.texH)
    return false;
  // Clipped as SDL clips an unscaled blit: the same pixels, fewer of them.
  SDL_Rect area{0, 0, s->w, s->h};
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect clip;
    SDL_RenderGetClipRect(renderer_, &clip);
    if (!SDL_IntersectRect(&area, &clip, &area)) return true;
  }
  SDL_Rect out;
  if (!SDL_IntersectRect(&dst, &area, &out)) return true;
  SDL_RenderFlush(renderer_);  // what was drawn before reaches the pixels first
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.handle, nullptr, &pixels, &pitch) != 0) return false;
  ++stats_.copiesInPlace;
  const bool alpha = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  const int sx = out.x - dst.x, sy = out.y - dst.y;
  SplitRows(out.w, out.h, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      const auto* src = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                          static_cast<ptrdiff_t>(sy + y) * pitch) +
                        sx;
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                              static_cast<ptrdiff_t>(out.y + y) * s->pitch) +
                  out.x;
      if (alpha) {
        std::memcpy(row, src, static_cast<size_t>(out.w) * 4u);
        continue;
      }
      int x = 0;
#ifdef __SSE2__
      const __m128i keep = _mm_set1_epi32(0x00FFFFFF);
      for (; x + 4 <= out.w; x += 4)
        _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x),
                         _mm_and_si128(_mm_loadu_si128(reinterpret_cast<const __m128i*>(src + x)), keep));
#endif
      for (; x < out.w; ++x) row[x] = src[x] & 0x00FFFFFFu;
    }
  });
  SDL_UnlockTexture(c.handle);
  return true;
}

bool RenderDevice::ClearInPlace(const Command& c) {
  SDL_Surface* s = WindowPixels();
  if (!s) return false;
  SDL_RenderFlush(renderer_);
  const Uint32 value = SDL_MapRGBA(s->format, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b),
                                   ToByte(c.color.a));
  SplitRows(s->w, s->h, [&](int from, int to) {
    for (int y = from; y < to; ++y) {
      auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + static_cast<ptrdiff_t>(y) * s->pitch);
      std::fill(row, row + s->w, value);
    }
  });
  return true;
}

bool RenderDevice::Covers(const Command& c, const Box& area) {
  // Whatever was under it, an opaque upright copy at its own size leaves
  // the same pixels: a clear it covers is not drawn.
  if (c.kind != Command::Kind::Texture || !c.opaque || c.angle != 0.0f || c.flipX || c.flipY || c.color.a < 1.0f)
    return false;
  constexpr float kFar = 1 << 24;
  const Rect& d = c.dst;
  if (!(std::fabs(d.x) < kFar && std::fabs(d.y) < kFar && d.width < kFar && d.height < kFar)) return false;
  const int x = static_cast<int>(d.x), y = static_cast<int>(d.y), w = static_cast<int>(d.width),
            h = static_cast<int>(d.height);
  return w == c.texW && h == c.texH && x <= area.x0 && y <= area.y0 && x + w >= area.x1 && y + h >= area.y1;
}

SDL_Surface* RenderDevice::WindowPixels() const {
  if (!software_ || SDL_GetRenderTarget(renderer_)) return nullptr;
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  SDL_Surface* s = window ? SDL_GetWindowSurface(window) : nullptr;
  if (!s || SDL_MUSTLOCK(s)) return nullptr;
  const Uint32 format = s->format->format;
  return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888 ? s : nullptr;
}

bool RenderDevice::BlitScaledInPlace(const Command& c) {
  // A scaled translucent copy (a panel's stretched middle, a picture drawn
  // at a size on the move) goes through SDL's general per-pixel blitter.
  // The same sampling and arithmetic here (tests/engine/render: equal to
  // SDL's, bit for bit) runs several times faster. Only a copy that lies
  // wholly inside the clip and the output: SDL moves the sampling of a
  // clipped one.
  SDL_Surface* s = WindowPixels();
  if (!s) return false;
  // The destination as the renderer takes it: truncated to whole pixels.
  const Rect& d = c.dst;
  if (!(d.x >= 0 && d.y >= 0 && d.x + d.width <= static_cast<float>(s->w) &&
        d.y + d.height <= static_cast<float>(s->h)))
    return false;
  const SDL_Rect dst{static_cast<int>(d.x), static_cast<int>(d.y), static_cast<int>(d.width),
                     static_cast<int>(d.height)};
  SDL_Rect src{0, 0, c.texW, c.texH};
  if (c.kind == Command::Kind::Region)
    src = {static_cast<int>(std::lround(c.src.x)), static_cast<int>(std::lround(c.src.y)),
           static_cast<int>(std::lround(c.src.width)), static_cast<int>(std::lround(c.src.height))};
  if (dst.w <= 0 || dst.h <= 0 || src.w <= 0 || src.h <= 0 || src.x < 0 || src.y < 0 || src.x + src.w > c.texW ||
      src.y + src.h > c.texH || (src.w == dst.w && src.h == dst.h) || src.w > 0xFFFF || src.h > 0xFFFF ||
      dst.x + dst.w > s->w || dst.y + dst.h > s->h)
    return false;
  SDL_Rect clip{0, 0, s->w, s->h};
  if (SDL_RenderIsClipEnabled(renderer_)) SDL_RenderGetClipRect(renderer_, &clip);
  if (dst.x < clip.x || dst.y < clip.y || dst.x + dst.w > clip.x + clip.w || dst.y + dst.h > clip.y + clip.h)
    return false;
  Uint32 format = 0;
  int access = 0, tw = 0, th = 0;
  if (SDL_QueryTexture(c.handle, &format, &access, &tw, &th) != 0 || format != SDL_PIXELFORMAT_ARGB8888 ||
      access != SDL_TEXTUREACCESS_STREAMING || tw != c.texW || th != c.texH)
    return false;
  SDL_RenderFlush(renderer_);  // what was drawn before reaches the pixels first
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(c.handle, nullptr, &pixels, &pitch) != 0) return false;
  ++stats_.scaledInPlace;
  const uint32_t mr = ToByte(c.color.r), mg = ToByte(c.color.g), mb = ToByte(c.color.b), ma = ToByte(c.color.a);
  const bool alpha = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  // Sampling as SDL's nearest scaling: 16.16 steps from half a step in.
  const uint32_t incx = (static_cast<uint32_t>(src.w) << 16) / static_cast<uint32_t>(dst.w);
  const uint32_t incy = (static_cast<uint32_t>(src.h) << 16) / static_cast<uint32_t>(dst.h);
  columns_.resize(static_cast<size_t>(dst.w));
  for (uint32_t x = 0, pos = incx / 2; x < static_cast<uint32_t>(dst.w); ++x, pos += incx)
    columns_[x] = src.x + static_cast<int>(pos >> 16);
  const int* cols = columns_.data();
#ifdef __SSE2__
  const __m128i zero = _mm_setzero_si128(), one = _mm_set1_epi16(1), full = _mm_set1_epi16(255);
  const short smr = static_cast<short>(mr), smg = static_cast<short>(mg), smb = static_cast<short>(mb),
              sma = static_cast<short>(ma);
  const __m128i mod = _mm_set_epi16(sma, smr, smg, smb, sma, smr, smg, smb);
  const __m128i alphaLanes = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
  const __m128i keep = _mm_set1_epi32(alpha ? -1 : 0x00FFFFFF);
  // x / 255 for x up to 255 * 255, as SDL divides.
  auto div = [&](__m128i x) { return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, one), _mm_srli_epi16(x, 8)), 8); };
  auto blend = [&](__m128i sv, __m128i dv) {
    sv = div(_mm_mullo_epi16(sv, mod));  // colour and alpha modulation
    const __m128i a = _mm_shufflehi_epi16(_mm_shufflelo_epi16(sv, 0xFF), 0xFF);
    // Colour times its alpha; the alpha lane times 255 keeps the alpha.
    const __m128i by = _mm_or_si128(_mm_andnot_si128(alphaLanes, a), _mm_and_si128(alphaLanes, full));
    const __m128i pre = div(_mm_mullo_epi16(sv, by));
    return _mm_add_epi16(pre, div(_mm_mullo_epi16(_mm_sub_epi16(full, a), dv)));
  };
#endif
  auto divide = [](uint32_t x) { return (x + 1 + (x >> 8)) >> 8; };
  SplitRows(dst.w, dst.h, [&](int y0, int y1) {
  for (int y = y0; y < y1; ++y) {
    const uint32_t sy = static_cast<uint32_t>(src.y) + ((incy / 2 + static_cast<uint32_t>(y) * incy) >> 16);
    const auto* from = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(pixels) +
                                                         static_cast<ptrdiff_t>(sy) * pitch);
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) +
                                            static_cast<ptrdiff_t>(dst.y + y) * s->pitch) +
                dst.x;
    int x = 0;
#ifdef __SSE2__
    for (; x + 4 <= dst.w; x += 4) {
      const __m128i sv = _mm_set_epi32(static_cast<int>(from[cols[x + 3]]), static_cast<int>(from[cols[x + 2]]),
                                       static_cast<int>(from[cols[x + 1]]), static_cast<int>(from[cols[x]]));
      const __m128i dv = _mm_loadu_si128(reinterpret_cast<const __m128i*>(row + x));
      const __m128i lo = blend(_mm_unpacklo_epi8(sv, zero), _mm_unpacklo_epi8(dv, zero));
      const __m128i hi = blend(_mm_unpackhi_epi8(sv, zero), _mm_unpackhi_epi8(dv, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(row + x), _mm_and_si128(_mm_packus_epi16(lo, hi), keep));
    }
#endif
    for (; x < dst.w; ++x) {
      const uint32_t p = from[cols[x]], q = row[x];
      const uint32_t sa = divide((p >> 24) * ma);
      const uint32_t sr = divide(divide(((p >> 16) & 0xFF) * mr) * sa);
      const uint32_t sg = divide(divide(((p >> 8) & 0xFF) * mg) * sa);
      const uint32_t sb = divide(divide((p & 0xFF) * mb) * sa);
      const uint32_t inv = 255 - sa;
      const uint32_t r = sr + divide(inv * ((q >> 16) & 0xFF)), g = sg + divide(inv * ((q >> 8) & 0xFF)),
                     b = sb + divide(inv * (q & 0xFF));
      const uint32_t a = alpha ? sa + divide(inv * (q >> 24)) : 0;
      row[x] = (a << 24) | (r << 16) | (g << 8) | b;
    }
  }
  });
  SDL_UnlockTexture(c.handle);
  return true;
}

void RenderDevice::Execute(const Command& c) {
  switch (c.kind) {
    case Command::Kind::Clear:
      if (ClearInPlace(c)) return;
      SDL_SetRenderDrawColor(renderer_, ToByte(c.color.r), ToByte(c.color.g), ToByte(c.color.b), ToByte(c.color.a));
      SDL_RenderClear(renderer_);
      return;
    case Command::Kind::Texture: {
      SDL_Texture* t = c.handle;
      const Color tint = c.color;
      SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
      SDL_SetTextureAlphaMod(t, ToByte(tint.a));
      SDL_FRect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
      // An opaque picture drawn whole and upright is a plain copy (backgrounds).
      const bool copy = c.opaque && tint.a >= 1.0f && c.angle == 0.0f;
      if (copy ? CopyInPlace(c) : c.angle == 0.0f && !c.flipX && !c.flipY && BlitScaledInPlace(c)) return;
      SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      if (c.angle == 0.0f && !c.flipX && !c.flipY) {
        SDL_RenderCopyF(renderer_, t, nullptr, &d);
        return;
      }
      SDL_FPoint center{c.pivot.x, c.pivot.y};
      int flip = (c.flipX ? SDL_FLIP_HORIZONTAL : 0) | (c.flipY ? SDL_FLIP_VERTICAL : 0);
      SDL_RenderCopyExF(renderer_, t, nullptr, &d, c.angle, &center, static_cast<SDL_RendererFlip>(flip));
      return;
    }
    case Command::Kind::Region: {
      SDL_Texture* t = c.handle;
      const Color tint = c.color;
      SDL_SetTextureColorMod(t, ToByte(tint.r), ToByte(tint.g), ToByte(tint.b));
      SDL_SetTextureAlphaMod(t, ToByte(tint.a));
      SDL_Rect s{static_cast<int>(std::lround(c.src.x)), static_cast<int>(std::lround(c.src.y)),
                 static_cast<int>(std::lround(c.src.width)), static_cast<int>(std::lround(c.src.height))};
      SDL_FRect d{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
      const bool copy = c.opaque && tint.a >= 1.0f;
      if (!copy && BlitScaledInPlace(c)) return;
      SDL_SetTextureBlendMode(t, copy ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_RenderCopyF(renderer_, t, &s, &d);
      return;
    }
    case Command::Kind::Fill: {
      const Color col = c.color;
      if (col.a < 1.0f && BlendFillInPlace(c)) return;
      SDL_SetRenderDrawBlendMode(renderer_, col.a >= 1.0f ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
      SDL_SetRenderDrawColor(renderer_, ToByte(col.r), ToByte(col.g), ToByte(col.b), ToByte(col.a));
      SDL_FRect f{c.dst.x, c.dst.y, c.dst.width, c.dst.height};
      SDL_RenderFillRectF(renderer_, &f);
      return;
    }
    case Command::Kind::Clip: {
      SDL_Rect rect{static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.width),
                    static_cast<int>(c.dst.height)};
      SDL_RenderSetClipRect(renderer_, &rect);
      return;
    }
    case Command::Kind::NoClip:
      SDL_RenderSetClipRect(renderer_, nullptr);
      return;
  }
}

void RenderDevice::BeginRecording() {
  if (recording_) EndRecording();
  recording_ = true;
  commands_.clear();
  Texture::HoldDestruction(&held_);
}

void RenderDevice::EndRecording() {
  recording_ = false;
  Texture::HoldDestruction(nullptr);
  for (SDL_Texture* t : held_) SDL_DestroyTexture(t);
  held_.clear();
  PostDeferred();
}

void RenderDevice::Replay() {
  if (!recording_) return;
  const Box screen{0, 0, width_, height_};
  for (size_t k = 0; k < commands_.size(); ++k) {
    // A clear ignores the clip; the copy after it does not.
    if (commands_[k].kind == Command::Kind::Clear && k + 1 < commands_.size() &&
        !SDL_RenderIsClipEnabled(renderer_) && Covers(commands_[k + 1], screen))
      continue;
    Execute(commands_[k]);
  }
  EndRecording();
}

namespace {

using Box = RenderDevice::Box;

bool Empty(const Box& b) { return b.x1 <= b.x0 || b.y1 <= b.y0; }
long Area(const Box& b) { return Empty(b) ? 0L : static_cast<long>(b.x1 - b.x0) * (b.y1 - b.y0); }
Box Meet(const Box& a, const Box& b) {
  return {std::max(a.x0, b.x0), std::max(a.y0, b.y0), std::min(a.x1, b.x1), std::min(a.y1, b.y1)};
}
Box Join(const Box& a, const Box& b) {
  return {std::min(a.x0, b.x0), std::min(a.y0, b.y0), std::max(a.x1, b.x1), std::max(a.y1, b.y1)};
}
bool Overlaps(const Box& a, const Box& b) { return !Empty(Meet(a, b)); }
bool Inside(const Box& a, const Box& b) { return a.x0 >= b.x0 && a.y0 >= b.y0 && a.x1 <= b.x1 && a.y1 <= b.y1; }
bool Same(const Box& a, const Box& b) { return a.x0 == b.x0 && a.y0 == b.y0 && a.x1 == b.x1 && a.y1 == b.y1; }

// Every pixel a rectangle can touch, widened by `margin` for the renderer's
// rounding of its edges.
Box Cover(float x0, float y0, float x1, float y1, int margin) {
  constexpr float kFar = 1 << 24;  // keeps the conversion defined
  x0 = std::clamp(x0, -kFar, kFar), y0 = std::clamp(y0, -kFar, kFar);
  x1 = std::clamp(x1, -kFar, kFar), y1 = std::clamp(y1, -kFar, kFar);
  return {static_cast<int>(std::floor(x0)) - margin, static_cast<int>(std::floor(y0)) - margin,
          static_cast<int>(std::ceil(x1)) + margin, static_cast<int>(std::ceil(y1)) + margin};
}

// Past this share of the output, drawing the changed parts costs about what
// drawing it all does.
constexpr double kMostChanged = 0.6;
// More separate areas than this are drawn as the one box around them.
constexpr size_t kMostAreas = 32;
// Two areas are drawn as one when the box around both is at most this many
// pixels larger than the two: each area costs a walk over the frame's commands.
constexpr long kJoinSlack = 64L * 64L;

// Makes the areas pairwise apart, joining those that touch or are close.
void MergeAreas(std::vector<Box>& boxes) {
  bool merged = true;
  while (merged) {
    merged = false;
    for (size_t a = 0; a < boxes.size(); ++a) {
      for (size_t b = a + 1; b < boxes.size();) {
        const Box joined = Join(boxes[a], boxes[b]);
        if (Overlaps(boxes[a], boxes[b]) || Area(joined) <= Area(boxes[a]) + Area(boxes[b]) + kJoinSlack) {
          boxes[a] = joined;
          boxes.erase(boxes.begin() + static_cast<long>(b));
          merged = true;
        } else {
          ++b;
        }
      }
    }
  }
  if (boxes.size() > kMostAreas) {
    Box all = boxes.front();
    for (const Box& b : boxes) all = Join(all, b);
    boxes.assign(1, all);
  }
}

}  // namespace

struct RenderDevice::Drawn {
  const Command* command = nullptr;
  Box clip;    // the clip in force, within the output
  Box bounds;  // every pixel it can touch, within the clip
  // Whether drawing it under a smaller clip leaves the pixels inside that
  // clip as they would be unclipped. The software renderer's scaled copies
  // move their sampling when clipped, so a changed area that touches one
  // is widened to hold it whole.
  bool clipExact = true;
  bool operator==(const Drawn& o) const { return Same(clip, o.clip) && *command == *o.command; }
};

void RenderDevice::ListDrawn(const std::vector<Command>& commands, int width, int height, std::vector<Drawn>& out) {
  out.clear();
  const Box screen{0, 0, width, height};
  Box clip = screen;
  for (const Command& c : commands) {
    Drawn d;
    d.command = &c;
    switch (c.kind) {
      case Command::Kind::Clip:
        clip = Meet(screen, Cover(c.dst.x, c.dst.y, c.dst.x + c.dst.width, c.dst.y + c.dst.height, 0));
        continue;
      case Command::Kind::NoClip:
        clip = screen;
        continue;
      case Command::Kind::Clear:
        // A clear ignores the clip.
        d.clip = screen;
        d.bounds = screen;
        out.push_back(d);
        continue;
      case Command::Kind::Fill:
        d.bounds = Cover(c.dst.x, c.dst.y, c.dst.x + c.dst.width, c.dst.y + c.dst.height, 1);
        break;
      case Command::Kind::Texture:
        if (c.angle == 0.0f) {
          d.bounds = Cover(c.dst.x, c.dst.y, c.dst.x + c.dst.width, c.dst.y + c.dst.height, 1);
          // Turned or mirrored copies are made whole before they are clipped;
          // upright ones are scaled under the clip when their size differs.
          d.clipExact = c.flipX || c.flipY ||
                        (std::trunc(c.dst.width) == static_cast<float>(c.texW) &&
                         std::trunc(c.dst.height) == static_cast<float>(c.texH));
        } else {
          // The turned rectangle's corners about the pivot.
          const float rad = c.angle * 3.14159265358979f / 180.0f;
          const float cs = std::cos(rad), sn = std::sin(rad);
          const float px = c.dst.x + c.pivot.x, py = c.dst.y + c.pivot.y;
          float x0 = std::numeric_limits<float>::max(), y0 = x0, x1 = -x0, y1 = -x0;
          for (int k = 0; k < 4; ++k) {
            const float dx = (k & 1 ? c.dst.x + c.dst.width : c.dst.x) - px;
            const float dy = (k & 2 ? c.dst.y + c.dst.height : c.dst.y) - py;
            const float x = px + dx * cs - dy * sn, y = py + dx * sn + dy * cs;
            x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
          }
          d.bounds = Cover(x0, y0, x1, y1, 2);
        }
        break;
      case Command::Kind::Region:
        d.bounds = Cover(c.dst.x, c.dst.y, c.dst.x + c.dst.width, c.dst.y + c.dst.height, 1);
        d.clipExact = std::trunc(c.dst.width) == std::round(c.src.width) &&
                      std::trunc(c.dst.height) == std::round(c.src.height);
        break;
    }
    d.clip = clip;
    d.bounds = Meet(d.bounds, clip);
    if (!Empty(d.bounds)) out.push_back(d);  // what draws nothing cannot change a pixel
  }
}

bool RenderDevice::FindChanges(std::vector<Drawn>& before, std::vector<Drawn>& after) {
  changes_.clear();
  const long screenArea = static_cast<long>(width_) * height_;
  const long most = static_cast<long>(kMostChanged * static_cast<double>(screenArea));
  // Each area redrawn starts from the frame's clear.
  if (before.empty() || after.empty() || before.front().command->kind != Command::Kind::Clear ||
      after.front().command->kind != Command::Kind::Clear)
    return false;
  long total = 0;
  auto changed = [&](const Drawn& d) {
    changes_.push_back(d.bounds);
    total += Area(d.bounds);
  };
  // Walks both frames in order, pairing equal commands (a few commands
  // added or gone are stepped over). A pixel outside every unpaired
  // command's bounds is touched by the same paired commands in the same
  // order in both frames, so it comes out the same.
  constexpr size_t kLookAhead = 8;
  size_t i = 0, j = 0;
  while (i < before.size() && j < after.size() && total <= most) {
    if (before[i] == after[j]) {
      ++i, ++j;
      continue;
    }
    bool resynced = false;
    for (size_t d = 1; d <= kLookAhead && !resynced; ++d) {
      if (i + d < before.size() && before[i + d] == after[j]) {
        for (size_t k = i; k < i + d; ++k) changed(before[k]);
        i += d;
        resynced = true;
      } else if (j + d < after.size() && before[i] == after[j + d]) {
        for (size_t k = j; k < j + d; ++k) changed(after[k]);
        j += d;
        resynced = true;
      }
    }
    if (!resynced) {
      changed(before[i++]);
      changed(after[j++]);
    }
  }
  for (; i < before.size() && total <= most; ++i) changed(before[i]);
  for (; j < after.size() && total <= most; ++j) changed(after[j]);
  if (total > most) return false;
  MergeAreas(changes_);
  // An area may cut a command drawn differently when clipped: it grows to
  // hold that command whole, which may reach others.
  for (bool grew = true; grew;) {
    grew = false;
    for (const Drawn& d : after) {
      if (d.clipExact) continue;
      for (Box& b : changes_) {
        if (Overlaps(d.bounds, b) && !Inside(d.bounds, b)) {
          b = Join(b, d.bounds);
          grew = true;
        }
      }
    }
    if (grew) MergeAreas(changes_);
  }
  total = 0;
  for (const Box& b : changes_) total += Area(b);
  return total <= most;
}

void RenderDevice::DrawDrawn(const std::vector<Drawn>& list, size_t from, size_t to) {
  Box set{-1, -1, -1, -1};
  for (size_t k = from; k < to; ++k) {
    const Drawn& d = list[k];
    if (d.command->kind == Command::Kind::Clear && k + 1 < to && Inside(d.clip, list[k + 1].clip) &&
        Covers(*list[k + 1].command, d.clip))
      continue;
    if (!Same(d.clip, set)) {
      const SDL_Rect rect{d.clip.x0, d.clip.y0, d.clip.x1 - d.clip.x0, d.clip.y1 - d.clip.y0};
      SDL_RenderSetClipRect(renderer_, &rect);
      set = d.clip;
    }
    Execute(*d.command);
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
}

bool RenderDevice::ReplayOver(const std::vector<Drawn>& before, const std::vector<Drawn>& after,
                              std::vector<Rect>& changed) {
  // A frame that is the one shown with more drawn over it (a veil and a
  // dialog opening over a still level) is that drawing alone: the output
  // holds the pixels of the frame shown.
  if (before.empty() || after.size() <= before.size()) return false;
  for (size_t k = 0; k < before.size(); ++k)
    if (!(before[k] == after[k])) return false;
  Box all = after[before.size()].bounds;
  for (size_t k = before.size(); k < after.size(); ++k)
    all = {std::min(all.x0, after[k].bounds.x0), std::min(all.y0, after[k].bounds.y0),
           std::max(all.x1, after[k].bounds.x1), std::max(all.y1, after[k].bounds.y1)};
  DrawDrawn(after, before.size(), after.size());
  ++stats_.drawnOver;
  changed.push_back({static_cast<float>(all.x0), static_cast<float>(all.y0), static_cast<float>(all.x1 - all.x0),
                     static_cast<float>(all.y1 - all.y0)});
  EndRecording();
  MarkShown();
  return true;
}

bool RenderDevice::ReplayChanges(std::vector<Rect>& changed) {
  changed.clear();
  if (!recording_) return false;
  std::vector<Drawn> before, after;
  const bool comparable = shownW_ == width_ && shownH_ == height_ && !shown_.empty();
  ListDrawn(commands_, width_, height_, after);
  if (comparable) ListDrawn(shown_, width_, height_, before);
  if (comparable && ReplayOver(before, after, changed)) return true;
  if (!comparable || !FindChanges(before, after)) {
    Replay();
    MarkShown();
    changed.push_back({0, 0, static_cast<float>(width_), static_cast<float>(height_)});
    return false;
  }
  const Box screen{0, 0, width_, height_};
  for (const Box& area : changes_) {
    const Box b = Meet(area, screen);
    if (Empty(b)) continue;
    changed.push_back({static_cast<float>(b.x0), static_cast<float>(b.y0), static_cast<float>(b.x1 - b.x0),
                       static_cast<float>(b.y1 - b.y0)});
    // The area's pixels drawn again from the frame's clear up: every
    // command that reaches it, clipped to it.
    Box set{-1, -1, -1, -1};
    for (size_t k = 0; k < after.size(); ++k) {
      const Drawn& d = after[k];
      if (!Overlaps(d.bounds, b)) continue;
      const Box c = Meet(d.clip, b);
      if (Empty(c)) continue;
      if (!Same(c, set)) {
        const SDL_Rect rect{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
        SDL_RenderSetClipRect(renderer_, &rect);
        set = c;
      }
      const Command& cmd = *d.command;
      if (cmd.kind == Command::Kind::Clear && k + 1 < after.size() && Inside(c, after[k + 1].clip) &&
          Covers(*after[k + 1].command, c))
        continue;
      if (cmd.kind == Command::Kind::Clear) {
        // A clear ignores the clip; a plain fill of the area is the same pixels.
        const SDL_Rect rect{c.x0, c.y0, c.x1 - c.x0, c.y1 - c.y0};
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
        SDL_SetRenderDrawColor(renderer_, ToByte(cmd.color.r), ToByte(cmd.color.g), ToByte(cmd.color.b),
                               ToByte(cmd.color.a));
        SDL_RenderFillRect(renderer_, &rect);
      } else {
        Execute(cmd);
      }
    }
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  EndRecording();
  MarkShown();
  return true;
}

void RenderDevice::DiscardRecording() {
  if (recording_) EndRecording();
}

void RenderDevice::PushClip(const Rect& r) {
  Rect clip = r;
  if (!clips_.empty()) {
    const Rect& o = clips_.back();
    float x0 = std::max(clip.x, o.x), y0 = std::max(clip.y, o.y);
    float x1 = std::min(clip.x + clip.width, o.x + o.width), y1 = std::min(clip.y + clip.height, o.y + o.height);
    clip = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(clip);
  ApplyClip();
}

bool RenderDevice::Shows(const Rect& r) const {
  float x0 = 0, y0 = 0, x1 = static_cast<float>(width_), y1 = static_cast<float>(height_);
  if (!clips_.empty()) {
    const Rect& c = clips_.back();
    x0 = std::max(x0, c.x), y0 = std::max(y0, c.y);
    x1 = std::min(x1, c.x + c.width), y1 = std::min(y1, c.y + c.height);
  }
  return r.x < x1 && r.y < y1 && r.x + r.width > x0 && r.y + r.height > y0;
}

void RenderDevice::PopClip() {
  if (clips_.empty()) return;
  clips_.pop_back();
  ApplyClip();
}

void RenderDevice::ApplyClip() {
  if (clips_.empty()) {
    ResetClipOnRenderer();
    return;
  }
  const Rect& c = clips_.back();
  int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
  int x1 = static_cast<int>(std::ceil(c.x + c.width)), y1 = static_cast<int>(std::ceil(c.y + c.height));
  if (c.width <= 0 || c.height <= 0) x1 = x0, y1 = y0;
  // An empty clip must still clip everything; keep a 1-pixel clip outside the output instead.
  SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  if (rect.w <= 0 || rect.h <= 0) rect = {-2, -2, 1, 1};
  Command cmd;
  cmd.kind = Command::Kind::Clip;
  cmd.dst = {static_cast<float>(rect.x), static_cast<float>(rect.y), static_cast<float>(rect.w),
             static_cast<float>(rect.h)};
  Submit(cmd);
}

void RenderDevice::ResetClipOnRenderer() {
  Command cmd;
  cmd.kind = Command::Kind::NoClip;
  Submit(cmd);
}

void RenderDevice::BeginFrame() {
  if (!writing_.empty()) DropWritten();
  ResetClip();
  stats_.draws = 0;
  missing_ = 0;
  posted_ = 0;
}

void RenderDevice::ResetClip() {
  clips_.clear();
  ResetClipOnRenderer();
}

void RenderDevice::Clear(Color c) {
  Command cmd;
  cmd.kind = Command::Kind::Clear;
  cmd.color = c;
  Submit(cmd);
}

void RenderDevice::ClearPictureCache() {
  FinishPreparing();
  cache_.clear();
  stats_.cachedBytes = 0;
  stats_.cachedPictures = 0;
}

void RenderDevice::DropUnusedPictures() {
  for (auto& [path, entry] : cache_) {
    auto& sizes = entry.sizes;
    for (size_t i = 0; i < sizes.size();) {
      if (sizes[i].texture && sizes[i].texture.use_count() == 1 && sizes[i].lastUse <= previousSceneStart_) {
        stats_.cachedBytes -= sizes[i].bytes;
        --stats_.cachedPictures;
        sizes.erase(sizes.begin() + static_cast<long>(i));
      } else {
        ++i;
      }
    }
  }
  previousSceneStart_ = sceneStart_;
  sceneStart_ = useClock_;
}

void RenderDevice::SetCacheBudget(size_t bytes) {
  cacheBudget_ = bytes;
  if (stats_.cachedBytes > cacheBudget_) Evict();
}

void RenderDevice::Evict() {
  // Least recently used first; whoever still holds a texture keeps it alive.
  while (stats_.cachedBytes > cacheBudget_) {
    PathEntry* oldestPath = nullptr;
    size_t oldestIndex = 0;
    uint64_t oldest = std::numeric_limits<uint64_t>::max();
    for (auto& [path, entry] : cache_) {
      for (size_t i = 0; i < entry.sizes.size(); ++i) {
        if (entry.sizes[i].lastUse < oldest) {
          oldest = entry.sizes[i].lastUse;
          oldestPath = &entry;
          oldestIndex = i;
        }
      }
    }
    // Never drop the picture just made: it is the one being asked for.
    if (!oldestPath || oldest == useClock_) break;
    const CacheEntry& ce = oldestPath->sizes[oldestIndex];
    stats_.cachedBytes -= ce.bytes;
    --stats_.cachedPictures;
    oldestPath->sizes.erase(oldestPath->sizes.begin() + static_cast<long>(oldestIndex));
  }
}

}  // namespace eng
