/*
 * Keeps level states in a vector with an index on the one shown. Undo and Redo only move the
 * index; Commit cuts off what lies after it before adding.
 */
#include "game/editor/EditHistory.h"

void EditHistory::Reset(const LevelData& state) {
  states_.clear();
  states_.push_back(state);
  index_ = 0;
}

bool EditHistory::Commit(const LevelData& state) {
  if (states_.empty()) {
    Reset(state);
    return true;
  }
  if (states_[index_] == state) return false;
  states_.resize(index_ + 1);
  states_.push_back(state);
  // At least two states are kept, so one undo stays possible even with a limit of 0 or 1.
  const size_t bound = limit < 2 ? 2 : limit;
  if (states_.size() > bound) states_.erase(states_.begin(), states_.begin() + static_cast<long>(states_.size() - bound));
  index_ = states_.size() - 1;
  return true;
}

const LevelData* EditHistory::Undo() {
  if (!CanUndo()) return nullptr;
  --index_;
  return &states_[index_];
}

const LevelData* EditHistory::Redo() {
  if (!CanRedo()) return nullptr;
  ++index_;
  return &states_[index_];
}

void EditHistory::Clear() {
  states_.clear();
  index_ = 0;
}
