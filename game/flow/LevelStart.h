#pragma once

#include <memory>
#include <optional>
#include <string>

struct LevelData;

// The one road into the play scene. The app, the headless play command,
// the solver's tools, the tests, and the menus, the world map and the
// editor's test play start a level here, so the level-number check and the
// hand-over to the play scene exist once:
//
//   std::string error;
//   if (LevelStart::Start(LevelSource::BuiltIn(n), &error) != StartResult::Started) ...
//
// - BuiltIn(n): the check of n, then LevelManager::PlayLevel(n) (with fewer
//   than three lives one gem buys three; with neither, nothing starts).
// - File(path): the level file's text becomes the record; no lives check.
// - Record(data): a record already built (the editor's test play, tests,
//   benchmarks); no lives check.
// File and Record leave LevelManager::level as it is unless given a level.
//
// Start only asks for the scene: it loads between frames, before the
// runtime's next frame. What survives the switch is RunState.
struct LevelSource {
  enum class Kind { BuiltIn, File, Record };
  Kind kind = Kind::BuiltIn;
  std::optional<int> level;           // BuiltIn: always set
  std::string path;                   // File
  std::shared_ptr<LevelData> record;  // Record

  static LevelSource BuiltIn(int level);
  static LevelSource File(std::string path, std::optional<int> level = std::nullopt);
  static LevelSource Record(std::shared_ptr<LevelData> record, std::optional<int> level = std::nullopt);
};

enum class StartResult {
  Started,      // the play scene loads before the next frame
  NoSuchLevel,  // not a built-in level number
  Unreadable,   // the level file cannot be read
  NoLives,      // a built-in level, but no lives and no gems to buy them
  Refused,      // a level file above the size limit (game/level/LevelLimits.h)
};

namespace LevelStart {
// Starts the level; on anything but Started, `error` (when given) says why
// and no scene is asked for.
StartResult Start(const LevelSource& source, std::string* error = nullptr);
}  // namespace LevelStart
