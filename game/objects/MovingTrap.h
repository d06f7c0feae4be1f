#pragma once

#include <cstdint>

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/objects/Trap.h"

namespace eng {
class Rigidbody2D;
class Animator;
}  // namespace eng

// A hazard that walks back and forth over its patrol range and turns, with
// an animation, at the range's ends and at walls.
class MovingTrap : public Trap {
 public:
  float distance = 0;
  eng::Ref<eng::Rigidbody2D> rb;
  float speed = 10;
  int isFaceRight = 1;
  eng::Ref<eng::Animator> animator;
  int grounds = 0;
  bool isTurning = false;
  float startPoint = 0;
  float endPoint = 0;
  float frontDistance = 0.5f;
  float groundDistance = 1.7f;
  bool freeMove = false;

  MovingTrap();
  void LoadAditionalData(const LevelObjectData& data) override;
  void Init() override;
  void PlayingUpdate() override;
  void Move();
  void HitCheck();
  void Check();
  void Turn();
  void Flip();

 private:
  // The last wall ray, kept while nothing it could see has changed: a patrol
  // standing still (turning at a wall, or boxed in) asks the same question
  // every frame.
  struct WallRay {
    bool valid = false;
    eng::Vector2 origin;
    eng::Vector2 direction;
    int mask = 0;
    uint64_t stamp = 0;
    bool wall = false;
  };
  bool WallAhead(eng::Vector2 origin, eng::Vector2 direction);
  WallRay wallRay_;
  eng::Ref<eng::Animator> flipSet_;  // the animator whose "Flip" this patrol set and has not cleared
};
