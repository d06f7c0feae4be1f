/*
 * Reset assigns into the one static object, so references bound to its fields stay valid.
 */
#include "game/flow/RunState.h"

RunState& RunState::Current() {
  static RunState state;
  return state;
}

void RunState::Reset() { Current() = RunState{}; }

// Two null records match too, so playTestOfNothing decides that case.
bool RunState::IsPlayTest() const {
  if (data != playTestRecord) return false;
  return data != nullptr || playTestOfNothing;
}
