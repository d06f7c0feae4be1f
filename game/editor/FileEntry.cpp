/*
 * Shows one level file as a row: Load takes the name from the path and looks up the file's proof.
 * Select() goes through the SavePanel, while Select(bool) only recolours the name.
 */
#include "game/editor/FileEntry.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Text.h"
#include "game/editor/LevelProof.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/SavePanel.h"

void FileEntry::Load(const std::string& newPath) {
  path = newPath;
  std::string name = path.substr(path.find_last_of('/') + 1);
  size_t dot = name.find_last_of('.');
  // Only the last extension is cut off: "Data/a.b.json" shows as "a.b".
  levelName = dot == std::string::npos ? name : name.substr(0, dot);
  if (eng::Text* t = fileName.Get()) t->SetText(levelName);
  ShowVerified();
}

void FileEntry::ShowVerified() {
  verified = LevelProof::IsVerified(path);
  if (eng::GameObject* m = verifiedMark.Get()) m->SetActive(verified);
}

void FileEntry::Select() {
  if (SavePanel* panel = SavePanel::instance.Get()) panel->Select(this);
}

void FileEntry::Select(bool isSelect) {
  if (eng::Text* t = fileName.Get()) t->color = isSelect ? selectColor : defaultColor;
}

void FileEntry::LoadLevel() { LevelEditor::LoadLevel(path); }
