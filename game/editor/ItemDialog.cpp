/*
 * Fills the palette from the editor's item list, which is the same whatever palette level is
 * chosen.
 */
#include "game/editor/ItemDialog.h"

#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/PaletteFill.h"

void ItemDialog::Start() { Load(); }

void ItemDialog::Load() {
  if (LevelEditor* editor = LevelEditor::instance.Get()) palette::Fill(prefab, container.Get(), editor->items.items);
}
