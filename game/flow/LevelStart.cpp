/*
 * Turns a LevelSource into a request for the play scene. Built-in levels go through
 * LevelManager::PlayLevel with its lives check, while files and ready records meet in HandOver,
 * which stores the record in the run-wide state and loads the scene itself. Failures leave through
 * Fail, which pairs the result with its message.
 */
#include "game/flow/LevelStart.h"

#include <utility>

#include "engine/core/Runtime.h"
#include "engine/platform/Files.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"

LevelSource LevelSource::BuiltIn(int level) {
  LevelSource s;
  s.kind = Kind::BuiltIn;
  s.level = level;
  return s;
}

LevelSource LevelSource::File(std::string path, std::optional<int> level) {
  LevelSource s;
  s.kind = Kind::File;
  s.path = std::move(path);
  s.level = level;
  return s;
}

LevelSource LevelSource::Record(std::shared_ptr<LevelData> record, std::optional<int> level) {
  LevelSource s;
  s.kind = Kind::Record;
  s.record = std::move(record);
  s.level = level;
  return s;
}

namespace {

StartResult Fail(StartResult result, std::string message, std::string* error) {
  if (error) *error = std::move(message);
  return result;
}

// A null record is handed over as well: a file text that does not parse still gives Started, and
// LevelManager::Load then reports it in `unplayable`.
StartResult HandOver(std::shared_ptr<LevelData> record, std::optional<int> level) {
  if (level) LevelManager::level = *level;
  LevelManager::data = std::move(record);
  Scenes::Load(Scenes::GAME_PLAY);
  return StartResult::Started;
}

}  // namespace

StartResult LevelStart::Start(const LevelSource& source, std::string* error) {
  switch (source.kind) {
    case LevelSource::Kind::BuiltIn: {
      // A missing level becomes 0, which fails the check below because levels start at 1.
      const int n = source.level.value_or(0);
      std::string why;
      if (!LevelManager::IsBuiltInLevel(n, &why)) return Fail(StartResult::NoSuchLevel, why, error);
      LevelManager::PlayLevel(n);
      // PlayLevel returns nothing, so a pending scene load is the sign that it went through; the
      // number is already checked, which leaves lives as the cause.
      if (!eng::Runtime::Current().HasPendingLoad())
        return Fail(StartResult::NoLives, "level " + std::to_string(n) + " cannot start: no lives and no gems",
                    error);
      return StartResult::Started;
    }
    case LevelSource::Kind::File: {
      std::string text;
      // Refused by its size before it is read: the file may come from anyone.
      switch (eng::Files::ReadText(source.path, text, level_limits::kMaxTextBytes)) {
        case eng::Files::ReadResult::Ok:
          break;
        case eng::Files::ReadResult::TooLarge:
          return Fail(StartResult::Refused, level_limits::TooLargeMessage(), error);
        case eng::Files::ReadResult::Unreadable:
          return Fail(StartResult::Unreadable, "cannot read level file \"" + source.path + "\"", error);
      }
      // A record beyond what a level may hold is refused by the play scene,
      // which says so in place of the level.
      return HandOver(LevelData::Create(text), source.level);
    }
    case LevelSource::Kind::Record:
      return HandOver(source.record, source.level);
  }
  // Reached only if `kind` holds a value outside the enum.
  return Fail(StartResult::NoSuchLevel, "unknown level source", error);
}
