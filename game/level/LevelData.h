#pragma once

#include <memory>
#include <string>
#include <vector>

#include "game/level/LevelObjectData.h"

// A level record: the background and the placed objects. Its one text form is
// a compact JSON object, shared by built-in levels, editor files, imports and
// the hand-over from the editor to the play scene.
struct LevelData {
  int backgroundId = 0;
  std::string background;  // empty: the play scene keeps its current picture
  std::vector<LevelObjectData> objects;

  // Reads a record from its text form. nullptr when the text is not a level
  // record: empty, longer than level_limits::kMaxTextBytes, malformed, not a JSON object, a known key with the wrong
  // type anywhere (one bad entry rejects the whole record), a number outside
  // float range, invalid UTF-8 or nesting deeper than 64. Accepts keys in any
  // order, unknown keys (ignored) and missing keys (defaults), a leading UTF-8
  // byte-order mark and trailing whitespace. Never throws.
  static std::shared_ptr<LevelData> Create(const std::string& source);

  // The text form: one line, no spaces, keys in declaration order, every field
  // every time, no byte-order mark and no trailing line feed. Floats use the
  // shortest digits that read back to the same float; NaN and infinities,
  // which JSON cannot hold, are written as 0. Never throws.
  std::string ToJsonString() const;

  bool operator==(const LevelData&) const = default;
};
