#pragma once

#include <initializer_list>
#include <string>
#include <vector>

namespace eng {

// Layer masks for queries: bit i stands for layer i (see Layers).
class LayerMask {
 public:
  // -1 when no layer has this name.
  static int NameToLayer(const std::string& name);
  // "" for an unnamed layer.
  static std::string LayerToName(int layer);
  // The mask of the named layers; unknown names add nothing.
  static int GetMask(std::initializer_list<std::string> names);
  static int GetMask(const std::vector<std::string>& names);
  // Every layer.
  static constexpr int Everything() { return -1; }
};

}  // namespace eng
