#pragma once

#include "engine/core/Math.h"

namespace eng {

class Collider2D;
class GameObject;
class Rigidbody2D;

// What OnCollisionEnter2D receives: the contact as seen from the receiving
// object. `collider` is the other object's collider, `otherCollider` ours.
struct Collision2D {
  Collider2D* collider = nullptr;
  Collider2D* otherCollider = nullptr;
  GameObject* gameObject = nullptr;  // the other collider's object
  Rigidbody2D* rigidbody = nullptr;  // the other collider's body, null for a static collider
  Vector2 normal;                    // unit, pointing from the other collider toward ours
  Vector2 point;                     // a world point of the first contact
  Vector2 relativeVelocity;          // the other's velocity minus ours at that point
};

}  // namespace eng
