/*
 * Init builds the pool, and AnimationEvent launches the bullet it hands out from bulletPosition.
 */
#include "game/objects/GunController.h"

void GunController::Init() { bulletPool = std::make_unique<ObjectPool<BulletController>>(poolSize, bulletPrefab); }

void GunController::AnimationEvent() {
  if (!bulletPool) return;
  if (BulletController* b = bulletPool->Get()) b->Create(bulletPosition);
}
