/*
 * Stores the chosen level in LevelEditor::level and reloads the palettes that are set; choosing
 * the current level again returns early, so nothing is reloaded.
 */
#include "game/editor/LevelSelectorDialog.h"

#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/editor/BackgroundDialog.h"
#include "game/editor/BricksDialog.h"
#include "game/editor/LevelEditor.h"

void LevelSelectorDialog::SelectLevel(int level) {
  if (level == LevelEditor::level) return;
  LevelEditor::level = level;
  eng::Log::Info("Select level " + std::to_string(level));
  if (BricksDialog* b = brickDialog.Get()) b->Reload(level);
  if (BackgroundDialog* b = backgroundDialog.Get()) b->Reload(level);
}
