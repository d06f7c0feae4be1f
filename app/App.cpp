#include "app/App.h"

#include <SDL.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "app/RenderDemoScene.h"
#include "app/ScriptedRun.h"
#include "content/Content.h"
#include "content/PlayRecorder.h"
#include "content/PlayRunner.h"
#include "content/scenes/Adverts.h"
#include "engine/anim/AnimatorSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInput.h"
#include "engine/input/SdlInputSource.h"
#include "engine/physics/PhysicsWorld2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/Assets.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/TexturePages.h"
#include "engine/ui/UISystem.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/flow/Scenes.h"

namespace {

// Sees every event as SDL queues it, so the app learns about quitting and
// focus even though the input module is the one that drains the queue.
int WatchEvents(void* userdata, SDL_Event* event) {
  App& app = *static_cast<App*>(userdata);
  switch (event->type) {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
      app.quit = true;
      break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
      app.background = true;
      break;
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
      app.background = false;
      break;
    case SDL_WINDOWEVENT:
      if (event->window.event == SDL_WINDOWEVENT_FOCUS_LOST) app.focused = false;
      if (event->window.event == SDL_WINDOWEVENT_FOCUS_GAINED) app.focused = true;
      break;
    default:
      break;
  }
  return 1;
}

// While paused nobody reads the queue: keep it from filling up.
void DrainEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
  }
}

// The build's asset folder unless the environment names one; a moved binary
// looks next to itself.
void ChooseAssetRoot() {
  if (const char* env = std::getenv("QF_ASSET_DIR"); env && *env) return;
  std::error_code ec;
#ifdef QF_ASSET_DIR
  if (std::filesystem::is_directory(QF_ASSET_DIR, ec)) {
    eng::Assets::SetRoot(QF_ASSET_DIR);
    return;
  }
#endif
  if (char* base = SDL_GetBasePath()) {
    std::string beside = std::string(base) + "assets";
    SDL_free(base);
    if (std::filesystem::is_directory(beside, ec)) eng::Assets::SetRoot(beside);
  }
}

// Opens the play scene on the level asked for.
bool StartPlay(const AppOptions& options, std::string& error) {
  if (!options.playFile.empty())
    return LevelStart::Start(LevelSource::File(options.playFile), &error) == StartResult::Started;
  if (options.playLevel) {
    const StartResult result = LevelStart::Start(LevelSource::BuiltIn(*options.playLevel), &error);
    if (result == StartResult::NoSuchLevel) return false;
    // Out of lives and gems: the play scene opens all the same.
    if (result != StartResult::Started) Scenes::Load(Scenes::GAME_PLAY);
    return true;
  }
  const int count = LevelManager::BuiltInLevelCount();
  const int level = std::clamp(Attributes::highest_level(), 1, std::max(1, count));
  // Out of lives and gems, or no level yet: the play scene opens all the same.
  if (LevelStart::Start(LevelSource::BuiltIn(level)) != StartResult::Started) {
    LevelManager::level = level;
    Scenes::Load(Scenes::GAME_PLAY);
  }
  return true;
}

struct SdlSession {
  bool ok;
  SdlSession() : ok(SDL_Init(SDL_INIT_EVENTS | SDL_INIT_TIMER) == 0) {}
  ~SdlSession() { SDL_Quit(); }
};

}  // namespace

int App::Run(const AppOptions& options) {
  if (options.headless) {
    // No sound card and no display are needed, or touched.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    setenv("SDL_VIDEODRIVER", "offscreen", 1);
  }
  // Before SDL starts: a large texture's pages can then be mapped in by a
  // worker instead of in the frame that makes it.
  if (!options.headless) eng::TexturePages::Install();
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "1");
  SdlSession sdl;
  if (!sdl.ok) {
    std::fprintf(stderr, "quillfen: cannot start SDL: %s\n", SDL_GetError());
    return 1;
  }
  SDL_AddEventWatch(WatchEvents, this);
  ChooseAssetRoot();
  if (options.seed) eng::Random::Seed(*options.seed);

  // A scripted session reads its script before anything runs.
  std::unique_ptr<ScriptedRun> scripted;
  if (!options.script.empty()) {
    std::string error;
    scripted = ScriptedRun::Load(options, error);
    if (!scripted) {
      std::fprintf(stderr, "quillfen: %s\n", error.c_str());
      SDL_DelEventWatch(WatchEvents, this);
      return 2;
    }
  }

  std::unique_ptr<eng::PreferenceStore> store;
  if (scripted) {
    store = scripted->OpenProfile();
  } else {
    const std::string profileDir = options.profileDir.empty() ? eng::Prefs::DefaultFolder() : options.profileDir;
    store = profileDir.empty() ? eng::PreferenceStore::OpenInMemory() : eng::PreferenceStore::Open(profileDir);
    if (!options.profileDir.empty()) eng::Files::SetPersistentDataPath(options.profileDir);
  }
  eng::Prefs::Install(store.get());

  int exitCode = 0;
  {
    eng::Runtime runtime;
    // Input first and rendering last: systems run in the order they were added.
    // Scripted taps replace the real input (screenshots of a run, demos).
    if (scripted) {
      scripted->input = eng::InputSystem::InstallScripted(runtime);
    } else if (!options.taps.empty()) {
      eng::ScriptedInput* taps = eng::InputSystem::InstallScripted(runtime);
      std::vector<int> frames;
      ParseTapList(options.taps, frames);
      for (int f : frames) taps->Tap(f, {options.width * 0.5f, options.height * 0.6f});
    } else {
      eng::InputSystem::Install(runtime, std::make_unique<eng::SdlInputSource>());
    }
    // Interface events right after input, before the components' frame steps.
    eng::UISystem::Install(runtime);
    eng::PhysicsWorld2D::Install(runtime);
    eng::AnimatorSystem::Install(runtime);
    // Music is decoded beside the frame when a scene first plays it (the
    // mixer backend), so no scene's first frame waits for its track.
    eng::AudioSystem* audio = eng::AudioSystem::Install(
        runtime, options.headless ? eng::AudioSystem::Backend::Recording : eng::AudioSystem::Backend::Mixer);
    eng::RenderSystem::Options ro;
    ro.headless = options.headless;
    ro.width = options.width;
    ro.height = options.height;
    ro.fullscreen = options.fullscreen;
    ro.vsync = true;
    ro.drawEveryFrame = !options.headless;
    ro.prepareAhead = !options.headless;
    eng::RenderSystem* render = eng::RenderSystem::Install(runtime, ro);
    // In the window, pictures rasterized once are read back on the next launch.
    if (!render->Headless()) {
      const std::string data = eng::Files::PersistentDataPath();
      if (!data.empty()) render->Device().UseDiskCache(eng::Files::JoinPath(data, "cache/sprites"));
      // The first scene's pictures are made by them: started before its frame.
      render->Device().StartWorkers();
    }
    // The wall clock: set by --clock, and always under a script.
    if (scripted || !options.clock.empty()) ScriptedRun::InstallClock(runtime, options);

    if (!render->Headless())
      eng::Log::Info("Renderer: " + render->RendererName() +
                     (render->VSyncActive() ? " with vsync" : " without vsync"));
    // Adverts from the demo service, set up by the data folder's settings.
    InstallAdverts(runtime);
    RegisterContent(runtime);
    RegisterRenderDemoScene(runtime);
    if (!options.record.empty()) PlayRecorder::Install(runtime, options.record, options.playFile);
    if (options.Plays()) {
      std::string error;
      if (!StartPlay(options, error)) {
        std::fprintf(stderr, "quillfen: %s\n", error.c_str());
        SDL_DelEventWatch(WatchEvents, this);
        eng::Prefs::Install(nullptr);
        return 2;
      }
    } else {
      // A launch opens the main menu, as a phone game does.
      const std::string first = options.scene.empty() ? Scenes::MAIN_MENU : options.scene;
      if (!runtime.IsSceneRegistered(first)) {
        std::fprintf(stderr, "quillfen: unknown scene \"%s\"\n", first.c_str());
        SDL_DelEventWatch(WatchEvents, this);
        eng::Prefs::Install(nullptr);
        return 2;
      }
      runtime.LoadScene(first);
    }

    long frameLimit = options.frames.value_or(options.screenshotPath.empty() || scripted ? 0 : 1);
    const bool windowed = !render->Headless();
    bool paused = false;
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    // Windowed, real time is paced into fixed game frames; headless runs one
    // frame per pass, as fast as it can.
    eng::FrameLoop loop(runtime);
    if (scripted) {
      scripted->Begin(runtime, render);
      loop.SetHooks({[&] { return scripted->BeforeFrame(); }, [&] { scripted->AfterFrame(); }});
    }
    eng::Platform::ResetQuit();
    bool mutedBeforePause = false;
    int checkpointedAt = runtime.SceneLoadCount();
    while (!quit && !eng::Platform::QuitRequested()) {
      // The input system reads the queue at the start of each frame; the
      // event watch has set the flags by then for what came before.
      SDL_PumpEvents();
      if (quit) break;
      // Scripted input (a script or --taps) reads no queue: keep it from
      // filling up (the event watch has seen what matters). An event left
      // there would also end every wait for the next frame at once.
      if (scripted || !options.taps.empty()) DrainEvents();
      // A script plays the person's part: a window losing focus does not
      // pause its run.
      const bool shouldPause = windowed && !scripted && (!focused || background);
      if (shouldPause != paused) {
        paused = shouldPause;
        eng::Log::Info(paused ? "Paused" : "Resumed");
        OnApplicationPause(paused);
        // The app may be ended in the background without a word: every
        // write is in the file, and folded into it, before we stop.
        if (paused) {
          eng::Prefs::Checkpoint();
          eng::Prefs::Flush();
        }
        // Sounds hold their place (and stay silent) until the app returns.
        audio->SetPaused(paused);
        if (paused) {
          mutedBeforePause = audio->MasterMute();
          audio->SetMasterMute(true);
        } else {
          audio->SetMasterMute(mutedBeforePause);
        }
        last = SDL_GetPerformanceCounter();  // the pause is not frame time
        loop.Reset();
      }
      if (paused) {
        DrainEvents();
        SDL_WaitEventTimeout(nullptr, 100);
        continue;
      }

      const Uint64 now = SDL_GetPerformanceCounter();
      const double elapsed = windowed ? static_cast<double>(now - last) / ticksPerSecond : eng::FrameLoop::kFrame;
      last = now;
      const long budget = frameLimit > 0 ? frameLimit - loop.FramesRun() : LONG_MAX;
      loop.Tick(elapsed, budget);
      // A new scene's first frame is on screen: the moment to fold the
      // profile's log into its file (on the store's writer thread; nothing
      // here waits for it).
      if (runtime.SceneLoadCount() != checkpointedAt) {
        checkpointedAt = runtime.SceneLoadCount();
        eng::Prefs::Checkpoint();
      }
      // The last frame asked for is one that is shown: a new scene held
      // back for its pictures is drawn again until it is on screen.
      if (frameLimit > 0 && loop.FramesRun() >= frameLimit) {
        if (!windowed || !render->Holding()) break;
      }
      if (loop.Stopped()) break;
      if (windowed && render->Holding()) {
        // A new scene's pictures are on their way: look again soon, so it is
        // shown as soon as they are there rather than at the next frame.
        SDL_WaitEventTimeout(nullptr, 1);
      } else if (windowed && (!render->VSyncActive() || !render->Presented())) {
        // No vsync to pace us, or nothing new was shown to wait on: sleep
        // until the next frame is due, or input comes.
        const double wait = loop.UntilNextFrame();
        if (wait > 0.001) SDL_WaitEventTimeout(nullptr, static_cast<int>(wait * 1000.0));
      }
    }
    const long framesRun = loop.FramesRun();
    if (scripted) exitCode = scripted->End();

    if (!options.screenshotPath.empty()) {
      if (render->SaveScreenshot(options.screenshotPath)) {
        // A script's output is its JSON lines alone.
        std::fprintf(scripted ? stderr : stdout, "quillfen: wrote %s (%d x %d, scene %s, %ld frames)\n",
                     options.screenshotPath.c_str(), render->Device().Width(), render->Device().Height(),
                     runtime.ActiveSceneName().c_str(), framesRun);
      } else {
        std::fprintf(stderr, "quillfen: could not write the screenshot %s\n", options.screenshotPath.c_str());
        exitCode = 1;
      }
    }
  }
  SDL_DelEventWatch(WatchEvents, this);
  eng::Prefs::Install(nullptr);
  return exitCode;
}
