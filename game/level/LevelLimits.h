#pragma once

#include <cstddef>
#include <string>

struct LevelData;
struct LevelObjectData;

// What a level may hold. Level texts come from other players (files, e-mail,
// pasted text), so every road into the game checks them against these
// bounds; the largest built-in level is far inside all of them.
// docs/level-limits.md gives the reasons for each figure.
namespace level_limits {

// Bytes of level text: a file or pasted text above this is refused before
// it is read whole. A level at kMaxObjects is about a tenth of it.
inline constexpr std::size_t kMaxTextBytes = 2 * 1024 * 1024;
// Objects in one level (the largest built-in level has 57).
inline constexpr std::size_t kMaxObjects = 300;
// Per component, in world units: position and the moving hazards' target.
// A level is 10.08 x 5.76 units.
inline constexpr float kMaxCoordinate = 1000.0f;
// Per component, in degrees.
inline constexpr float kMaxAngle = 3600.0f;
// Per component; the editor's scaling stays within 0.1 to 2.
inline constexpr float kMaxScale = 100.0f;

// Empty when the entry can be built; otherwise what is out of bounds, for a
// warning that names the entry ("pos.x = 16777216, beyond +-1000").
std::string EntryProblem(const LevelObjectData& entry);

// Empty when the record can be played; otherwise the message the player
// sees ("This level has 20000 objects; a level may hold at most 500.").
std::string RecordProblem(const LevelData& data);

// The message for a text above kMaxTextBytes, for play and for the
// editor's import of pasted text.
std::string TooLargeMessage();

}  // namespace level_limits
