#pragma once

#include "engine/core/Math.h"
#include "game/level/MovingMode.h"
#include "game/objects/Trap.h"

// A hazard flying along a straight or circular path to the target stored in
// the level record and back.
class FlyingTrap : public Trap {
 public:
  using MovingMode = ::MovingMode;

  eng::Vector3 targetDistance{1, 0, 0};
  MovingMode mode = MovingMode::STRAIGHT;
  eng::Vector3 startPosition;
  float speed = 1;
  float time = 0;
  float currentPosX = 0;
  float startAngle = 0;
  float radius = 0;
  eng::Vector3 center;
  bool isMoveClockwise = true;

  void LoadAditionalData(const LevelObjectData& data) override;
  void Init() override;
  void PlayingUpdate() override;
};
