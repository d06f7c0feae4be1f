/*
 * Makes a brick copy, loads it with a default record at unit scale, and records the step only when
 * the copy was made.
 */
#include "game/editor/BrickEntry.h"

#include "game/editor/LevelEditor.h"
#include "game/editor/LevelObjectController.h"
#include "game/level/LevelObjectData.h"

LevelObjectController* BrickEntry::CreateBrick() {
  LevelObjectController* handle = nullptr;
  if (!MakeCopy(handle)) return nullptr;
  LevelObjectData d;
  d.scale = {1, 1, 1};
  handle->Load(d);
  if (LevelEditor* editor = LevelEditor::instance.Get()) editor->RecordStep();
  return handle;
}
