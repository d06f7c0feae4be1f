#pragma once

#include <vector>

#include "engine/core/Math.h"
#include "engine/physics/RaycastHit2D.h"

namespace eng {

class Collider2D;

// 2D physics settings and queries on the current runtime's physics world.
// Queries see bodies as of the last physics step (transforms moved since are
// pushed at the next step, or at once with SyncTransforms). Triggers take part
// in queries. A layer mask has bit i for layer i. Without a physics world the
// queries find nothing (with a warning in the log).
class Physics2D {
 public:
  static Vector2 Gravity();
  static void SetGravity(Vector2 gravity);  // default (0, -9.81)

  // Every collider on the mask's layers whose exact shape overlaps the circle.
  static std::vector<Collider2D*> OverlapCircleAll(Vector2 point, float radius, int layerMask = -1);
  // The first of those, or null.
  static Collider2D* OverlapCircle(Vector2 point, float radius, int layerMask = -1);
  // Every collider on the mask's layers that contains the point.
  static std::vector<Collider2D*> OverlapPointAll(Vector2 point, int layerMask = -1);
  static Collider2D* OverlapPoint(Vector2 point, int layerMask = -1);
  // The first collider on the mask's layers along `direction` within
  // `distance`. A ray that starts inside a collider hits it at distance 0.
  static RaycastHit2D Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask = -1);

  // Whether colliders on layers a and b make contacts (see Layers).
  static void IgnoreLayerCollision(int a, int b, bool ignore = true);
  static bool GetIgnoreLayerCollision(int a, int b);

  // Pushes transforms changed since the last step to their bodies now.
  static void SyncTransforms();
};

}  // namespace eng
