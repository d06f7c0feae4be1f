#include "engine/render/RenderSystem.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>

#include "engine/core/FrameStats.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"

namespace eng {

namespace {
constexpr Uint32 kOffscreenFormat = SDL_PIXELFORMAT_ARGB8888;

// Whether GL in this window could only be a rasterizer on the CPU: a Linux
// desktop with no GPU device (no DRM card or render node, no NVIDIA device),
// or Mesa told to draw in software. Phones and other systems are never
// taken for that.
bool GlWouldBeSoftware() {
#if defined(__linux__) && !defined(__ANDROID__)
  const char* video = SDL_GetCurrentVideoDriver();
  if (!video || (std::strcmp(video, "x11") != 0 && std::strcmp(video, "wayland") != 0)) return false;
  if (const char* sw = std::getenv("LIBGL_ALWAYS_SOFTWARE"); sw && *sw && std::strcmp(sw, "0") != 0) return true;
  std::error_code ec;
  if (std::filesystem::exists("/dev/nvidiactl", ec)) return false;
  for (std::filesystem::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return false;
  }
  return true;
#else
  return false;
#endif
}
// Making textures of prepared pictures stops for the frame after this long.
constexpr double kTakeSeconds = 0.002;
}

void RenderSystem::WindowCloser::operator()(SDL_Window* w) const { SDL_DestroyWindow(w); }
void RenderSystem::RendererCloser::operator()(SDL_Renderer* r) const { SDL_DestroyRenderer(r); }
void RenderSystem::SurfaceCloser::operator()(SDL_Surface* s) const { SDL_FreeSurface(s); }
void RenderSystem::TextureCloser::operator()(SDL_Texture* t) const { SDL_DestroyTexture(t); }

RenderSystem* RenderSystem::Install(Runtime& runtime) { return Install(runtime, Options{}); }

RenderSystem* RenderSystem::Install(Runtime& runtime, Options options) {
  return runtime.AddSystem(std::make_unique<RenderSystem>(runtime, std::move(options)));
}

RenderSystem::RenderSystem(Runtime& runtime, Options options) : runtime_(runtime), options_(std::move(options)) {
  options_.width = std::max(1, options_.width);
  options_.height = std::max(1, options_.height);
  if (options_.headless || !OpenWindow()) OpenOffscreen();
  SyncScreen();
}

RenderSystem::~RenderSystem() {
  if (window_) SDL_DelEventWatch(&RenderSystem::WatchWindow, this);
  // Textures, then the renderer, then the window, then the video subsystem.
  device_.reset();
  target_.reset();
  renderer_.reset();
  surface_.reset();
  window_.reset();
  if (videoInitialized_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

bool RenderSystem::OpenWindow() {
  // Phones hold the game sideways.
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Error(std::string("Cannot start video: ") + SDL_GetError() + "; rendering offscreen");
    return false;
  }
  videoInitialized_ = true;
  // The software renderer draws into the window's own pixels; left to
  // itself SDL would show those through a GL texture, loading a whole GL
  // driver (tens of MiB) to copy a picture. The environment still decides
  // when it names a choice.
  const char* driver = SDL_GetHint(SDL_HINT_RENDER_DRIVER);
  if ((!driver || !*driver) && options_.softwareWithoutGpu && GlWouldBeSoftware()) {
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    driver = "software";
  }
  if (driver && SDL_strcasecmp(driver, "software") == 0) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options_.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_.reset(SDL_CreateWindow(options_.windowTitle.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                 options_.width, options_.height, flags));
  if (!window_) {
    Log::Error(std::string("Cannot open a window: ") + SDL_GetError() + "; rendering offscreen");
    return false;
  }
  Uint32 rflags = SDL_RENDERER_ACCELERATED;
  if (options_.vsync) rflags |= SDL_RENDERER_PRESENTVSYNC;
  renderer_.reset(SDL_CreateRenderer(window_.get(), -1, rflags));
  if (!renderer_) renderer_.reset(SDL_CreateRenderer(window_.get(), -1, SDL_RENDERER_SOFTWARE));
  if (!renderer_) {
    Log::Error(std::string("Cannot create a renderer: ") + SDL_GetError() + "; rendering offscreen");
    window_.reset();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_.get(), &info) == 0) {
    rendererName_ = info.name ? info.name : "";
    // The software renderer reports the vsync asked for, but its present
    // never waits: the frame loop must sleep between frames itself.
    vsyncActive_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0;
  }
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
  device_ = std::make_unique<RenderDevice>(renderer_.get(), w, h);
  // In the window, an animation's new sizes are made beside the frame.
  device_->SetFinishMovingLater(options_.prepareAhead);
  SDL_AddEventWatch(&RenderSystem::WatchWindow, this);
  return true;
}

int RenderSystem::WatchWindow(void* self, SDL_Event* event) {
  auto& rs = *static_cast<RenderSystem*>(self);
  if (event->type == SDL_RENDER_TARGETS_RESET || event->type == SDL_RENDER_DEVICE_RESET) rs.redrawAll_ = true;
  if (event->type == SDL_WINDOWEVENT) {
    switch (event->window.event) {
      case SDL_WINDOWEVENT_SHOWN:
      case SDL_WINDOWEVENT_EXPOSED:
      case SDL_WINDOWEVENT_RESIZED:
      case SDL_WINDOWEVENT_SIZE_CHANGED:
      case SDL_WINDOWEVENT_RESTORED:
      case SDL_WINDOWEVENT_MAXIMIZED:
        rs.redrawAll_ = true;
        break;
      default:
        break;
    }
  }
  return 1;
}

void RenderSystem::OpenOffscreen() {
  // The software renderer draws into a 1x1 surface; frames go into a target
  // texture of the output size so the size can change without a new renderer
  // (which would take every cached texture with it).
  window_.reset();
  renderer_.reset();
  surface_.reset(SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, kOffscreenFormat));
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  if (!renderer_) {
    Log::Error(std::string("Cannot create the offscreen renderer: ") + SDL_GetError());
    return;
  }
  rendererName_ = "software";
  vsyncActive_ = false;
  device_ = std::make_unique<RenderDevice>(renderer_.get(), options_.width, options_.height);
  MakeOffscreenTarget(options_.width, options_.height);
}

bool RenderSystem::MakeOffscreenTarget(int width, int height) {
  SDL_Texture* t = SDL_CreateTexture(renderer_.get(), kOffscreenFormat, SDL_TEXTUREACCESS_TARGET, width, height);
  if (!t) {
    Log::Error(std::string("Cannot create the offscreen target: ") + SDL_GetError());
    return false;
  }
  SDL_SetRenderTarget(renderer_.get(), t);
  redrawAll_ = true;
  target_.reset(t);
  options_.width = width;
  options_.height = height;
  return true;
}

void RenderSystem::SetOffscreenSize(int width, int height) {
  if (window_ || !renderer_ || width <= 0 || height <= 0) return;
  if (width == options_.width && height == options_.height && target_) return;
  SDL_SetRenderTarget(renderer_.get(), nullptr);
  target_.reset();
  MakeOffscreenTarget(width, height);
  SyncScreen();
}

void RenderSystem::SyncScreen() {
  int w = options_.width, h = options_.height;
  float dpi = 160.0f;
  if (window_ && renderer_) {
    SDL_GetRendererOutputSize(renderer_.get(), &w, &h);
    float ddpi = 0;
    int display = SDL_GetWindowDisplayIndex(window_.get());
    if (display >= 0 && SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) == 0 && ddpi > 0) {
      // The display's DPI is in window points; the drawable may have more pixels.
      int ww = 0, wh = 0;
      SDL_GetWindowSize(window_.get(), &ww, &wh);
      dpi = ww > 0 ? ddpi * static_cast<float>(w) / static_cast<float>(ww) : ddpi;
    }
  }
  if (w <= 0 || h <= 0) return;  // minimized: keep the last size
  if (w != outputW_ || h != outputH_ || Screen::Width() != w || Screen::Height() != h) {
    outputW_ = w;
    outputH_ = h;
    Screen::Set(w, h, dpi);
    if (device_) device_->SetOutputSize(w, h);
  }
}

void RenderSystem::BeginFrame(float /*dt*/) { SyncScreen(); }

void RenderSystem::SceneUnloaded() {
  if (device_) device_->DropUnusedPictures();
}

void RenderSystem::SceneLoading(Scene& /*scene*/) {
  if (!device_ || !options_.prepareAhead) return;
  device_->SetPrepareAhead(true);
  warming_ = true;
  heldInARow_ = 0;
}

void RenderSystem::DrawFrame() {
  RecordFrame();
  if (device_) device_->Replay();
  // The output no longer holds the picture shown.
  redrawAll_ = true;
}

void RenderSystem::RecordFrame() {
  if (!device_) return;
  SyncScreen();
  RenderDevice& device = *device_;
  device.BeginRecording();
  device.BeginFrame();
  Camera* camera = Camera::Main();
  device.Clear(camera ? camera->BackgroundColor() : Color::Black());

  if (camera) {
    Scene* active = &runtime_.ActiveScene();
    Scene* persistent = &runtime_.PersistentScene();
    drawList_.clear();
    for (SpriteRenderer* sr : SpriteRenderer::All()) {
      Scene* scene = sr->gameObject() ? sr->gameObject()->scene() : nullptr;
      if ((scene == active || scene == persistent) && sr->IsVisible()) drawList_.push_back(sr);
    }
    std::sort(drawList_.begin(), drawList_.end(), [](const SpriteRenderer* a, const SpriteRenderer* b) {
      const float za = a->Depth(), zb = b->Depth();
      if (za != zb) return za > zb;
      if (a->SortingOrder() != b->SortingOrder()) return a->SortingOrder() < b->SortingOrder();
      return a->CreationOrder() < b->CreationOrder();
    });
    for (SpriteRenderer* sr : drawList_) sr->Draw(device, *camera);
  }

  // A copy: an overlay may add or remove overlays while drawing.
  overlayList_ = overlays_;
  std::stable_sort(overlayList_.begin(), overlayList_.end(),
                   [](const Overlay* a, const Overlay* b) { return a->OverlayOrder() < b->OverlayOrder(); });
  for (Overlay* o : overlayList_) {
    if (std::find(overlays_.begin(), overlays_.end(), o) == overlays_.end()) continue;
    device.ResetClip();  // no clip leaks from one overlay into the next
    o->DrawOverlay(device);
  }
  device.ResetClip();
}

void RenderSystem::Render() {
  presented_ = false;
  if (!device_) return;
  if (!window_ && !options_.drawEveryFrame) return;
  const Uint64 start = SDL_GetPerformanceCounter();
  RenderDevice& device = *device_;
  if (device.Preparing()) device.TakePrepared(kTakeSeconds);
  if (warming_ && device.PrepareAhead() && heldInARow_ >= kMostFramesHeld &&
      (device.Posted() > 0 || heldInARow_ >= kMostFramesWaiting)) {
    // What the workers have begun is waited for rather than made again.
    device.FinishPreparing();
    device.SetPrepareAhead(false);
  }
  RecordFrame();
  if (warming_ && device.Missing() > 0) {
    // The new scene is not whole yet: the last picture stays on screen.
    device.DiscardRecording();
    ++heldInARow_;
    ++framesHeld_;
    return;
  }
  if (warming_) {
    warming_ = false;
    device.SetPrepareAhead(false);
  }
  const double tick = 1.0 / static_cast<double>(SDL_GetPerformanceFrequency());
  if (!options_.drawUnchanged && !redrawAll_ && device.RecordingMatchesShown()) {
    // Exactly what is on screen already: nothing to draw or show.
    device.DiscardRecording();
    ++framesUnchanged_;
    lastDrawSeconds_ = static_cast<double>(SDL_GetPerformanceCounter() - start) * tick;
    lastPresentSeconds_ = 0;
    return;
  }
  // A software renderer's output still holds the picture shown: only what
  // changed is drawn, and only that is sent to the window.
  bool part = false;
  if (device.Software() && options_.drawChangesOnly && !options_.drawUnchanged && !redrawAll_) {
    part = device.ReplayChanges(changed_);
    if (part) ++framesInPart_;
  } else {
    device.Replay();
    device.MarkShown();
  }
  redrawAll_ = false;
  const Uint64 drawn = SDL_GetPerformanceCounter();
  if (window_ && part) {
    SDL_RenderFlush(renderer_.get());
    // What SDL_RenderPresent does for the software renderer, for these areas alone.
    if (!(SDL_GetWindowFlags(window_.get()) & (SDL_WINDOW_HIDDEN | SDL_WINDOW_MINIMIZED))) {
      std::vector<SDL_Rect> rects;
      rects.reserve(changed_.size());
      for (const Rect& r : changed_)
        rects.push_back({static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.width),
                         static_cast<int>(r.height)});
      if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window_.get(), rects.data(), static_cast<int>(rects.size()));
    }
  } else if (window_) {
    SDL_RenderPresent(renderer_.get());
  } else {
    SDL_RenderFlush(renderer_.get());
  }
  const Uint64 shown = SDL_GetPerformanceCounter();
  lastDrawSeconds_ = static_cast<double>(drawn - start) * tick;
  lastPresentSeconds_ = static_cast<double>(shown - drawn) * tick;
  if (FrameStats* stats = FrameStats::Current()) stats->AddPresent(lastPresentSeconds_);
  presented_ = true;
  ++framesPresented_;
}

bool RenderSystem::CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!device_) return false;
  // Drawn again rather than read after presenting: a presented back buffer
  // is undefined on accelerated renderers. A screenshot is whole: pictures
  // still being prepared are waited for.
  const bool ahead = device_->PrepareAhead();
  const bool later = device_->FinishMovingLater();
  device_->SetPrepareAhead(false);
  device_->SetFinishMovingLater(false);
  DrawFrame();
  device_->SetPrepareAhead(ahead);
  device_->SetFinishMovingLater(later);
  return ReadOutput(rgba, width, height);
}

bool RenderSystem::ReadOutput(std::vector<uint8_t>& rgba, int& width, int& height) {
  if (!device_) return false;
  SDL_RenderFlush(renderer_.get());
  width = outputW_;
  height = outputH_;
  rgba.assign(static_cast<size_t>(width) * static_cast<size_t>(height) * 4u, 0);
  if (SDL_RenderReadPixels(renderer_.get(), nullptr, SDL_PIXELFORMAT_RGBA32, rgba.data(), width * 4) != 0) {
    Log::Error(std::string("Cannot read the frame: ") + SDL_GetError());
    return false;
  }
  return true;
}

bool RenderSystem::SaveScreenshot(const std::string& path) {
  std::vector<uint8_t> rgba;
  int w = 0, h = 0;
  if (!CaptureFrame(rgba, w, h)) return false;
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(rgba.data(), w, h, 32, w * 4, SDL_PIXELFORMAT_RGBA32);
  if (!surface) return false;
  // A screenshot is opaque whatever alpha the background left behind.
  SDL_Surface* opaque = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGB24, 0);
  SDL_FreeSurface(surface);
  if (!opaque) return false;
  bool ok = IMG_SavePNG(opaque, path.c_str()) == 0;
  SDL_FreeSurface(opaque);
  if (!ok) Log::Error("Cannot write the screenshot " + path + ": " + SDL_GetError());
  return ok;
}

void RenderSystem::AddOverlay(Overlay* overlay) {
  if (overlay && std::find(overlays_.begin(), overlays_.end(), overlay) == overlays_.end())
    overlays_.push_back(overlay);
}

void RenderSystem::RemoveOverlay(Overlay* overlay) {
  overlays_.erase(std::remove(overlays_.begin(), overlays_.end(), overlay), overlays_.end());
}

}  // namespace eng
