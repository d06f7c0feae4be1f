#pragma once

#include <vector>

#include "engine/core/Templates.h"

namespace eng {
class GameObject;
}
struct LevelItemData;

// How the palettes fill their lists.
namespace palette {
// A copy of the entry template as the container's last child, at scale 1.
eng::GameObject* NewEntry(const eng::Prefab& prefab, eng::GameObject* container);
// One entry per record, in catalogue order.
void Fill(const eng::Prefab& prefab, eng::GameObject* container, const std::vector<LevelItemData>& records);
void Empty(eng::GameObject* container);
bool HasEntries(eng::GameObject* container);
}  // namespace palette
