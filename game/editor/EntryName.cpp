/*
 * Labels the row with what follows the template path's last slash; without a slash, npos + 1 wraps
 * to 0 and the whole path shows.
 */
#include "game/editor/EntryName.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/editor/LevelObjectEntry.h"

void EntryName::Start() {
  auto* entry = gameObject()->GetComponent<LevelObjectEntry>();
  eng::Text* t = label.Get();
  if (!entry || !t) return;
  const std::string& p = entry->prefab.path;
  t->SetText(p.substr(p.find_last_of('/') + 1));
}
