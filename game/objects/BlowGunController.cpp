/*
 * Fires darts from a pool that Init builds; a "Fire" event before that, or when the pool yields no
 * dart, does nothing.
 */
#include "game/objects/BlowGunController.h"

BlowGunController::BlowGunController() {
  BindOperation("Fire", [this](const eng::Value&) { Fire(); });
}

void BlowGunController::Init() {
  bulletPool = std::make_unique<ObjectPool<BulletController>>(poolSize, bulletPrefab);
}

void BlowGunController::Fire() {
  if (!bulletPool) return;
  if (BulletController* b = bulletPool->Get()) b->Create(bulletPosition);
}
