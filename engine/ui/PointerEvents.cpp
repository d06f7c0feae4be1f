/*
 * Keeps one picker for the whole program and forwards world points to it.
 */
#include "engine/ui/PointerEvents.h"

#include <utility>

namespace eng {

namespace {
PointerEvents::WorldPicker& Picker() {
  // Built on first use, so static initialization order does not matter.
  static PointerEvents::WorldPicker picker;
  return picker;
}
}  // namespace

void PointerEvents::SetWorldPicker(WorldPicker picker) { Picker() = std::move(picker); }
bool PointerEvents::HasWorldPicker() { return static_cast<bool>(Picker()); }
GameObject* PointerEvents::Pick(Vector2 worldPoint) { return Picker() ? Picker()(worldPoint) : nullptr; }

}  // namespace eng
