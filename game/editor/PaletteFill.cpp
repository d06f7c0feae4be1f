/*
 * Fills and clears the palette lists. Fill makes its entries through NewEntry and hands them their
 * records; Empty asks the runtime to destroy the children.
 */
#include "game/editor/PaletteFill.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "game/editor/LevelObjectEntry.h"
#include "game/level/Catalogue.h"


eng::GameObject* palette::NewEntry(const eng::Prefab& prefab, eng::GameObject* container) {
  if (!container) return nullptr;
  eng::GameObject* entry = eng::Runtime::Current().Instantiate(prefab);
  if (!entry) return nullptr;
  entry->transform().SetParent(&container->transform(), false);
  entry->transform().SetLocalScale({1, 1, 1});
  return entry;
}

void palette::Fill(const eng::Prefab& prefab, eng::GameObject* container, const std::vector<LevelItemData>& records) {
  // A record whose entry cannot be made is passed over and the rest still load.
  for (const LevelItemData& r : records)
    if (eng::GameObject* e = NewEntry(prefab, container))
      if (auto* entry = e->GetComponent<LevelObjectEntry>()) entry->Load(r);
}

void palette::Empty(eng::GameObject* container) {
  if (!container) return;
  for (eng::Transform* child : container->transform().Children()) eng::Runtime::Current().Destroy(child->gameObject());
}

bool palette::HasEntries(eng::GameObject* container) {
  if (!container) return false;
  // A child that is being destroyed does not count, so a list whose children are all on their way
  // out has no entries.
  for (eng::Transform* child : container->transform().Children())
    if (!child->gameObject()->IsDestroying()) return true;
  return false;
}
