#pragma once

#include <array>
#include <cstdint>

namespace eng {

// Counts what can change the answer of a query of the scene's shapes (a
// physics ray or overlap): components attached, enabled, disabled or
// destroyed, objects shown, hidden, moved between scenes or re-parented,
// layers changed, and transforms changed, by the layer of their object. So a
// query asked again with the same arguments and the same Stamp of its layers
// answers as before, if the first answer was given InSync (nothing had
// changed since the shapes last followed their transforms).
//
// Not counted: settings of a collider or body changed at run time (size,
// offset, body type, simulated), which nothing in play changes, and a body's
// own motion until it writes its transform back.
class SceneChanges {
 public:
  static void Structure() { ++structure_; }
  static void Moved(int layer) { ++moves_[static_cast<unsigned>(layer) & 31u]; }

  // Changes whenever anything that a query of these layers sees may have.
  static uint64_t Stamp(int layerMask) { return StampOf(Now(), layerMask); }

  // What the counters read: taken by the runtime just before each physics
  // step, when the shapes are brought up to date.
  struct Counts {
    uint64_t structure = 0;
    uint64_t others = 0;  // layer changes and re-parenting
    std::array<uint64_t, 32> moves{};
  };
  static Counts Now();
  static uint64_t StampOf(const Counts& c, int layerMask);

 private:
  static inline uint64_t structure_ = 0;
  static inline std::array<uint64_t, 32> moves_{};
};

}  // namespace eng
