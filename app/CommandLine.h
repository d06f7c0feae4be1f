#pragma once

#include <cstdint>
#include <optional>
#include <string>

// What the command line asks of the app.
struct AppOptions {
  int width = 1280;
  int height = 720;
  bool fullscreen = false;
  bool stats = false;  // at exit, what frames cost and how much memory was held
  bool headless = false;
  std::string scene;           // empty: the default first scene
  std::optional<long> frames;  // run this many frames, then quit
  std::string screenshotPath;  // after the frames, write a PNG of the last one
  std::string profileDir;      // empty: the platform's data folder
  std::optional<std::uint64_t> seed;
  // Straight into a level: a built-in one, or a level file.
  std::optional<int> playLevel;
  std::string playFile;
  std::string taps;  // "F1,F2,...": scripted taps instead of the real input
  std::optional<long> maxFrames;
  std::string script;  // a scripted session: the script's file
  std::string record;  // with --play in the window: one line per attempt here
  std::string clock;   // the wall clock's start, "YYYY-MM-DDTHH:MM:SS"
  bool Plays() const { return playLevel.has_value() || !playFile.empty(); }
};

enum class ParseResult { Run, Help, Error };

// Fills `options`; on Error, `error` says what was wrong.
ParseResult ParseCommandLine(int argc, const char* const* argv, AppOptions& options, std::string& error);

const char* UsageText();
