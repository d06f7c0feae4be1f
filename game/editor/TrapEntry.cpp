/*
 * Turns a palette entry into a trap on the level: copy, load its data, add the trigger box, then
 * record the step.
 */
#include "game/editor/TrapEntry.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectController.h"
#include "game/level/LevelObjectData.h"

LevelObjectController* TrapEntry::CreateTrap() {
  LevelObjectController* handle = nullptr;
  eng::GameObject* copy = MakeCopy(handle);
  if (!copy) return nullptr;
  copy->transform().SetLocalScale({1, 1, 1});
  LevelObjectData d;
  const std::string& path = prefab.path;
  // "a/b/Spike" becomes "Traps/Spike". With no slash, npos + 1 wraps to 0 and the whole path is
  // kept.
  d.path = "Traps/" + path.substr(path.find_last_of('/') + 1);
  d.scale = {1, 1, 1};
  handle->Load(d);
  // The default size of 0 by 0 adds no box.
  if (size.Length() > 0.2f) {
    auto* box = copy->AddComponent<eng::BoxCollider2D>();
    box->SetSize(size);
    box->SetTrigger(true);
  }
  if (LevelEditor* editor = LevelEditor::instance.Get()) editor->RecordStep();
  return handle;
}
