/*
 * Creates an editable object from a palette entry. The entry keeps the record's prefab and shows
 * its sprite; creating an object instantiates that prefab, attaches a handle and lets the editor
 * take it over.
 */
#include "game/editor/LevelObjectEntry.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Image.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectController.h"
#include "game/level/Catalogue.h"
#include "game/level/LevelObjectData.h"
#include "game/objects/Item.h"

void LevelObjectEntry::Load(const LevelItemData& record) {
  prefab = record.prefab;
  SetImage(record.sprite);
}

void LevelObjectEntry::SetImage(const std::string& sprite) {
  if (eng::Image* img = image.Get()) img->SetSprite(sprite);
}

// The copy starts at the origin without rotation, while its scale stays as the prefab gives it.
// The handle is null whenever the copy is.
eng::GameObject* LevelObjectEntry::MakeCopy(LevelObjectController*& handle) {
  handle = nullptr;
  eng::GameObject* copy = eng::Runtime::Current().Instantiate(prefab);
  if (!copy) return nullptr;
  copy->transform().SetPosition({0, 0, 0});
  copy->transform().SetEulerAngles({0, 0, 0});
  handle = copy->AddComponent<LevelObjectController>();
  return copy;
}

LevelObjectController* LevelObjectEntry::CreateObject() {
  LevelObjectController* handle = nullptr;
  eng::GameObject* copy = MakeCopy(handle);
  if (!copy) return nullptr;
  Item* item = copy->GetComponent<Item>();
  if (!item) {
    eng::Log::Error("Not a level object: \"" + prefab.path + "\"");
    return handle;
  }
  if (LevelEditor* editor = LevelEditor::instance.Get()) {
    editor->TakeOver(*copy, item, handle);
    // Recorded after the takeover, so the history sees the finished object.
    editor->RecordStep();
  } else {
    // The handle reads the item's path and class, so this must precede its removal.
    handle->Load(item);
    item->SetEnabled(false);
    eng::Runtime::Current().Destroy(item);
  }
  return handle;
}
