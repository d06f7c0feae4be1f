#pragma once

#include "engine/core/Component.h"

struct LevelObjectData;

// What the level assembly and the play controller ask of an object a level
// is built from. Item (game/objects) is the base of every such object; the
// level objects build on the game's flow, so the flow knows them only as
// this.
class LevelItem : public eng::Component {
 public:
  // The fields of a record entry that only some kinds of object have (a
  // moving hazard's travel), copied in before LoadData; none by default.
  virtual void LoadAditionalData(const LevelObjectData&) {}
  // Placement from a record entry: position, then scale, then rotation.
  virtual void LoadData(const LevelObjectData& data) = 0;
  // Freezes the object while the game is not played, and resumes it.
  virtual void Pause(bool isPause) = 0;

  // Not held when the level ends: its animation is how the end plays out
  // (the treasure opening, the explosion that ended the run).
  bool playsOutWhenLevelEnds = false;

  // The entrance door: a level without one cannot be played.
  virtual bool IsEntrance() const { return false; }
};
