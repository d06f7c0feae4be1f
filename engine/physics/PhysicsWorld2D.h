#pragma once

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/core/Runtime.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;
class Rigidbody2D;

// The 2D physics world of a runtime (Box2D underneath). Each physics step:
//   1. bodies and static colliders whose transform changed since the last
//      sync are moved there (a teleport), shapes follow scale changes;
//   2. the world steps (8 velocity and 3 position iterations);
//   3. every awake dynamic or kinematic body writes its position and rotation
//      about z to its transform (depth and the other angles are kept);
//   4. the contacts that began or ended during the step are delivered to the
//      components of both objects (see Collider2D), skipping pairs where
//      either side is gone. Callbacks may create, hide and destroy objects.
// A pair that stops and starts touching between two deliveries (for example
// a body switched to kinematic and back) reports nothing: one enter per
// overlap. Bodies at rest sleep; a trigger shown over a sleeping body still
// enters once. Queries and the kinematic trigger pass look only at the
// layers they are asked for (a tree of colliders per layer). Static colliders
// at rest share a Box2D body per square of the plane, their shapes in world
// space; one moved after a step has been taken gets a body of its own.
class PhysicsWorld2D : public System {
 public:
  // A body takes part in at most this many contacts (pairs of shapes whose
  // boxes are near, touching or not), and a kinematic shape finds at most
  // this many overlaps a step: a new pair beyond it is refused. A body of an
  // ordinary level has a dozen at the most; a pile of shapes on one point
  // would otherwise cost a contact for every pair of it, every step.
  static constexpr int kMaxContactsPerBody = 32;

  static PhysicsWorld2D* Install(Runtime& runtime);
  // The world of the current runtime, or null.
  static PhysicsWorld2D* Find();

  PhysicsWorld2D();
  ~PhysicsWorld2D() override;
  PhysicsWorld2D(const PhysicsWorld2D&) = delete;
  PhysicsWorld2D& operator=(const PhysicsWorld2D&) = delete;

  void PhysicsStep(float step) override;
  // Drops what the old scene left (pending contacts); a world left empty is
  // replaced by a fresh one so every scene load starts from the same state.
  void SceneUnloaded() override;

  void SyncTransforms();
  std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask) const;
  Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask) const;
  std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask) const;
  RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) const;

  int BodyCount() const;      // Box2D's bodies, those static colliders share or own included
  int ColliderCount() const;
  int AwakeBodyCount() const;
  // Box2D's contacts (pairs whose boxes overlap and that may collide).
  int ContactCount() const;

  // Called by the components.
  void AddBody(Rigidbody2D& rb);
  void RemoveBody(Rigidbody2D& rb);
  void BodyTypeChanged(Rigidbody2D& rb);
  void BodySimulatedChanged(Rigidbody2D& rb);
  void AddCollider(Collider2D& c);
  void RemoveCollider(Collider2D& c);
  void ColliderChanged(Collider2D& c);

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace eng
