#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Overlay.h"
#include "engine/render/PictureVariant.h"
#include "engine/render/Texture.h"
#include "engine/render/TexturePages.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace eng {

class PictureDiskCache;
class PictureSource;
class PictureWorkers;
class RowSplitter;

// Drawing in pixels (origin top-left, y down) on the current output, and the
// picture cache. Owned by the RenderSystem; one exists while something renders.
class RenderDevice {
 public:
  // Counters for tests and benchmarks.
  struct Stats {
    long rasterized = 0;     // SVG/PNG rasterizations since creation
    long fromDisk = 0;       // pictures read from the disk cache instead
    long draws = 0;          // textures drawn since the last BeginFrame
    size_t cachedBytes = 0;  // pixel bytes held by the picture cache
    size_t cachedPictures = 0;
    long preparedAhead = 0;  // pictures made by the worker threads
    long inPlace = 0;        // pictures made straight in their textures' pixels
    long drawnOver = 0;      // frames drawn as only what they add over the frame shown
    long startedLater = 0;   // large pictures prepared ahead, handed to the workers after the asking frame
    long fillsInPlace = 0;   // translucent fills blended straight into a software window's pixels
    long scaledInPlace = 0;  // scaled translucent copies blended straight into a software window's pixels
    long copiesInPlace = 0;  // opaque unscaled copies made straight into a software window's pixels
  };

  RenderDevice(SDL_Renderer* renderer, int width, int height);
  ~RenderDevice();
  RenderDevice(const RenderDevice&) = delete;
  RenderDevice& operator=(const RenderDevice&) = delete;

  // Null when nothing renders (pure logic tests).
  static RenderDevice* Current();

  int Width() const { return width_; }
  int Height() const { return height_; }

  using Variant = PictureVariant;

  // assets/sprites/<spritePath>.svg rasterized at exactly w x h pixels (or the
  // .png scaled to it), cached by path, size and variant. Null if missing.
  std::shared_ptr<Texture> Picture(const std::string& spritePath, int w, int h, const Variant& variant = {});
  // For a size that changes from frame to frame (a scaling animation): a
  // cached rasterization within 10% of w x h if there is one, else a new one
  // at w x h. The caller draws it scaled to its size.
  std::shared_ptr<Texture> PictureNear(const std::string& spritePath, int w, int h, const Variant& variant = {});
  // Whether pictures should come prepared (tinted, at the drawn size) rather
  // than be modulated or scaled while drawing: true for the software
  // renderer, whose modulated and scaled draws are several times slower.
  bool PrefersPreparedPictures() const { return software_; }
  // Whether the renderer draws on the CPU (its output keeps its pixels
  // from one frame to the next).
  bool Software() const { return software_; }
  // Natural size in world units (viewBox / 100); {0,0} if missing.
  Vector2 PictureSize(const std::string& spritePath);

  // A texture from RGBA8 pixels (byte order R, G, B, A), e.g. rendered text.
  std::shared_ptr<Texture> CreateTexture(int w, int h, const void* rgbaPixels, int pitch);

  // tex into dst, turned angleDegrees clockwise on screen about pivot
  // (pixels from dst's top-left), mirrored as asked, multiplied by tint.
  void DrawTexture(const Texture& tex, const Rect& dst, float angleDegrees, Vector2 pivot, bool flipX, bool flipY,
                   Color tint);
  // A sub-rectangle (pixels) of tex into dst, unturned.
  void DrawTextureRegion(const Texture& tex, const Rect& src, const Rect& dst, Color tint);
  void FillRect(const Rect& r, Color c);
  // Clips later drawing to r intersected with the clip in force.
  void PushClip(const Rect& r);
  // Whether drawing into r (screen pixels) can show at all: r meets the
  // output and the clip in force. Callers skip what cannot, so a picture
  // scrolled out of view is neither rasterized nor drawn.
  bool Shows(const Rect& r) const;
  void PopClip();

  // --- used by the RenderSystem ---
  void BeginFrame();  // resets clip and per-frame counters
  void ResetClip();
  void Clear(Color c);
  void SetOutputSize(int width, int height);
  // Rasterized pictures are kept in (and first looked for in) this folder,
  // across launches; empty turns that off (the default).
  void UseDiskCache(const std::string& folder);
  // A scene has gone: drops the cached pictures that nobody holds and that
  // neither it nor the scene before it used. Going back and forth between
  // two scenes (the menu and the map) finds its pictures ready; what older
  // scenes used is made again (or read from disk) if it is ever drawn again.
  void DropUnusedPictures();
  // Drops every cached picture (textures in use stay alive with their users).
  void ClearPictureCache();

  // Pictures prepared ahead: while on, a picture not in memory is read from
  // the disk cache or rasterized by worker threads instead of at once; the
  // asking draw gets null (it draws nothing) and the frame counts as missing
  // pictures, until a later TakePrepared makes the texture. The caller keeps
  // such a frame off the screen. Off by default: a device that is off draws
  // every frame whole, as headless runs, tests and tools need. Turning it
  // off does not wait: what is out is still taken by TakePrepared.
  void SetPrepareAhead(bool on);
  bool PrepareAhead() const { return prepareAhead_; }
  // Sizes on the move made beside the frame: while on, a PictureNear that
  // finds no cached size within its tolerance but another size of the same
  // picture answers that one (drawn scaled, for a frame or two) and has the
  // workers make the size asked for, instead of rasterizing it on the frame.
  // A picture with no size made yet is still made at once. Off by default
  // (headless runs, tests, screenshots draw every size exactly).
  void SetFinishMovingLater(bool on) { finishMovingLater_ = on; }
  bool FinishMovingLater() const { return finishMovingLater_; }
  // While pictures are prepared ahead, or sizes on the move are made beside
  // the frame: the workers make this one too unless it is made or asked for
  // already, and no frame waits for it. It is there when a later draw asks
  // for it once TakePrepared has taken it. Otherwise nothing.
  void Prefetch(const std::string& spritePath, int w, int h, const Variant& variant = {});
  // Pictures asked for since BeginFrame that were not ready.
  int Missing() const { return missing_; }
  // Something else the frame draws (a label's text) is still being made:
  // the frame counts as missing pictures.
  void CountMissing() { ++missing_; }
  // Runs a job on the picture workers. The job must not touch the renderer
  // or the device; FinishPreparing waits for it too.
  void PostWork(std::function<void()> job);
  // Starts the worker threads now rather than with the first job (which is
  // asked for in the frame that builds the first scene).
  void StartWorkers() { Workers(); }
  // Jobs posted since BeginFrame: none while everything missing is already
  // being made.
  int Posted() const { return posted_; }
  // Whether worker jobs are out.
  bool Preparing() const { return !pending_.empty(); }
  // Makes the textures of what the workers have finished (the renderer is
  // the frame thread's), until `seconds` have gone (at least one); returns
  // how many. Large pictures asked for since the last call are handed to
  // the workers here, with their textures, a few a call.
  int TakePrepared(double seconds);
  // Waits for every job out and takes its picture.
  void FinishPreparing();
  // Cache budget in pixel bytes; least recently used pictures go first.
  void SetCacheBudget(size_t bytes);
  const Stats& GetStats() const { return stats_; }

  // A frame's drawing can be recorded instead of done at once, so that a
  // frame that would look exactly like the one on screen costs no pixels.
  // Between BeginRecording and Replay or DiscardRecording every draw, fill,
  // clip and clear is kept as a command; textures let go of meanwhile live
  // until the recording ends.
  void BeginRecording();
  bool Recording() const { return recording_; }
  // Whether the recorded frame is the one last marked shown, command for command.
  bool RecordingMatchesShown() const { return commands_ == shown_; }
  // Does what was recorded, and ends the recording.
  void Replay();
  // Like Replay followed by MarkShown, but draws only where the recorded
  // frame can differ from the one marked shown, whose pixels the output must
  // still hold (a software renderer's window or target keeps them). The
  // pixels come out exactly as a whole Replay would leave them. `changed`
  // gets the areas drawn, in output pixels, no two overlapping; returns
  // false when the whole frame was drawn (then `changed` is the output).
  // A frame that changes over most of the output from some command on (a
  // veil fading in over a still scene) keeps the picture its unchanged
  // first commands leave, and the next such frame starts from that copy.
  bool ReplayChanges(std::vector<Rect>& changed);
  // Ends the recording without drawing.
  void DiscardRecording();
  // The frame last replayed is the one on screen.
  void MarkShown() {
    shown_ = commands_;
    shownW_ = width_;
    shownH_ = height_;
  }
  // What is on screen is unknown (the window was uncovered or resized).
  void ForgetShown() {
    shown_.clear();
    shownW_ = shownH_ = 0;
  }
  SDL_Renderer* Renderer() const { return renderer_; }

  // Pixels [x0, x1) x [y0, y1) of the output.
  struct Box {
    int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
  };

 private:
  struct CacheEntry {
    int w = 0, h = 0;
    Variant variant;
    size_t bytes = 0;
    std::shared_ptr<Texture> texture;  // null: rasterization failed
    uint64_t lastUse = 0;
  };
  struct PathEntry {
    std::shared_ptr<const PictureSource> source;
    std::vector<CacheEntry> sizes;
  };

  struct Command {
    enum class Kind : uint8_t { Clear, Texture, Region, Fill, Clip, NoClip };
    Kind kind = Kind::Clear;
    bool opaque = false, flipX = false, flipY = false;
    SDL_Texture* handle = nullptr;
    uint64_t serial = 0;
    int texW = 0, texH = 0;  // the texture's size: whether a draw scales it
    Rect src, dst;
    float angle = 0;
    Vector2 pivot;
    Color color;
    bool operator==(const Command&) const = default;
  };
  void Execute(const Command& c);
  // A translucent fill on whole pixels of a software renderer's window,
  // blended straight into its pixels; false where SDL must draw it.
  bool BlendFillInPlace(const Command& c);
  // The same for a scaled, upright, translucent copy of a streaming texture
  // that lies inside the clip and the output.
  bool BlitScaledInPlace(const Command& c);
  // An opaque upright copy at its own size, made straight into the window's
  // pixels; false where SDL must draw it.
  bool CopyInPlace(const Command& c);
  // A clear of the whole window, likewise.
  bool ClearInPlace(const Command& c);
  // Whether c, drawn under a clip holding `area`, sets every pixel of it
  // whatever was there before.
  static bool Covers(const Command& c, const Box& area);
  // rows(y0, y1) over [0, height) of an area `width` wide; a large area on
  // a few threads (RowSplitter).
  void SplitRows(int width, int height, const std::function<void(int, int)>& rows);
  // A software renderer's window surface, when drawing goes there and its
  // pixels can be touched directly (32-bit, no lock); else null.
  SDL_Surface* WindowPixels() const;
  // A texture of a surface's pixels: streaming for the software renderer.
  SDL_Texture* TextureFrom(SDL_Surface* surface);
  void Submit(const Command& c);
  // A drawing command with the clip in force and the pixels it can touch.
  struct Drawn;
  static void ListDrawn(const std::vector<Command>& commands, int width, int height, std::vector<Drawn>& out);
  // The areas where two frames' pixels can differ; false if it is most of the output.
  bool FindChanges(std::vector<Drawn>& before, std::vector<Drawn>& after);
  // When the recorded frame begins with exactly the frame shown, draws only
  // the rest over the output and sets `changed` to the box around it.
  bool ReplayOver(const std::vector<Drawn>& before, const std::vector<Drawn>& after, std::vector<Rect>& changed);
  void DrawDrawn(const std::vector<Drawn>& list, size_t from, size_t to);
  void EndRecording();

  // What a worker (or the frame thread) makes of a picture: pixels, and the
  // file's buffer they may point into.
  struct Made;
  // A texture locked for a picture to be made straight into its pixels.
  struct Target {
    SDL_Texture* texture = nullptr;
    void* pixels = nullptr;
    int pitch = 0;
  };
  // For the software renderer, whose textures are pixels in memory, and a
  // picture large enough to matter; else none.
  Target LockTarget(int w, int h, const Variant& variant);
  // Lets go of a target the picture was not taken into (or no longer wanted).
  void Release(Made& made);
  // A texture whose pixels the disk cache is writing, kept until it is done.
  struct Writing {
    std::shared_ptr<Texture> texture;
    std::weak_ptr<const void> token;
  };
  void DropWritten();
  struct Job {
    std::string path;
    int w = 0, h = 0;
    Variant variant;
  };
  PathEntry* Entry(const std::string& spritePath);
  std::shared_ptr<Texture> Rasterize(PathEntry& entry, int w, int h, const Variant& variant);
  // Thread-safe: reads the disk cache or draws; stores new pixels on disk.
  static void Make(const PictureSource& source, int w, int h, const Variant& variant, PictureDiskCache* disk,
                   Made& out);
  // Makes the texture of what was made, and keeps it in the cache.
  std::shared_ptr<Texture> Adopt(PathEntry& entry, int w, int h, const Variant& variant, Made& made);
  // Keeps a texture made of it (null: the making failed).
  std::shared_ptr<Texture> Keep(PathEntry& entry, int w, int h, const Variant& variant, const Made& made,
                                SDL_Texture* texture);
  // Asks the workers for the picture unless it is already asked for.
  void Request(PathEntry& entry, int w, int h, const Variant& variant);
  // Whether a picture asked of the workers has its target's pages mapped in
  // on a worker before the frame thread makes the texture (TexturePages).
  bool WantsPages(int w, int h, const Variant& variant) const;
  // Hands a picture to the workers, to be made into `into` if it has one.
  void PostMake(const Job& job, std::shared_ptr<const PictureSource> source, Target into, bool spare);
  // Makes the targets of pictures whose pages are ready, and posts them;
  // how many.
  int TakePaged();
  // The same without counting it missing; false if it was asked for already.
  // A spare one waits for every job a frame waits for.
  bool Ask(PathEntry& entry, int w, int h, const Variant& variant, bool spare = false);
  // Hands the large pictures asked for to the workers with their textures:
  // all of them, or as many as a frame makes.
  void StartWaiting(bool all);
  void Evict();
  PictureWorkers& Workers();
  // Posts a job, or while recording keeps it for the end of the recording.
  void Post(std::function<void()> job, bool spare);
  void PostDeferred();
  void ApplyClip();
  void ResetClipOnRenderer();

  SDL_Renderer* renderer_;
  bool software_ = false;
  int width_;
  int height_;
  std::shared_ptr<int> alive_;  // textures watch it to know the renderer is still there
  std::unordered_map<std::string, PathEntry> cache_;
  unsigned cacheGeneration_ = 0;
  size_t cacheBudget_ = 128u << 20;
  uint64_t useClock_ = 0;
  uint64_t sceneStart_ = 0;          // useClock_ when the scene shown began
  uint64_t previousSceneStart_ = 0;  // and when the one before it did
  std::vector<Rect> clips_;
  std::unique_ptr<PictureDiskCache> disk_;
  bool prepareAhead_ = false;
  bool finishMovingLater_ = false;
  int missing_ = 0;
  int posted_ = 0;
  std::vector<Job> pending_;  // asked of the workers, not yet taken
  struct Waiting {
    Job job;
    std::shared_ptr<const PictureSource> source;
    bool spare = false;
  };
  std::vector<Waiting> waiting_;  // large ones of those, whose texture a later frame makes
  std::mutex doneMutex_;
  std::vector<std::pair<Job, std::unique_ptr<Made>>> done_;  // finished by the workers
  struct Paged {
    Job job;
    bool spare = false;
    std::unique_ptr<TexturePages::Block> block;  // null: made without (mapping failed)
  };
  std::vector<Paged> paged_;  // pages mapped in by the workers, under doneMutex_
  struct Deferred {
    std::function<void()> job;
    bool spare = false;
  };
  std::vector<Deferred> deferred_;  // posted while recording
  struct Upload {
    Job job;
    std::unique_ptr<Made> made;
    SDL_Texture* texture = nullptr;  // a large picture's, while its rows go up
    int rows = 0;                    // rows uploaded so far
  };
  std::vector<Upload> uploads_;  // finished, taken in turn by TakePrepared
  std::vector<Writing> writing_;
  std::unique_ptr<PictureWorkers> workers_;  // after what its jobs use: its threads stop first
  bool recording_ = false;
  std::vector<Command> commands_;
  std::vector<Command> shown_;
  int shownW_ = 0, shownH_ = 0;  // the output's size when shown_ was drawn
  std::vector<Box> changes_;  // FindChanges' answer
  std::vector<int> columns_;  // BlitScaledInPlace's source column per output column
  std::unique_ptr<RowSplitter> rowSplitter_;  // made for the first large draw
  std::vector<SDL_Texture*> held_;  // let go of while recording
  Stats stats_;
  RenderDevice* previous_ = nullptr;
};

}  // namespace eng
