#pragma once

#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "driver/Script.h"

namespace eng {
class PreferenceStore;
class RenderSystem;
class Runtime;
class ScriptedInput;
}  // namespace eng
class ScriptRunner;

// The app's side of `--script FILE`: reads and parses the script before
// anything runs, picks the profile (a throwaway one of a returning player,
// or --profile as it is), and hands the frame loop its per-frame hook.
class ScriptedRun {
 public:
  // Null, with "FILE:LINE: problem" in `error`, for a script that cannot be
  // read or has an unknown command or a bad argument.
  static std::unique_ptr<ScriptedRun> Load(const AppOptions& options, std::string& error);
  ~ScriptedRun();

  // The profile the run plays on (installed by the caller). Without
  // --profile it lives in memory, with a temporary data folder for files.
  std::unique_ptr<eng::PreferenceStore> OpenProfile();
  // The wall clock at --clock (or the scripted default) from the first frame.
  static void InstallClock(eng::Runtime& runtime, const AppOptions& options);

  // After the first scene is asked for, before the first frame.
  void Begin(eng::Runtime& runtime, eng::RenderSystem* render);
  bool BeforeFrame();
  void AfterFrame();
  // Prints the result line; the exit status.
  int End();

  eng::ScriptedInput* input = nullptr;

 private:
  ScriptedRun() = default;

  AppOptions options_;
  script::Script script_;
  std::string tempFolder_;  // the throwaway profile's data folder
  std::unique_ptr<ScriptRunner> runner_;
  bool over_ = false;
};
