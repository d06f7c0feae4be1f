#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Runtime.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/Overlay.h"
#include "engine/render/RenderDevice.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
union SDL_Event;

namespace eng {

class Camera;
class SpriteRenderer;

// Draws the frame: the main camera's background, every visible sprite
// renderer of the active and persistent scenes, then the overlays (UI).
// Owns the window (or the offscreen target when headless), the SDL renderer
// and the RenderDevice, and keeps Screen up to date with the drawable size.
class RenderSystem : public System {
 public:
  struct Options {
    bool headless = false;  // offscreen software rendering, no window
    int width = 1280;       // window size in points, or the offscreen size in pixels
    int height = 720;
    bool vsync = true;
    std::string windowTitle = "Quillfen";
    bool fullscreen = false;
    // Offscreen only: false draws a frame only when asked (CaptureFrame,
    // SaveScreenshot), so a headless run spends nothing on pictures no one
    // looks at.
    bool drawEveryFrame = true;
    // Draws and presents a frame even when it would look exactly like the
    // one shown (benchmarks of what drawing costs).
    bool drawUnchanged = false;
    // A new scene's pictures are prepared on worker threads while the
    // picture on screen stays, and the scene is first shown whole
    // (RenderDevice::SetPrepareAhead), so no frame waits on rasterizing.
    // The window sets it; headless runs draw every frame at once.
    bool prepareAhead = false;
    // With the software renderer, a frame draws only the areas where it
    // differs from the one shown (RenderDevice::ReplayChanges), and the
    // window is sent only those.
    bool drawChangesOnly = true;
    // In a window on a desktop whose GL could only draw on the CPU (no GPU
    // device at all), SDL's software renderer is used unless the
    // environment names a renderer: it opens without loading a GL driver
    // (Mesa's llvmpipe and LLVM) and, drawing only what changed, costs the
    // frame less than the GL one's copy of the whole picture.
    bool softwareWithoutGpu = true;
  };
  // A new scene whose pictures are not all there after this many frames (a
  // size that changes every frame never would be) is drawn with them made
  // at once, unless its last frame asked for nothing new: then all it lacks
  // is with the workers already (a machine short of cores), and it is held
  // on, up to kMostFramesWaiting, and then drawn once they have finished;
  // nothing is made twice.
  static constexpr int kMostFramesHeld = 30;
  static constexpr int kMostFramesWaiting = 120;

  static RenderSystem* Install(Runtime& runtime);
  // If no window can be opened the system falls back to offscreen rendering
  // (with an error in the log), so callers always get a working system.
  static RenderSystem* Install(Runtime& runtime, Options options);

  RenderSystem(Runtime& runtime, Options options);
  ~RenderSystem() override;

  void BeginFrame(float dt) override;
  // The old scene's pictures go with it.
  void SceneUnloaded() override;
  // A new scene: its pictures are prepared ahead until it is first shown.
  void SceneLoading(Scene& scene) override;
  void Render() override;

  // Draws the current state without presenting it (also what Render does
  // before presenting).
  void DrawFrame();
  // Draws the current state and reads it back as RGBA8 rows, top row first.
  bool CaptureFrame(std::vector<uint8_t>& rgba, int& width, int& height);
  // Reads the output as it is, without drawing (what the last frames left
  // there), as RGBA8 rows, top row first.
  bool ReadOutput(std::vector<uint8_t>& rgba, int& width, int& height);
  // Draws the current state into a PNG file.
  bool SaveScreenshot(const std::string& path);

  void AddOverlay(Overlay* overlay);
  void RemoveOverlay(Overlay* overlay);

  // Offscreen only: a new output size (the window follows its user instead).
  void SetOffscreenSize(int width, int height);

  RenderDevice& Device() { return *device_; }
  bool Headless() const { return !window_; }
  bool VSyncActive() const { return vsyncActive_; }
  // Whether the last Render put a new picture on screen. A frame that would
  // look exactly like the one shown is not drawn, so a still screen costs
  // no pixels (and, without vsync to wait on, the caller should sleep).
  bool Presented() const { return presented_; }
  // Whether a new scene waits for pictures being prepared (the picture on
  // screen is still the last one): worth coming back soon, not a frame later.
  bool Preparing() const { return warming_ && device_ && device_->Preparing(); }
  // Whether a new scene has not been shown yet (its frames are held while
  // its pictures are prepared).
  bool Holding() const { return warming_; }
  // Frames drawn but kept off the screen while their pictures were prepared.
  long FramesHeld() const { return framesHeld_; }
  // Frames drawn and shown, and frames that looked like the one on screen.
  long FramesPresented() const { return framesPresented_; }
  long FramesUnchanged() const { return framesUnchanged_; }
  // Frames of those presented that drew only the areas that changed.
  long FramesDrawnInPart() const { return framesInPart_; }
  // Seconds the last Render spent building and drawing the picture, and
  // handing it to the screen.
  double LastDrawSeconds() const { return lastDrawSeconds_; }
  double LastPresentSeconds() const { return lastPresentSeconds_; }
  const std::string& RendererName() const { return rendererName_; }
  SDL_Window* Window() const { return window_.get(); }

 private:
  struct WindowCloser {
    void operator()(SDL_Window* w) const;
  };
  struct RendererCloser {
    void operator()(SDL_Renderer* r) const;
  };
  struct SurfaceCloser {
    void operator()(SDL_Surface* s) const;
  };
  struct TextureCloser {
    void operator()(SDL_Texture* t) const;
  };

  // The frame's drawing, recorded on the device (drawn by a Replay).
  void RecordFrame();
  bool OpenWindow();
  void OpenOffscreen();
  bool MakeOffscreenTarget(int width, int height);
  void SyncScreen();

  Runtime& runtime_;
  Options options_;
  bool videoInitialized_ = false;
  std::unique_ptr<SDL_Window, WindowCloser> window_;
  std::unique_ptr<SDL_Surface, SurfaceCloser> surface_;  // offscreen: the renderer's own surface
  std::unique_ptr<SDL_Renderer, RendererCloser> renderer_;
  std::unique_ptr<SDL_Texture, TextureCloser> target_;  // offscreen: what frames are drawn into
  std::unique_ptr<RenderDevice> device_;
  std::vector<Overlay*> overlays_;
  std::vector<SpriteRenderer*> drawList_;
  std::vector<Overlay*> overlayList_;
  std::vector<Rect> changed_;  // the areas the last frame drew
  static int WatchWindow(void* self, SDL_Event* event);

  bool vsyncActive_ = false;
  bool presented_ = false;
  bool redrawAll_ = true;  // set from the event watch: what is on screen is unknown
  long framesPresented_ = 0;
  bool warming_ = false;  // the scene has not been shown yet
  int heldInARow_ = 0;
  long framesHeld_ = 0;
  long framesUnchanged_ = 0;
  long framesInPart_ = 0;
  double lastDrawSeconds_ = 0;
  double lastPresentSeconds_ = 0;
  std::string rendererName_;
  int outputW_ = 0;
  int outputH_ = 0;
};

}  // namespace eng
