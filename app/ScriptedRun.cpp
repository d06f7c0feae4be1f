/*
 * Carries a scripted session from its file to an exit code. Load parses everything up front,
 * OpenProfile seeds the random source and picks the data folder, and Begin hands the parsed
 * commands to a runner that the two frame hooks then drive. The order matters: Begin reads the
 * data path set by OpenProfile and the clock added by InstallClock, and End reports on the runner
 * that Begin made.
 */
#include "app/ScriptedRun.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "content/PlaySession.h"
#include "game/editor/LevelChecker.h"
#include "driver/FrameClock.h"
#include "driver/ScriptRunner.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "engine/render/RenderSystem.h"

std::unique_ptr<ScriptedRun> ScriptedRun::Load(const AppOptions& options, std::string& error) {
  std::string text;
  if (!eng::Files::FileExists(options.script) || !eng::Files::ReadAllText(options.script, text)) {
    error = "cannot read the script \"" + options.script + "\"";
    return nullptr;
  }
  // The constructor is private, so std::make_unique cannot reach it.
  std::unique_ptr<ScriptedRun> run(new ScriptedRun());
  run->options_ = options;
  run->script_ = script::ParseScript(text);
  if (!run->script_.Ok()) {
    error = options.script + ":" + std::to_string(run->script_.error->line) + ": " + run->script_.error->message;
    return nullptr;
  }
  // Files a script reads travel with it: they are found beside it.
  const std::string folder = std::filesystem::path(options.script).parent_path().string();
  script::ParseError fileError;
  // Read now, so a missing file ends the run before a profile is opened.
  if (!ScriptRunner::ReadFiles(run->script_.commands, folder, &fileError)) {
    error = options.script + ":" + std::to_string(fileError.line) + ": " + fileError.message;
    return nullptr;
  }
  return run;
}

ScriptedRun::~ScriptedRun() {
  // The runner goes first, while the folder it was given still exists.
  runner_.reset();
  if (!tempFolder_.empty()) {
    std::error_code ec;
    // The error_code form does not throw on a failed removal, which matters in a destructor.
    std::filesystem::remove_all(tempFolder_, ec);
  }
}

std::unique_ptr<eng::PreferenceStore> ScriptedRun::OpenProfile() {
  // Without --seed a fixed default is used, so runs draw the same random sequence.
  eng::Random::Seed(options_.seed.value_or(eng::Random::DefaultSeed));
  if (!options_.profileDir.empty()) {
    eng::Files::SetPersistentDataPath(options_.profileDir);
    return eng::PreferenceStore::Open(options_.profileDir);
  }
  std::error_code ec;
  std::string pattern = (std::filesystem::temp_directory_path(ec) / "quillfen-script-XXXXXX").string();
  // mkdtemp writes the made name over the X's, hence the writable string. If it fails, tempFolder_
  // stays empty and the data path is left alone.
  if (const char* made = ::mkdtemp(pattern.data())) tempFolder_ = made;
  if (!tempFolder_.empty()) eng::Files::SetPersistentDataPath(tempFolder_);
  auto store = eng::PreferenceStore::OpenInMemory();
  // A returning player, as the headless play command plays.
  eng::Prefs::Install(store.get());
  PlaySession::MarkReturningPlayer();
  return store;
}

void ScriptedRun::InstallClock(eng::Runtime& runtime, const AppOptions& options) {
  eng::DateTime start = FrameClock::DefaultStart();
  if (!options.clock.empty()) eng::DateTime::Parse(options.clock, start);
  FrameClock::Install(runtime, start);
}

void ScriptedRun::Begin(eng::Runtime& runtime, eng::RenderSystem* render) {
  // The editor's check answers at the same frame on every run of a script.
  LevelChecker::lockstep = true;
  ScriptHost host;
  host.runtime = &runtime;
  host.input = input;
  host.clock = runtime.GetSystem<FrameClock>();
  host.windowWidth = options_.width;
  host.windowHeight = options_.height;
  host.dataFolder = eng::Files::PersistentDataPath();
  if (render) host.screenshot = [render](const std::string& path) { return render->SaveScreenshot(path); };
  // The commands are moved out of script_, so Begin can be called only once. Each output line is
  // flushed so that a reader on a pipe gets it immediately.
  runner_ = std::make_unique<ScriptRunner>(std::move(script_.commands), std::move(host), [](const std::string& line) {
    std::fputs(line.c_str(), stdout);
    std::fputc('\n', stdout);
    std::fflush(stdout);
  });
}

// False stops the frame loop, and over_ keeps the answer false from then on.
bool ScriptedRun::BeforeFrame() {
  if (!runner_ || over_) return false;
  over_ = !runner_->BeforeFrame();
  return !over_;
}

void ScriptedRun::AfterFrame() {
  if (runner_) runner_->AfterFrame();
}

int ScriptedRun::End() {
  if (!runner_) return 1;
  // True tells the runner that the loop ended before the script did, as when a frame limit or a
  // quit cuts it short.
  runner_->Finish(!over_);
  return runner_->ExitCode();
}
