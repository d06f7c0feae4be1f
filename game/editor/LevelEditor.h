#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/editor/EditHistory.h"
#include "game/flow/RunState.h"
#include "game/level/Catalogue.h"

namespace eng {
class GameObject;
class InputField;
class SpriteRenderer;
}  // namespace eng
class Alert;
class Item;
class LevelObjectController;
class ObjectControlPanel;
struct LevelData;
struct LevelObjectData;

// The controller of the editor scene: it turns the scene's own objects into
// editable ones, builds the level record from them, saves, lists, loads and
// deletes level files, hands a level to the play scene for a test run and
// shows the same content again on return, offers a file by e-mail, sets the
// highest unlocked level, answers the back key with "Quit ?", and keeps the
// undo and redo history of every edit.
class LevelEditor : public eng::Component {
 public:
  // Run-wide (RunState): the newest editor.
  static inline eng::Ref<LevelEditor>& instance = RunState::Current().levelEditor;
  // Run-wide (RunState): the palette level (1-based) and the JSON text of
  // the last record handed to the play scene, never cleared.
  static inline int& level = RunState::Current().editorLevel;
  static inline std::string& tempData = RunState::Current().editorTempData;
  // The undo and redo history; it survives test plays like the content it
  // belongs to.
  static EditHistory& History();
  // The address shared level files are sent to.
  static inline const std::string kDefaultSubmissionAddress = "levels@quillfen.com";

  std::vector<LevelObjectList> levelObjects;
  TrapList items;
  ObjectList objectList;
  eng::Ref<ObjectControlPanel> objectControl;
  eng::Prefab targetPrefab;
  eng::Ref<eng::GameObject> trash;
  eng::Ref<Alert> alert;
  eng::Ref<eng::SpriteRenderer> background;
  int backgroundId = 0;
  std::string backgroundPath = "Background/Level1/lv1";
  eng::Ref<LevelObjectController> selectedObject;
  std::string submissionAddress = kDefaultSubmissionAddress;
  // The picture (sprite path) a background resource path shows, for palettes.
  std::function<std::string(const std::string&)> pictureOf;

  void Awake() override;
  void Start() override;
  void Update() override;

  void InitOnSceneItems();
  void InitLevelObject(Item* item);

  // The record of the editor's content; its text goes to `tempData`.
  std::shared_ptr<LevelData> GetLevelData();
  // The same record, touching nothing.
  std::shared_ptr<LevelData> BuildRecord() const;

  // Writes "<fileName>.json" ("level.json" for the empty name) into the
  // level folder. A name that could leave the folder is refused. Whether
  // the file was written.
  bool Save(const std::string& fileName);
  std::string GetPath() const;
  std::string GetPath(const std::string& fileName) const;
  std::vector<std::string> GetFiles() const;
  static void Remove(const std::string& path);

  // Rebuilds the editor from a file or a record. The whole record is checked
  // first: when any entry names no level object the editor stays exactly as
  // it was and `problems` (when given) lists the first few. False when
  // nothing was built.
  static bool LoadLevel(const std::string& path, std::vector<std::string>* problems = nullptr);
  static bool LoadLevel(const std::shared_ptr<LevelData>& data, std::vector<std::string>* problems = nullptr);
  // The entries of a record that name no template, or a template that is not
  // a level object: "entry N: PATH: reason", at most `limit` of them, and
  // how many there are in all.
  static int CheckRecord(const LevelData& data, std::vector<std::string>* problems, int limit = 5);
  // Whether a record has what it takes to be played to its end.
  static bool IsPlayable(const LevelData& data);

  void Play();
  // The home button: back to the main menu, keeping the content for the
  // editor's next opening (through tempData, as a test play does).
  void BackToMainMenu();
  static void Play(const std::string& path);
  // Whether the level now handed to the play scene came from the editor.
  static bool IsPlayTest();

  static void SendMail(const std::string& path);
  static std::string MyEscapeURL(const std::string& text);

  void UnlockLevel(eng::InputField* input);
  void UnlockLevel(const std::string& text);
  void Clear();
  void Select(LevelObjectController* levelObject);
  void ShowTrash(bool isShow);

  std::vector<std::string> GetBackgrounds(int paletteLevel) const;
  std::string GetBackgroundPath(int paletteLevel) const;
  std::vector<LevelItemData> GetBricks(int paletteLevel) const;
  std::vector<LevelItemData> GetTraps() const { return items.traps; }
  std::vector<LevelItemData> GetItems() const { return items.items; }

  // Shows a background picture chosen from the palette (index within its
  // palette level and resource path), as one editing step.
  void SetBackground(int id, const std::string& path);
  // One object as a record entry makes it: the template at the entry's path,
  // taken over and placed. Null when the path names no level object.
  LevelObjectController* CreateLevelObject(const LevelObjectData& entry);

  // Takes an object over for editing: the handle (added if `handle` is
  // null) loads the item, the item goes, the animator stops, bricks follow
  // the grid.
  LevelObjectController* TakeOver(eng::GameObject& obj, Item* item, LevelObjectController* handle = nullptr);

  // Every editor object of the scene, in the scene's order.
  std::vector<LevelObjectController*> Objects() const;

  // Records the content after an editing step (for undo).
  void RecordStep();
  bool Undo();
  bool Redo();

 private:
  bool Rebuild(const LevelData& data);
  void Restore(const LevelData& state);
  void ShowBackground(const std::string& path);
  static void MarkPlayTest();
};
