#pragma once

#include <cstddef>
#include <memory>
#include <vector>

#include "game/level/LevelData.h"

// The editor's undo and redo: every editing step leaves the level as a
// record; undo and redo step back and forth through those records. The
// oldest records go when there are more than `limit`.
class EditHistory {
 public:
  static constexpr size_t kDefaultLimit = 100;
  size_t limit = kDefaultLimit;

  // Starts again from this one state.
  void Reset(const LevelData& state);
  // Records the state after a step; an unchanged state records nothing, and
  // a new step drops whatever could have been redone. Whether it recorded.
  bool Commit(const LevelData& state);
  bool CanUndo() const { return index_ > 0; }
  bool CanRedo() const { return index_ + 1 < states_.size(); }
  // The state to show after stepping back or forth; null when there is none.
  const LevelData* Undo();
  const LevelData* Redo();
  const LevelData* Current() const { return states_.empty() ? nullptr : &states_[index_]; }
  size_t Size() const { return states_.size(); }
  bool Empty() const { return states_.empty(); }
  void Clear();

 private:
  std::vector<LevelData> states_;
  size_t index_ = 0;
};
