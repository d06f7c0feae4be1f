#pragma once

#include <memory>

#include "engine/core/Templates.h"
#include "game/objects/BulletController.h"
#include "game/objects/Item.h"
#include "game/objects/ObjectPool.h"

// A turret that turns toward the character and fires pooled bullets from
// the events of its firing animation.
class ShootingTrap : public Item {
 public:
  eng::Transform* bulletPosition = nullptr;
  eng::Prefab bulletPrefab;
  float speed = 1;
  eng::Transform* leftCheck = nullptr;
  eng::Transform* rightCheck = nullptr;
  int whatIsGround = 0;
  float touchRadius = 0.01f;
  std::unique_ptr<ObjectPool<BulletController>> bulletPool;
  const int poolSize = 3;
  float angleOffset = -24;

  bool isTouchLeft() const;
  bool isToucgRight() const;
  bool isFaceRight() const;

  void Init() override;
  void PlayingUpdate() override;
  void LockOnTarget();
  void AnimationEvent() override;

 private:
  bool Touches(eng::Transform* probe) const;
};
