#pragma once

#include <cstdint>
#include <string>

namespace eng {

// The project's named layers and which pairs of layers collide. Shared by
// every physics world of the process, like any project setting. An object's
// layer (GameObject::layer, 0..31) decides which contacts and queries see
// its colliders.
class Layers {
 public:
  static constexpr int kCount = 32;

  // Names a layer (index 0..31); an empty name clears it. Returns false, with
  // a warning, for an index out of range.
  static bool Define(int index, const std::string& name);
  // The layer's name, or "" when unnamed or out of range.
  static const std::string& Name(int index);
  // The index of a named layer, or -1.
  static int Find(const std::string& name);

  // Whether colliders on these layers make contacts (all pairs do by default).
  static bool Collides(int a, int b);
  static void SetCollision(int a, int b, bool collide);
  // Bit i set: layer i collides with `layer`.
  static uint32_t CollisionMask(int layer);
  // Changes whenever the collision matrix changes, so worlds can refilter.
  static uint32_t MatrixVersion();

  // Back to the predefined names and a full collision matrix (tests).
  static void ResetDefaults();
};

}  // namespace eng
