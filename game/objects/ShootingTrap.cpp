/*
 * Each frame step turns the turret about z by part of the angle towards the character, and
 * AnimationEvent launches a pooled bullet from bulletPosition. It does not aim at a character
 * above it, and a turn is dropped when the probe on that side touches ground.
 */
#include "game/objects/ShootingTrap.h"

#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "game/player/PlayerController.h"

bool ShootingTrap::Touches(eng::Transform* probe) const {
  if (!probe) return false;
  eng::Vector3 p = probe->Position();
  // The turret may itself be on one of these layers, so its own colliders do not count.
  for (eng::Collider2D* c : eng::Physics2D::OverlapCircleAll({p.x, p.y}, touchRadius, whatIsGround))
    if (c->gameObject() != gameObject()) return true;
  return false;
}

bool ShootingTrap::isTouchLeft() const { return Touches(leftCheck); }
bool ShootingTrap::isToucgRight() const { return Touches(rightCheck); }

bool ShootingTrap::isFaceRight() const {
  const eng::Transform* t = transform();
  float ey = t->EulerAngles().y;
  // Angles read back in [0, 360): a turn of -180 reads as 180.
  float absY = std::fabs(ey > 180.0f ? ey - 360.0f : ey);
  // A half turn and a mirrored scale cancel out: exactly one of them means facing right.
  return (absY > 179.0f) != (t->LocalScale().x < 0);
}

void ShootingTrap::Init() { bulletPool = std::make_unique<ObjectPool<BulletController>>(poolSize, bulletPrefab); }

void ShootingTrap::PlayingUpdate() { LockOnTarget(); }

void ShootingTrap::LockOnTarget() {
  PlayerController* player = GameManager::GetPlayer();
  if (!player) return;
  eng::Vector3 P = player->transform()->Position();
  eng::Vector3 T = transform()->Position();
  if (T.y < P.y) return;
  eng::Vector3 d = P - T;
  eng::Vector3 e = transform()->EulerAngles();
  float aim, base;
  if (isFaceRight()) {
    aim = -57.29578f * std::atan(-d.x / d.y);
    base = 90;
  } else {
    aim = (d.x <= 0 ? 180.0f : 0.0f) + 57.29578f * std::atan(d.y / d.x);
    base = e.y * 0.5f;
  }
  float desired = aim - base - angleOffset;
  // The difference is brought within half a turn so that the short way is taken: from 350 to 10 it
  // is -340, which becomes 20.
  float diff = std::fmod(desired - e.z, 360.0f);
  if (diff > 180.0f) diff -= 360.0f;
  if (diff < -180.0f) diff += 360.0f;
  float frac = std::fmax(0.0f, std::fmin(1.0f, eng::GameTime::DeltaTime() * speed));
  float next = e.z + diff * frac;
  bool blocked = next < e.z ? isTouchLeft() : isToucgRight();
  // A character exactly at the turret's position gives 0 / 0 and so no usable angle; the old one
  // is kept.
  if (!std::isfinite(next)) blocked = true;
  transform()->SetEulerAngles({e.x, e.y, blocked ? e.z : next});
}

void ShootingTrap::AnimationEvent() {
  if (!bulletPool) return;
  if (BulletController* b = bulletPool->Get()) b->Create(bulletPosition);
}
