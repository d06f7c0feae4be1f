#pragma once

#include <memory>

#include "engine/core/Templates.h"
#include "game/objects/BulletController.h"
#include "game/objects/Item.h"
#include "game/objects/ObjectPool.h"

// A gun: each firing event of its animation shoots one pooled bullet.
class GunController : public Item {
 public:
  eng::Transform* bulletPosition = nullptr;
  eng::Prefab bulletPrefab;
  std::unique_ptr<ObjectPool<BulletController>> bulletPool;
  const int poolSize = 3;

  void Init() override;
  void AnimationEvent() override;
  void LookAtPlayer() {}
};
