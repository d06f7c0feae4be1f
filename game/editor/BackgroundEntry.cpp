/*
 * Keeps one background's id and full path, shows its picture through the editor's `pictureOf` when
 * that is set, and hands both id and path to the editor when chosen.
 */
#include "game/editor/BackgroundEntry.h"

#include "engine/ui/Image.h"
#include "game/editor/LevelEditor.h"

void BackgroundEntry::Load(const std::string& picture, const std::string& folder, int newId) {
  id = newId;
  path = folder + picture;
  // The palette shows the picture the path names in play.
  LevelEditor* editor = LevelEditor::instance.Get();
  if (eng::Image* img = image.Get()) img->SetSprite(editor && editor->pictureOf ? editor->pictureOf(path) : path);
}

void BackgroundEntry::Set() {
  if (LevelEditor* editor = LevelEditor::instance.Get()) editor->SetBackground(id, path);
}
