#pragma once

#include "engine/core/Object.h"
#include "game/objects/Item.h"

namespace eng {
class Rigidbody2D;
class Transform;
}  // namespace eng

// A pooled projectile: pushed along its facing every frame, gone (back to
// its pool) on touching anything solid or the ground, deadly to the character.
// An item, so that it holds still in flight while the game does.
class BulletController : public Item {
 public:
  float speed = 10;
  eng::Ref<eng::Rigidbody2D> controller;
  float rotateSpeed = 2;

  void Create(eng::Transform* bullet);
  void Shoot();

  void PlayingUpdate() override { Shoot(); }
  void OnCollisionEnter2D(eng::Collision2D& collision) override;
  void OnTriggerEnter2D(eng::Collider2D& other) override;
};
