#pragma once

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>

namespace eng {

// Dates what can change the answer of a query of the scene's shapes on some
// layers (a physics ray or overlap): components attached, enabled, disabled
// or destroyed, objects shown, hidden, moved between scenes or re-parented,
// layers changed, and transforms changed, by the layer of their object. Each
// change takes the next number of one count; Stamp is the latest that a
// query of the layers could see. So a query asked again with the same
// arguments and the same Stamp of its layers answers as before, if the first
// answer was given with the shapes up to date (Runtime::StepHasSeen).
//
// Not counted: settings of a collider or body changed at run time (size,
// offset, body type, simulated), which nothing in play changes, and a body's
// own motion until it writes its transform back.
class SceneChanges {
 public:
  static void Structure() { structure_ = ++serial_; }
  static void Moved(int layer) { moves_[static_cast<unsigned>(layer) & 31u] = ++serial_; }

  // The number of the latest change a query of these layers could see.
  static uint64_t Stamp(int layerMask) {
    uint64_t latest = structure_;
    for (auto m = static_cast<uint32_t>(layerMask); m; m &= m - 1)
      latest = std::max(latest, moves_[static_cast<unsigned>(std::countr_zero(m))]);
    return latest;
  }
  // The number of the latest change of any kind.
  static uint64_t Serial() { return serial_; }

 private:
  static inline uint64_t serial_ = 0;
  static inline uint64_t structure_ = 0;
  static inline std::array<uint64_t, 32> moves_{};
};

}  // namespace eng
