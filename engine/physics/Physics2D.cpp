/*
 * Forwards the static queries to the current runtime's PhysicsWorld2D, looked up again on each
 * call through World(). Without a world they return an empty list, null or a default hit. Gravity
 * and layer collisions are kept outside the world, which compares them with its own copies at each
 * sync, so they can be set before a world exists.
 */
#include "engine/physics/Physics2D.h"

#include "engine/core/Log.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld2D.h"

namespace eng {

namespace {

Vector2 g_gravity{0, -9.81f};

PhysicsWorld2D* World() {
  PhysicsWorld2D* w = PhysicsWorld2D::Find();
  if (!w) {
    // Never reset, so the warning appears once per process, not once per query.
    static bool warned = false;
    if (!warned) {
      warned = true;
      Log::Warning("Physics query without a physics world: nothing is found");
    }
  }
  return w;
}

}  // namespace

Vector2 Physics2D::Gravity() { return g_gravity; }

void Physics2D::SetGravity(Vector2 gravity) { g_gravity = gravity; }

std::vector<Collider2D*> Physics2D::OverlapCircleAll(Vector2 point, float radius, int layerMask) {
  PhysicsWorld2D* w = World();
  return w ? w->OverlapCircleAll(point, radius, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapCircle(Vector2 point, float radius, int layerMask) {
  PhysicsWorld2D* w = World();
  return w ? w->OverlapCircle(point, radius, layerMask) : nullptr;
}

std::vector<Collider2D*> Physics2D::OverlapPointAll(Vector2 point, int layerMask) {
  PhysicsWorld2D* w = World();
  return w ? w->OverlapPointAll(point, layerMask) : std::vector<Collider2D*>{};
}

Collider2D* Physics2D::OverlapPoint(Vector2 point, int layerMask) {
  // The list is sorted by collider id, so the front is the earliest registered, not the nearest.
  std::vector<Collider2D*> all = OverlapPointAll(point, layerMask);
  return all.empty() ? nullptr : all.front();
}

RaycastHit2D Physics2D::Raycast(Vector2 origin, Vector2 direction, float distance, int layerMask) {
  PhysicsWorld2D* w = World();
  return w ? w->Raycast(origin, direction, distance, layerMask) : RaycastHit2D{};
}

void Physics2D::IgnoreLayerCollision(int a, int b, bool ignore) { Layers::SetCollision(a, b, !ignore); }

// False for a layer out of range, as Collides answers true there.
bool Physics2D::GetIgnoreLayerCollision(int a, int b) { return !Layers::Collides(a, b); }

void Physics2D::SyncTransforms() {
  if (PhysicsWorld2D* w = World()) w->SyncTransforms();
}

}  // namespace eng
