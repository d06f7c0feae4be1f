#pragma once

#include <array>
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/physics/Collision2D.h"

class b2Body;
class b2Fixture;

namespace eng {

class PhysicsWorld2D;
class Rigidbody2D;

// Base of the 2D colliders. A collider belongs to the nearest Rigidbody2D on
// its object or up its parent chain; with none it is a static collider. Its
// shape follows the object's world scale (a negative x scale, or a turn of
// 180 degrees about y, mirrors it) and rotation about z; its position follows
// the transform. A hidden object's or disabled collider takes no part in
// contacts and queries; shown again, it is back (a trigger it overlaps enters
// again).
//
// Contacts reach the components of the collider's object and, when the body
// sits on another object, of the body's object, after the physics step:
//   OnTriggerEnter2D / OnTriggerExit2D when either collider is a trigger,
//   OnCollisionEnter2D when both are solid.
// Which pairs report: a trigger reports every collider that overlaps it unless
// both belong to static bodies or static colliders; solid pairs report only
// when at least one body is dynamic (a kinematic body passes through static
// solids without contact).
class Collider2D : public Component {
 public:
  ~Collider2D() override;

  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);
  // Centre of the shape in the object's local space (scaled with it).
  Vector2 Offset() const { return offset_; }
  void SetOffset(Vector2 offset);
  float Friction() const { return friction_; }
  void SetFriction(float friction);
  float Bounciness() const { return bounciness_; }
  void SetBounciness(float bounciness);
  // Mass per unit area for the body's derived mass (triggers add none).
  float Density() const { return density_; }
  void SetDensity(float density);

  // The body this collider belongs to, or null for a static collider.
  Rigidbody2D* AttachedRigidbody() const;
  // World-space bounding box (x, y is the lower-left corner), as of the last
  // physics step; an empty box at the object's position while disabled.
  Rect Bounds() const;
  // Whether the world point lies inside the shape (false while disabled).
  bool OverlapPoint(Vector2 point) const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  // The shape in the object's local space, before scale.
  struct Shape {
    enum class Kind { Box, Circle } kind = Kind::Box;
    Vector2 size{1, 1};
    float radius = 0.5f;
    float edgeRadius = 0;  // boxes: corners cut by this much (world units)
  };
  virtual Shape LocalShape() const = 0;

 protected:
  // Subclasses call this when their shape changes.
  void ShapeChanged();

 private:
  friend class PhysicsWorld2D;
  friend class Rigidbody2D;

  bool trigger_ = false;
  Vector2 offset_;
  float friction_ = 0.4f;
  float bounciness_ = 0;
  float density_ = 1;

  // Kept by the physics world while the collider is registered.
  PhysicsWorld2D* world_ = nullptr;
  b2Fixture* fixture_ = nullptr;
  b2Body* ownBody_ = nullptr;        // the static body of a static collider that moved
  // A static collider at rest shares the static body of its region (see
  // PhysicsWorld2D.cpp), its shape placed in world space; `placed*` is where.
  b2Body* sharedBody_ = nullptr;
  float placedX_ = 0, placedY_ = 0, placedAngle_ = 0;
  size_t settleIndex_ = static_cast<size_t>(-1);  // in the world's list of those to share at the next sync
  int contactsAtMost_ = 0;  // while shared: no fewer than its contacts (each made counted, a count resets it)
  bool keepsOwnBody_ = false;   // moved after a step once: has a body of its own from then on
  Rigidbody2D* attached_ = nullptr;
  uint64_t id_ = 0;
  size_t watchIndex_ = static_cast<size_t>(-1);  // in the world's watch list, if watched
  int proxy_ = -1;      // in the world's tree of its layer, while it has a fixture
  int proxyTree_ = -1;  // which tree
  uint64_t crowdedStep_ = 0;  // the step in which its body was last found at its bound of contacts
  std::array<float, 9> shapeKey_{};
  // What the key came from when it depends on nothing else (the object's
  // world scale and its x and y angles): the same again, the same key.
  std::array<float, 4> keyInputs_{};
  bool keyInputsKnown_ = false;
};

}  // namespace eng
