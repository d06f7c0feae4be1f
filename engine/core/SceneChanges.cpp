#include "engine/core/SceneChanges.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace eng {

SceneChanges::Counts SceneChanges::Now() {
  Counts c;
  c.structure = structure_;
  c.others = LayerIndex::Changes() + Transform::HierarchySerial();
  c.moves = moves_;
  return c;
}

uint64_t SceneChanges::StampOf(const Counts& c, int layerMask) {
  // Every counter only grows, so the sum changes whenever one of them does.
  uint64_t sum = c.structure + c.others;
  const auto mask = static_cast<uint32_t>(layerMask);
  for (unsigned l = 0; l < 32; ++l)
    if (mask & (1u << l)) sum += c.moves[l];
  return sum;
}

}  // namespace eng
