#pragma once

#include <memory>

#include "engine/core/Templates.h"
#include "game/objects/BulletController.h"
#include "game/objects/Item.h"
#include "game/objects/ObjectPool.h"

// A gun: each firing event of its animation shoots one pooled bullet.
// It keeps its own start step, so it is not paused with the game.
class GunController : public Item {
 public:
  eng::Transform* bulletPosition = nullptr;
  eng::Prefab bulletPrefab;
  std::unique_ptr<ObjectPool<BulletController>> bulletPool;
  const int poolSize = 3;

  void Start() override;
  void AnimationEvent() override;
  void LookAtPlayer() {}
};
