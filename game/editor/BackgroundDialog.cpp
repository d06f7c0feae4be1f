/*
 * Fills a container with entries for a level's background pictures. Start does so only if the
 * container has none yet, and Reload empties it first because Load does not clear it.
 */
#include "game/editor/BackgroundDialog.h"

#include <string>
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/editor/BackgroundEntry.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/PaletteFill.h"

void BackgroundDialog::Start() {
  if (!palette::HasEntries(container.Get())) Load(LevelEditor::level);
}

void BackgroundDialog::Load(int level) {
  LevelEditor* editor = LevelEditor::instance.Get();
  if (!editor) return;
  const std::string folder = editor->GetBackgroundPath(level);
  int id = 0;
  for (const std::string& picture : editor->GetBackgrounds(level)) {
    if (eng::GameObject* e = palette::NewEntry(entryPrefab, container.Get()))
      if (auto* entry = e->GetComponent<BackgroundEntry>()) {
        entry->Load(picture, folder, id);
        // Only the entry at position 0 is set, after Load has given it its picture.
        if (id == 0) entry->Set();
      }
    // Advances even when no entry could be made, so id stays the picture's position in the list.
    ++id;
  }
}

void BackgroundDialog::Reload(int level) {
  eng::Log::Info("Reload level " + std::to_string(level));
  palette::Empty(container.Get());
  Load(level);
}
