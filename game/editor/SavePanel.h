#pragma once

#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/ui/Dialog.h"
#include "game/flow/RunState.h"

namespace eng {
class GameObject;
class InputField;
class Text;
}  // namespace eng
class Alert;
class FileEntry;
class Toast;

// The level files panel: a row per file of the level folder; saves the
// editor's level under the typed name, and loads, test-plays, sends,
// copies or deletes the selected file.
class SavePanel : public Dialog {
 public:
  // Run-wide (RunState): the newest save panel.
  static inline eng::Ref<SavePanel>& instance = RunState::Current().savePanel;

  eng::Ref<eng::GameObject> container;
  eng::Prefab entryPrefab;
  eng::Ref<eng::InputField> fileName;
  eng::Ref<eng::Text> status;
  std::vector<std::string> fileList;
  eng::Ref<FileEntry> current;
  // Asks before a delete.
  eng::Ref<Alert> confirm;
  // Says when a loaded level cannot be played to its end.
  eng::Ref<Toast> toast;

  void Awake() override;
  void Start() override;
  void OnEnable() override;

  void LoadFileList();
  // Saves under the name field's text and closes; a name that could leave
  // the level folder, or a failed write, is reported in the status line and
  // the panel stays open.
  void Save();
  void Load();
  void Play();
  void SendMail();
  // Asks "Delete NAME?" and deletes on confirmation.
  void Delete();
  // The selected file's text onto the clipboard.
  void Copy();
  void ShowStatus(const std::string& content);
  void Select(FileEntry* entry);

  // The deletion itself, once confirmed.
  void DeleteSelected();

 private:
  bool HasSelection();
};
