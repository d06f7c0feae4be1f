#pragma once

#include "content/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"

// The game's content on a headless runtime with an in-memory profile of a
// first run, as the play scene benchmarks measure it.
struct BenchScene {
  static PlaySession::Options Quiet() {
    eng::Log::SetEcho(false);
    PlaySession::Options o;
    o.returningPlayer = false;
    return o;
  }
  PlaySession session{Quiet()};
  eng::Runtime* rt = &session.runtime();
};
