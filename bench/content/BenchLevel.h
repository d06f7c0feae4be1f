#pragma once

#include <ctime>
#include <memory>
#include <vector>

#include "bench/content/BenchScene.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/flow/GameManager.h"
#include "game/level/LevelData.h"
#include "game/objects/Door.h"
#include "game/player/PlayerController.h"

// What the play-frame benchmarks build their levels from and how they play
// them: the level record's entries, the moving hazards of every kind, and a
// game played with the character held out of the way.
namespace bench {

// One entry of a level record, as a level file would give it; `flipped`
// faces it left.
inline void Add(LevelData& level, const char* path, eng::Vector3 pos, eng::Vector3 target = {},
                MovingMode mode = MovingMode::STRAIGHT, bool flipped = false) {
  LevelObjectData o;
  o.path = path;
  o.pos = pos;
  o.rot = {0, flipped ? 180.0f : 0.0f, 0};
  o.scale = {1, 1, 1};
  o.target = target;
  o.movingMode = mode;
  level.objects.push_back(o);
}

// A hazard kind with the path end and the motion it is placed with.
struct Kind {
  const char* path;
  eng::Vector3 target;
  MovingMode mode = MovingMode::STRAIGHT;
};

// Every moving hazard: patrols, walkers, flyers, spiked balls straight,
// vertical and circular, rotating saws.
inline const std::vector<Kind>& MovingKinds() {
  static const std::vector<Kind> kinds = {
      {"Traps/Patrol", {1.44f, 0, 0}},
      {"Traps/PatrolFree", {}},
      {"Traps/Walker", {}},
      {"Traps/Flyer", {}},
      {"Traps/SpikeBall", {2.16f, 0, 0}},
      {"Traps/SpikeBall", {0, 1.44f, 0}},
      {"Traps/SpikeBall", {1.44f, 0.72f, 0}, MovingMode::CIRCULAR},
      {"Traps/RotatingSaw", {}},
  };
  return kinds;
}

// Starts the game of the loaded play scene with the door kept shut and the
// character out all the same, paused at `at` (out of every hazard's reach),
// then plays a second of it.
inline void PlayHeld(BenchScene& s, eng::Vector3 at) {
  GameManager::instance->StartGame();
  if (Door* door = s.rt->FindObjectOfType<Door>()) door->animator->SetEnabled(false);
  PlayerController* p = GameManager::GetPlayer();
  p->gameObject()->SetActive(true);
  p->playerState = PlayerController::State::PAUSE;
  p->Pause(true);
  p->transform()->SetPosition(at);
  s.rt->RunFrames(60);
}

// The processor time of this thread, in milliseconds: a frame's own work,
// apart from the time the machine gave to other processes meanwhile.
inline double ThreadCpuMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) * 1e-6;
}

}  // namespace bench
