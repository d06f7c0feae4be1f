/*
 * Fills the container with one palette level's bricks, taken from the editor; Start skips a
 * container that has entries, while Reload empties it before loading.
 */
#include "game/editor/BricksDialog.h"

#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/PaletteFill.h"

void BricksDialog::Start() {
  if (!palette::HasEntries(container.Get())) Load(LevelEditor::level);
}

void BricksDialog::Load(int level) {
  if (LevelEditor* editor = LevelEditor::instance.Get()) palette::Fill(entryPrefab, container.Get(), editor->GetBricks(level));
}

void BricksDialog::Reload(int level) {
  palette::Empty(container.Get());
  Load(level);
}
