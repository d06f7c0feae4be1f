/*
 * Sets up and takes down everything one headless run needs. The constructor installs a preference
 * store, resets the random seed, screen size and run-wide state, and only then builds the runtime,
 * its systems and its content. After that, Start loads a level, the tap methods queue input and
 * Frame advances time. The destructor undoes the process-wide parts.
 */
#include "content/PlaySession.h"

#include "content/Content.h"
#include "content/Systems.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/RunState.h"
#include "game/flow/Strings.h"

PlaySession::PlaySession() : PlaySession(Options{}) {}

PlaySession::PlaySession(const Options& options) {
  store_ = options.profileDir.empty() ? eng::PreferenceStore::OpenInMemory()
                                      : eng::PreferenceStore::Open(options.profileDir);
  // Read before installing our own store, or the destructor would put back a store that is about
  // to be freed.
  previousStore_ = eng::Prefs::Installed();
  eng::Prefs::Install(store_.get());
  // A returning player has seen the welcome and the tutorial already: the
  // first tap starts the level, as replays expect. A profile on disk keeps
  // what it has.
  if (options.returningPlayer && options.profileDir.empty()) MarkReturningPlayer();
  eng::Random::Seed(eng::Random::DefaultSeed);
  eng::Screen::Set(options.width, options.height);
  RunState::Reset();

  runtime_ = std::make_unique<eng::Runtime>();
  input_ = InstallHeadlessSystems(*runtime_);
  if (options.pictures)
    render_ = eng::RenderSystem::Install(*runtime_, {.headless = true,
                                                     .width = options.width,
                                                     .height = options.height,
                                                     .drawEveryFrame = options.everyFrame,
                                                     .prepareAhead = options.prepareAhead,
                                                     .drawChangesOnly = options.drawChangesOnly});
  if (options.reuseContent)
    RegisterScenes(*runtime_);
  else
    RegisterContent(*runtime_);
}

PlaySession::~PlaySession() {
  // The runtime goes first, while this session's store is still installed, so preferences touched
  // during teardown stay in this profile. The store itself is freed after this body, when Prefs no
  // longer points to it.
  runtime_.reset();
  // Nothing of this run reaches the next one.
  RunState::Reset();
  eng::Prefs::Install(previousStore_);
}

StartResult PlaySession::Start(const LevelSource& source, std::string* error) {
  return LevelStart::Start(source, error);
}

void PlaySession::Frame(int n) {
  // A fixed step, whatever the real speed: 600 frames are ten seconds of game time.
  for (int i = 0; i < n; ++i) runtime_->Frame(1.0f / 60.0f);
}

void PlaySession::MarkReturningPlayer() {
  eng::Prefs::SetInt(Strings::SHOW_GAME_TUTORIAL, 1);
  eng::Prefs::SetInt(Strings::SHOW_MENU_TUTORIAL, 1);
}

// On a 1280 by 720 screen this is (640, 432).
eng::Vector2 PlaySession::LevelAreaSpot() { return {eng::Screen::Width() * 0.5f, eng::Screen::Height() * 0.6f}; }

void PlaySession::TapAtFrame(int frame) { input_->Tap(frame, LevelAreaSpot()); }

void PlaySession::TapAtFrame(int frame, eng::Vector2 screen) { input_->Tap(frame, screen); }
