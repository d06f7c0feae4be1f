/*
 * Forwards name lookups to the process-wide Layers table and folds layer names into a bit mask.
 */
#include "engine/physics/LayerMask.h"

#include "engine/physics/Layers.h"

namespace eng {

int LayerMask::NameToLayer(const std::string& name) { return Layers::Find(name); }

std::string LayerMask::LayerToName(int layer) { return Layers::Name(layer); }

int LayerMask::GetMask(std::initializer_list<std::string> names) {
  return GetMask(std::vector<std::string>(names));
}

int LayerMask::GetMask(const std::vector<std::string>& names) {
  unsigned mask = 0;
  for (const auto& n : names) {
    int layer = Layers::Find(n);
    // Unsigned, so layer 31 can take the top bit; "Default" and "Water" give 1 | 16 = 17.
    if (layer >= 0) mask |= 1u << layer;
  }
  return static_cast<int>(mask);
}

}  // namespace eng
