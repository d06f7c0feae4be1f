#include "game/flow/RunState.h"


RunState& RunState::Current() {
  static RunState state;
  return state;
}

void RunState::Reset() { Current() = RunState{}; }
