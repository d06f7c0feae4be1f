#pragma once

#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "game/objects/Trap.h"

namespace eng {
class Rigidbody2D;
}

// A hazard that walks between its start and a target point, or flies along
// a straight or circular path given by the target's offset.
class MovingObject : public Trap {
 public:
  enum class Type { NONE = 0, STRAIGHT = 1, CIRCULAR = 2 };

  eng::Transform* target = nullptr;
  eng::Vector3 startPosition;
  float speed = 0.2f;
  float time = 0;
  eng::Ref<eng::Rigidbody2D> rb2d;
  bool isFlying = false;
  Type movingMode = Type::STRAIGHT;
  float targetLat = 0;

  void Init() override;
  void PlayingUpdate() override;
  void Move(float move);
  void SetFacingRight(bool isRight);
  void Flip();
  void OnCollisionEnter2D(eng::Collision2D& collision) override;
};
