#pragma once

#include <functional>
#include <string>
#include <vector>

#include "driver/Script.h"
#include "engine/core/Math.h"

namespace eng {
class Runtime;
class ScriptedInput;
}  // namespace eng
class FrameClock;

// What a script drives: the game's runtime with scripted input installed,
// the wall clock, and where its files live.
struct ScriptHost {
  eng::Runtime* runtime = nullptr;
  eng::ScriptedInput* input = nullptr;
  FrameClock* clock = nullptr;
  // Script pixels are window pixels of this size; the screen may have more
  // (a high-density display), and taps are scaled to it.
  int windowWidth = 1280;
  int windowHeight = 720;
  std::string dataFolder;  // expect file / no-file are relative to it
  // Writes the current frame as a PNG; false on failure. Null: none.
  std::function<bool(const std::string& path)> screenshot;
};

// Runs a parsed script frame by frame, with whoever owns the frame loop
// (the app in its window or headless, a test) calling it around every
// frame:
//
//   if (!ScriptRunner::ReadFiles(script.commands, folder, &error)) ...  // exit 2
//   ScriptRunner runner(script.commands, host, print);
//   while (runner.BeforeFrame()) { runtime.Frame(dt); runner.AfterFrame(); }
//   runner.Finish();
//
// The script starts after the first frame (the first scene built and
// started). Commands that take no frame (expect, clock, clipboard,
// screenshot, click's search) run between frames. Every failed expect,
// until, click or screenshot prints one JSON line and the script goes on;
// Finish prints the result line. The runner owns the clipboard while alive,
// and the URL opener: links the game opens are recorded, never opened, and
// `expect url` checks them.
class ScriptRunner {
 public:
  // At most this many frames for a widget to hold still before a click.
  static constexpr long kClickSettleFrames = 60;
  using Print = std::function<void(const std::string& line)>;

  ScriptRunner(std::vector<script::Command> commands, ScriptHost host, Print print);
  ~ScriptRunner();
  ScriptRunner(const ScriptRunner&) = delete;
  ScriptRunner& operator=(const ScriptRunner&) = delete;

  // Reads what commands take from files (clipboard-file, into its value),
  // relative to `folder`. False, with the line and problem in `error`, when
  // one cannot be read.
  static bool ReadFiles(std::vector<script::Command>& commands, const std::string& folder, script::ParseError* error);

  // Runs commands up to the next one that needs a frame and schedules that
  // frame's input. True: run a frame now; false: the script is over.
  bool BeforeFrame();
  void AfterFrame();

  // Prints the result line; `stopped` says the game ended before the script
  // did (the rest counts as failed).
  void Finish(bool stopped = false);

  bool Done() const { return finished_; }
  bool Failed() const { return failures_ > 0; }
  int ExitCode() const { return failures_ > 0 ? 1 : 0; }
  long Frames() const { return frames_; }
  int Failures() const { return failures_; }

  // Window pixels to screen pixels.
  eng::Vector2 ToScreen(float x, float y) const;

 private:
  // Runs one command that takes no frame, or starts one that does.
  void Execute(const script::Command& cmd);
  void Fail(const script::Command& cmd, const std::string& failed, const std::string& seen);
  // True when the click is done (tapped or failed); false: run a frame.
  bool Click(const script::Command& cmd);
  void TapAt(eng::Vector2 screen);
  void DragBetween(eng::Vector2 from, eng::Vector2 to, long steps);
  bool WorldToScreen(const script::Command& cmd, float x, float y, eng::Vector2& out);

  std::vector<script::Command> commands_;
  ScriptHost host_;
  Print print_;
  std::string clipboard_;
  std::vector<std::string> links_;  // opened by the game, in order
  size_t next_ = 0;
  long busyFrames_ = 1;                      // the first frame builds the first scene
  const script::Command* active_ = nullptr;  // the last command run
  const script::Command* clicking_ = nullptr;
  long clickFrames_ = 0;
  eng::Vector2 clickCentre_;
  const script::Command* until_ = nullptr;
  long untilFrames_ = 0;
  long frames_ = 0;
  int failures_ = 0;
  bool finished_ = false;
};

// Escapes text for a JSON string (quotes not included).
std::string JsonEscape(const std::string& text);
