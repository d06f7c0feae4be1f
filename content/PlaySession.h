#pragma once

#include <memory>
#include <string>

#include "engine/core/Math.h"
#include "game/flow/LevelStart.h"

namespace eng {
class PreferenceStore;
class Runtime;
class ScriptedInput;
class RenderSystem;
}  // namespace eng

// A headless run of the game, as the play command, the solver's tools, the
// tests and the benchmarks play it: a profile, a runtime with the headless
// systems and all of the game's content, the run-wide state (RunState) as
// at the start of the application, a seeded random source and scripted
// taps. Levels start through LevelStart, like everywhere else.
//
//   PlaySession session;
//   session.Start(LevelSource::BuiltIn(3), &error);
//   session.TapAtFrame(10);
//   session.Frame(600);
//
// One session at a time: it installs its profile and runtime as the
// current ones and puts the previous profile back when it ends.
class PlaySession {
 public:
  struct Options {
    std::string profileDir;        // empty: an in-memory profile thrown away at the end
    bool returningPlayer = true;   // a fresh profile has seen the welcome and tutorial
    int width = 1280;              // the screen the scene is laid out for
    int height = 720;
    bool pictures = false;         // draw offscreen, for screenshots
    bool everyFrame = false;       // with pictures: every frame drawn, as in the window
    bool prepareAhead = false;     // with pictures: a new scene's pictures made on worker threads, as in the window
    bool drawChangesOnly = true;   // with pictures: a frame draws only where it changed (RenderSystem::Options)
    // Keep the templates and resources an earlier session of this process
    // registered (and what they loaded); register only this runtime's scenes.
    bool reuseContent = false;
  };

  PlaySession();
  explicit PlaySession(const Options& options);
  ~PlaySession();
  PlaySession(const PlaySession&) = delete;
  PlaySession& operator=(const PlaySession&) = delete;

  StartResult Start(const LevelSource& source, std::string* error = nullptr);
  // Runs n frames of 1/60 s.
  void Frame(int n = 1);

  // A tap beginning at `frame` (it ends a frame later) in the middle of the
  // level area, away from every widget; or at a screen point.
  void TapAtFrame(int frame);
  void TapAtFrame(int frame, eng::Vector2 screen);
  static eng::Vector2 LevelAreaSpot();

  // Makes the installed profile one of a player who has seen the menu's and
  // the play scene's tutorials (throwaway profiles of headless and scripted runs).
  static void MarkReturningPlayer();

  eng::Runtime& runtime() { return *runtime_; }
  eng::ScriptedInput& input() { return *input_; }
  eng::RenderSystem* render() { return render_; }

 private:
  std::unique_ptr<eng::PreferenceStore> store_;
  eng::PreferenceStore* previousStore_ = nullptr;
  std::unique_ptr<eng::Runtime> runtime_;
  eng::ScriptedInput* input_ = nullptr;
  eng::RenderSystem* render_ = nullptr;
};
