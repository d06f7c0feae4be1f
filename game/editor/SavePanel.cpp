/*
 * Shows the level files as rows and runs the file actions on the selected one. LoadFileList adds a
 * row for each path not yet in fileList, and Select sets current, which Load, Play, SendMail, Copy
 * and Delete ask for through HasSelection. Save goes by the typed name instead. A refused action
 * leaves the panel open; a save or load that goes through closes it.
 */
#include "game/editor/SavePanel.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Transform.h"
#include "engine/platform/Files.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/editor/FileEntry.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelProof.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"
#include "game/ui/Alert.h"
#include "game/ui/Toast.h"

namespace {

constexpr const char* kNoSelection = "No File selected!!!";

// Judges the record built from the editor, not a file, so it has to run after the level is loaded.
// It is a warning and stops nothing.
void WarnIfUnplayable(Toast* toast) {
  LevelEditor* editor = LevelEditor::instance.Get();
  if (!toast || !editor) return;
  if (!LevelEditor::IsPlayable(*editor->BuildRecord()))
    toast->Show("This level has no door or no treasure: it cannot be played to its end");
}

}  // namespace

void SavePanel::Awake() { instance = this; }

void SavePanel::Start() { LoadFileList(); }

void SavePanel::OnEnable() {
  // Before the first frame the start step lists the folder.
  if (HasStarted()) LoadFileList();
}

void SavePanel::LoadFileList() {
  LevelEditor* editor = LevelEditor::instance.Get();
  eng::GameObject* list = container.Get();
  if (!editor || !list) return;
  // A file saved over since its row was made may have gained or lost its
  // proof: the rows that stay say so again.
  for (eng::Transform* child : list->transform().Children())
    if (auto* entry = child->gameObject()->GetComponent<FileEntry>()) entry->ShowVerified();
  for (const std::string& path : editor->GetFiles()) {
    // fileList mirrors the rows, so a listed path gets no second row when the panel opens again.
    if (std::find(fileList.begin(), fileList.end(), path) != fileList.end()) continue;
    eng::GameObject* row = eng::Runtime::Current().Instantiate(entryPrefab);
    if (!row) return;
    fileList.push_back(path);
    if (auto* entry = row->GetComponent<FileEntry>()) entry->Load(path);
    row->transform().SetParent(&list->transform(), false);
    row->transform().SetLocalScale({1, 1, 1});
  }
}

void SavePanel::Save() {
  LevelEditor* editor = LevelEditor::instance.Get();
  if (!editor) return;
  std::string name = fileName ? fileName->GetText() : std::string();
  // This name serves the check below, where an empty field counts as "level.json"; the editor is
  // given the name as typed.
  std::string file = (name.empty() ? std::string("level") : name) + ".json";
  if (!eng::Files::IsSafeFileName(file)) {
    ShowStatus("Cannot save as \"" + name + "\": use a plain name");
    return;
  }
  if (!editor->Save(name)) {
    ShowStatus("Could not save \"" + name + "\"");
    return;
  }
  Close();
}

bool SavePanel::HasSelection() {
  if (current) return true;
  ShowStatus(kNoSelection);
  return false;
}

void SavePanel::Load() {
  if (!HasSelection()) return;
  std::vector<std::string> problems;
  std::string path = current->path;
  std::string text;
  // The size limit applies while reading, so an oversized file is turned down before it is parsed.
  const eng::Files::ReadResult read = eng::Files::ReadText(path, text, level_limits::kMaxTextBytes);
  if (read == eng::Files::ReadResult::TooLarge) {
    ShowStatus("Cannot load: " + level_limits::TooLargeMessage());
    return;
  }
  if (read != eng::Files::ReadResult::Ok) {
    eng::Log::Error("Cannot read the level file \"" + path + "\"");
    ShowStatus("Could not read \"" + current->levelName + "\"");
    return;
  }
  auto data = LevelData::Create(text);
  // A file that is no level text changes nothing, and says so: the panel
  // closing on nothing left the player guessing.
  if (!data && !text.empty()) {
    ShowStatus("Cannot load: \"" + current->levelName + "\" is not a level");
    return;
  }
  // The message relies on CheckRecord adding at least one problem whenever it returns more than
  // zero.
  if (data && LevelEditor::CheckRecord(*data, &problems) > 0) {
    ShowStatus("Cannot load: " + problems.front());
    return;
  }
  if (data) {
    LevelEditor::LoadLevel(data);
    WarnIfUnplayable(toast.Get());
  }
  Close();
}

void SavePanel::Play() {
  if (!HasSelection()) return;
  std::string path = current->path;
  if (!eng::Files::FileExists(path)) {
    eng::Log::Error("Cannot read the level file \"" + path + "\"");
    return;
  }
  Close();
  LevelEditor::Play(path);
}

void SavePanel::SendMail() {
  if (!HasSelection()) return;
  LevelEditor::SendMail(current->path);
}

void SavePanel::Copy() {
  if (!HasSelection()) return;
  std::string text;
  if (!eng::Files::ReadAllText(current->path, text)) {
    ShowStatus("Could not read \"" + current->levelName + "\"");
    return;
  }
  // A verified level travels with its proof, which the import checks again.
  bool proven = LevelProof::IsVerified(current->path);
  if (proven) {
    // SplitFrom accepts a proof header only at the start of a line, so a text ending in "}" needs
    // a newline before the proof is added.
    if (!text.empty() && text.back() != '\n') text += "\n";
    text += LevelProof::ReadFor(current->path)->ToText();
  }
  eng::Clipboard::SetText(text);
  ShowStatus("\"" + current->levelName + "\" copied" + (proven ? " with its proof" : ""));
}

void SavePanel::Delete() {
  if (!HasSelection()) return;
  Alert* a = confirm.Get();
  // With no dialog set, the file is deleted without asking.
  if (!a) {
    DeleteSelected();
    return;
  }
  // The answer comes later, so the callback holds a reference, not a bare pointer, and does
  // nothing if the panel is gone by then.
  eng::Ref<SavePanel> self(this);
  a->Open("Delete " + current->levelName + "?", [self] {
    if (SavePanel* p = self.Get()) p->DeleteSelected();
  });
}

void SavePanel::DeleteSelected() {
  FileEntry* entry = current.Get();
  if (!entry) return;
  LevelEditor::Remove(entry->path);
  // Forgetting the path lets a file saved later under the same name get a row again; LoadFileList
  // would skip it otherwise. This must come before the row is destroyed, since the path is read
  // from it.
  fileList.erase(std::remove(fileList.begin(), fileList.end(), entry->path), fileList.end());
  eng::Runtime::Current().Destroy(entry->gameObject());
  current = nullptr;
}

void SavePanel::ShowStatus(const std::string& content) {
  if (eng::Text* t = status.Get()) t->SetText(content);
}

void SavePanel::Select(FileEntry* entry) {
  // Pressing the selected row again changes nothing, so a name typed since then is not
  // overwritten.
  if (!entry || current.Get() == entry) return;
  if (FileEntry* previous = current.Get()) previous->Select(false);
  if (eng::InputField* f = fileName.Get()) f->SetText(entry->levelName);
  entry->Select(true);
  current = entry;
}
