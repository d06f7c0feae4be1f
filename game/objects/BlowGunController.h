#pragma once

#include <memory>

#include "engine/core/Templates.h"
#include "game/objects/BulletController.h"
#include "game/objects/ObjectPool.h"
#include "game/objects/Trap.h"

// A blow gun: a trap by contact, firing a pooled dart at each "Fire" event.
class BlowGunController : public Trap {
 public:
  eng::Transform* bulletPosition = nullptr;
  eng::Prefab bulletPrefab;
  int poolSize = 5;
  std::unique_ptr<ObjectPool<BulletController>> bulletPool;

  BlowGunController();
  void Init() override;
  void Fire();
};
