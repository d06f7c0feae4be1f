/*
 * Runs the level editor: it turns game items into editable handles, gathers them into a LevelData
 * record and builds the scene back from such a record. Saving, test play, undo and proofs all work
 * on that record, so what a handle's GetObjectData leaves out is lost. Loading, clearing and
 * setting a background end in RecordStep, which commits the record to the history; Undo and Redo
 * rebuild from the history without committing. GetLevelData also leaves the record's text in
 * tempData, from which Start rebuilds the level.
 */
#include "game/editor/LevelProof.h"
#include "game/level/LevelHash.h"
#include "game/editor/LevelEditor.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>
#include <unordered_map>

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Templates.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/UrlOpener.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/InputField.h"
#include "game/editor/GridObject.h"
#include "game/editor/LevelObjectController.h"
#include "game/editor/ObjectControlPanel.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/level/LevelData.h"
#include "game/level/LevelLimits.h"
#include "game/objects/Item.h"
#include "game/ui/Alert.h"

namespace {

constexpr const char* kLevelFolder = "Data";
constexpr const char* kProductName = "Quillfen";

// Bricks follow the grid; their size in cells comes from their collider.
void AddGridObject(eng::GameObject& obj, const std::string& path) {
  // rfind from position 0 can match only at the start, so this tests for the prefix. An object
  // that has a GridObject keeps it.
  if (path.rfind("Bricks/", 0) != 0 || obj.GetComponent<GridObject>()) return;
  auto* g = obj.AddComponent<GridObject>();
  if (auto* box = obj.GetComponent<eng::BoxCollider2D>()) {
    eng::Vector2 s = box->Size();
    // 0.72 is GridSystem's default cell size. A collider 1.44 wide and 0.3 high becomes 2 x 1
    // cells: the height rounds to 0 and is raised to 1.
    g->size = {std::max(1.0f, std::round(s.x / 0.72f)), std::max(1.0f, std::round(s.y / 0.72f))};
  }
}

// Takes one whole decimal number, with white space around it allowed: " +12 " gives 12. Empty
// text, "12a" and 3000000000 fail and leave `out` as it was.
bool ParseInt32(const std::string& text, int& out) {
  size_t b = 0, e = text.size();
  while (b < e && std::isspace(static_cast<unsigned char>(text[b]))) ++b;
  while (e > b && std::isspace(static_cast<unsigned char>(text[e - 1]))) --e;
  // from_chars reads a minus sign but not a plus, so the plus is skipped by hand.
  if (b < e && text[b] == '+') ++b;
  if (b == e) return false;
  const char* first = text.data() + b;
  const char* last = text.data() + e;
  long long v = 0;
  auto res = std::from_chars(first, last, v, 10);
  if (res.ec != std::errc{} || res.ptr != last) return false;
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

}  // namespace

// ------------------------------------------------------------------ life

EditHistory& LevelEditor::History() {
  // The history is held by RunState and not by the editor, so it does not go away with the editor
  // object. It is made on first use.
  std::shared_ptr<EditHistory>& h = RunState::Current().editHistory;
  if (!h) h = std::make_shared<EditHistory>();
  return *h;
}

void LevelEditor::Awake() {
  // Must be set before Start runs, because the static LoadLevel called there finds the editor
  // through it and otherwise returns false.
  instance = this;
  ObjectControlPanel::instance = objectControl;
  InitOnSceneItems();
}

void LevelEditor::Start() {
  if (!tempData.empty()) LoadLevel(LevelData::Create(tempData));
  // Touches drive the pointer, and the pointer reaches the objects under it.
  eng::Input::SetSimulateMouseWithTouches(true);
  if (eng::EventSystem* es = eng::EventSystem::Current()) es->worldPointerEvents = true;
  GetFiles();
  std::shared_ptr<LevelData> now = BuildRecord();
  // A first visit starts the history with this state. Later, Commit adds the state only when it
  // differs from the one shown, so coming back with an unchanged level keeps both undo and redo.
  if (History().Empty())
    History().Reset(*now);
  else
    History().Commit(*now);
}

void LevelEditor::Update() {
  if (!eng::Input::GetBackDown()) return;
  Alert* a = alert.Get();
  if (!a) return;
  // Back pressed while the question is open closes it instead of asking again.
  if (a->IsShown()) {
    a->Close();
    return;
  }
  a->Open("Quit ?", [] { eng::Platform::RequestQuit(); });
}

// ------------------------------------------------------------ conversion

void LevelEditor::InitOnSceneItems() {
  for (Item* item : eng::Runtime::Current().ActiveScene().FindObjectsOfType<Item>(true)) InitLevelObject(item);
}

void LevelEditor::InitLevelObject(Item* item) {
  if (!item) return;
  TakeOver(*item->gameObject(), item);
}

// Makes an editor object out of a game object: the handle reads the item, the item is removed, the
// animator is stopped, and bricks get their grid behaviour. A handle passed in is used instead of
// adding one.
LevelObjectController* LevelEditor::TakeOver(eng::GameObject& obj, Item* item, LevelObjectController* handle) {
  if (!handle) handle = obj.AddComponent<LevelObjectController>();
  // The handle has to read the item before the item is destroyed below.
  handle->Load(item);
  // The item's behaviour is gone at once: it must not start in the editor.
  item->SetEnabled(false);
  eng::Runtime::Current().Destroy(item);
  if (auto* anim = obj.GetComponent<eng::Animator>()) anim->SetEnabled(false);
  AddGridObject(obj, handle->path);
  return handle;
}

// Builds one record entry in the scene. Returns null when the template gives no object or has no
// Item on its root; in the second case the copy is destroyed again.
LevelObjectController* LevelEditor::CreateLevelObject(const LevelObjectData& entry) {
  eng::Runtime& rt = eng::Runtime::Current();
  eng::GameObject* copy = rt.Instantiate(entry.path);
  if (!copy) return nullptr;
  Item* item = copy->GetComponent<Item>();
  if (!item) {
    eng::Log::Error("Not a level object: \"" + entry.path + "\"");
    rt.Destroy(copy);
    return nullptr;
  }
  LevelObjectController* handle = TakeOver(*copy, item);
  // Loaded after TakeOver, so the entry's values are applied over those read from the template's
  // item.
  handle->Load(entry);
  if (!copy->GetComponent<eng::BoxCollider2D>()) copy->AddComponent<eng::BoxCollider2D>()->SetTrigger(true);
  // Without a rigid body, physics does not move the object from where it was placed.
  if (auto* rb = copy->GetComponent<eng::Rigidbody2D>()) rt.Destroy(rb);
  return handle;
}

std::vector<LevelObjectController*> LevelEditor::Objects() const {
  // Searched anew on each call, so there is no list to keep in step when objects are added or
  // destroyed.
  return eng::Runtime::Current().ActiveScene().FindObjectsOfType<LevelObjectController>(true);
}

// ---------------------------------------------------------------- record

std::shared_ptr<LevelData> LevelEditor::BuildRecord() const {
  // Each call makes a new record, so a caller may keep it while editing goes on.
  auto data = std::make_shared<LevelData>();
  data->backgroundId = backgroundId;
  data->background = backgroundPath;
  for (LevelObjectController* c : Objects()) data->objects.push_back(c->GetObjectData());
  return data;
}

std::shared_ptr<LevelData> LevelEditor::GetLevelData() {
  std::shared_ptr<LevelData> data = BuildRecord();
  // The text is kept as well as returned as a record: Start reads it to bring the level back.
  tempData = data->ToJsonString();
  eng::Log::Info("data: " + tempData);
  return data;
}

// ------------------------------------------------------------------ files

std::string LevelEditor::GetPath() const {
  std::string dir = eng::Files::JoinPath(eng::Files::PersistentDataPath(), kLevelFolder);
  // Asking for the path also creates the folder, so listing and saving need no step of their own
  // for it.
  eng::Files::CreateDirectory(dir);
  return dir;
}

std::string LevelEditor::GetPath(const std::string& fileName) const { return eng::Files::JoinPath(GetPath(), fileName); }

std::vector<std::string> LevelEditor::GetFiles() const {
  std::string dir = GetPath();
  std::vector<std::string> out;
  for (const std::string& name : eng::Files::ListFiles(dir)) out.push_back(eng::Files::JoinPath(dir, name));
  return out;
}

// Writes the record under the typed name, or as "level.json" when the name is empty. A refused
// name or a failed write returns false before the proof is touched, so an earlier proof stays with
// the earlier file.
bool LevelEditor::Save(const std::string& fileName) {
  std::string text = BuildRecord()->ToJsonString();
  eng::Log::Info(text);
  std::string name = (fileName.empty() ? std::string("level") : fileName) + ".json";
  // A typed name must name a file in the level folder, nothing outside it.
  if (!eng::Files::IsSafeFileName(name)) {
    eng::Log::Warning("Cannot save a level as \"" + name + "\"");
    return false;
  }
  const std::string path = eng::Files::JoinPath(GetPath(), name);
  if (!eng::Files::WriteAllText(path, text + "\n")) return false;
  // Proven content keeps its proof beside the file; other content drops an
  // old one.
  const std::string hash = TextHash(text);
  auto proven = RunState::Current().provenTaps.find(hash);
  if (proven != RunState::Current().provenTaps.end())
    LevelProof::WriteFor(path, {hash, proven->second});
  else
    LevelProof::DropFor(path);
  return true;
}

void LevelEditor::Remove(const std::string& path) {
  if (eng::Files::FileExists(path)) eng::Files::DeleteFile(path);
}

// Reads the file within the text limit and passes the parsed record to the overload below. A
// failed read is logged and, when `problems` is given, told apart as too large or unreadable.
bool LevelEditor::LoadLevel(const std::string& path, std::vector<std::string>* problems) {
  std::string text;
  const eng::Files::ReadResult read = eng::Files::ReadText(path, text, level_limits::kMaxTextBytes);
  if (read != eng::Files::ReadResult::Ok) {
    eng::Log::Error("Cannot read the level file \"" + path + "\"");
    if (problems)
      problems->push_back(read == eng::Files::ReadResult::TooLarge ? level_limits::TooLargeMessage()
                                                                   : "cannot read the file");
    return false;
  }
  return LoadLevel(LevelData::Create(text), problems);
}

// Replaces the editor's level. Without data, without an editor or with a wrong entry it returns
// false and the scene is unchanged.
bool LevelEditor::LoadLevel(const std::shared_ptr<LevelData>& data, std::vector<std::string>* problems) {
  LevelEditor* editor = instance.Get();
  if (!data || !editor) return false;
  // A record that cannot be built whole is not built at all: the editor's
  // unsaved work stays.
  std::vector<std::string> found;
  if (CheckRecord(*data, &found) > 0) {
    for (const std::string& p : found) eng::Log::Error("Level data: " + p);
    if (problems) *problems = found;
    return false;
  }
  bool complete = editor->Rebuild(*data);
  // Recorded even when the rebuild stopped early, so that this too is a step in the history.
  editor->RecordStep();
  return complete;
}

// Returns how many entries cannot be used, 0 when all can. A problem with the record as a whole
// counts as 1 and ends the check; otherwise counting goes on after `problems` has reached `limit`
// lines.
int LevelEditor::CheckRecord(const LevelData& data, std::vector<std::string>* problems, int limit) {
  if (std::string why = level_limits::RecordProblem(data); !why.empty()) {
    if (problems) problems->push_back(why);
    return 1;
  }
  // Whether a template is a level object does not change during a run.
  static std::unordered_map<std::string, bool> known;
  int count = 0;
  for (size_t i = 0; i < data.objects.size(); ++i) {
    const std::string& path = data.objects[i].path;
    auto it = known.find(path);
    bool ok;
    std::string reason;
    if (it != known.end()) {
      ok = it->second;
    } else if (!eng::Templates::Exists(path)) {
      // A missing template is not remembered in `known`, so the next entry naming it asks again.
      ok = false;
    } else {
      eng::Runtime& rt = eng::Runtime::Current();
      // Whether a template has an Item is found by building a copy and looking at its root. The
      // answer is remembered, so 200 entries with one path cost a single copy.
      eng::GameObject* probe = rt.Instantiate(path);
      ok = probe && probe->GetComponent<Item>();
      if (probe) {
        // Switched off, children included, so that no item of the probe starts before it is
        // destroyed.
        for (Item* item : probe->GetComponentsInChildren<Item>(true)) item->SetEnabled(false);
        rt.Destroy(probe);
      }
      known[path] = ok;
    }
    // Placed where no level reaches (docs/level-limits.md).
    const std::string outside = ok ? level_limits::EntryProblem(data.objects[i]) : std::string();
    if (ok && outside.empty()) continue;
    ++count;
    // Messages count entries from 1: objects[0] is "entry 1".
    if (problems && static_cast<int>(problems->size()) < limit)
      problems->push_back("entry " + std::to_string(i + 1) + ": \"" + path + "\": " +
                          (!outside.empty()                  ? outside
                           : eng::Templates::Exists(path) ? "not a level object"
                                                          : "no such object"));
  }
  return count;
}

bool LevelEditor::IsPlayable(const LevelData& data) {
  bool door = false, treasure = false;
  for (const LevelObjectData& o : data.objects) {
    door = door || o.path == "Objects/Door";
    treasure = treasure || o.path == "Objects/Treasure";
  }
  return door && treasure;
}

// Destroys all editor objects and builds the record's in order. It neither checks the record first
// nor commits to the history; both are left to the callers. At the first entry that fails it
// stops, with the earlier ones already placed.
bool LevelEditor::Rebuild(const LevelData& data) {
  eng::Runtime& rt = eng::Runtime::Current();
  for (LevelObjectController* c : Objects()) rt.Destroy(c->gameObject());
  if (!data.background.empty()) ShowBackground(data.background);
  for (const LevelObjectData& entry : data.objects)
    if (!CreateLevelObject(entry)) return false;
  return true;
}

void LevelEditor::ShowBackground(const std::string& path) {
  backgroundPath = path;
  if (eng::SpriteRenderer* bg = background.Get()) {
    auto sprite = eng::Resources::Load<eng::Sprite>(path);
    // A path that loads no sprite shows an empty one, but backgroundPath keeps the path and so
    // does the record.
    bg->SetSprite(sprite ? *sprite : eng::Sprite{});
  }
}

void LevelEditor::SetBackground(int id, const std::string& path) {
  // Id and path both change before RecordStep, which reads them into the new record.
  backgroundId = id;
  ShowBackground(path);
  RecordStep();
}

// -------------------------------------------------------------- test play

void LevelEditor::Play() {
  std::shared_ptr<LevelData> data = GetLevelData();
  LevelStart::Start(LevelSource::Record(data));
  MarkPlayTest();
}

void LevelEditor::BackToMainMenu() {
  // Called for the text it leaves in tempData; the returned record is not needed here.
  GetLevelData();
  Scenes::Load(Scenes::MAIN_MENU);
}

void LevelEditor::Play(const std::string& path) {
  // The level being edited is put into tempData first, since it is the file's level that gets
  // played.
  if (LevelEditor* editor = instance.Get()) editor->GetLevelData();
  std::string error;
  // A file that cannot be started is logged and not marked, so RunState's test play stays as it
  // was.
  if (LevelStart::Start(LevelSource::File(path), &error) != StartResult::Started) {
    eng::Log::Error(error);
    return;
  }
  MarkPlayTest();
}

void LevelEditor::MarkPlayTest() {
  RunState& run = RunState::Current();
  // Takes the data LevelManager holds at this moment, which is why both Play methods call this
  // after LevelStart::Start. Having no data is noted in a flag of its own.
  run.playTestRecord = LevelManager::data;
  run.playTestOfNothing = !LevelManager::data;
}

bool LevelEditor::IsPlayTest() { return RunState::Current().IsPlayTest(); }

// ------------------------------------------------------------------ mail

std::string LevelEditor::MyEscapeURL(const std::string& text) {
  // Beside these, all bytes outside printable ASCII are escaped one by one: a line feed becomes
  // "%0a", and a two-byte UTF-8 letter becomes two escapes.
  static constexpr const char* kEscaped = "&;:=?'/!#%+$,{}|^[]@<>\"\\`";
  static constexpr const char* kHex = "0123456789abcdef";
  std::string out;
  // One byte gives at most three characters, so `out` does not have to grow.
  out.reserve(text.size() * 3);
  for (char ch : text) {
    // Where char is signed, bytes from 0x80 up are negative, and the shift below would give no
    // valid index into kHex.
    const auto b = static_cast<unsigned char>(ch);
    if (b == ' ') {
      out += '+';
    } else if (b < 0x21 || b > 0x7E || std::string_view(kEscaped).find(ch) != std::string_view::npos) {
      out += '%';
      out += kHex[b >> 4];
      out += kHex[b & 0x0F];
    } else {
      out += ch;
    }
  }
  // Spaces were written as "+"; a plus sign of the text is "%2b" by now.
  std::string result;
  // For example "a b+c" leaves the first pass as "a+b%2bc" and this one as "a%20b%2bc".
  result.reserve(out.size() + 16);
  for (char ch : out) {
    if (ch == '+')
      result += "%20";
    else
      result += ch;
  }
  return result;
}

// Opens a mail link with the file's text as the body. A file that is unreadable or over the text
// limit is logged and opens nothing; without an editor the default address is used.
void LevelEditor::SendMail(const std::string& path) {
  LevelEditor* editor = instance.Get();
  std::string body;
  if (eng::Files::ReadText(path, body, level_limits::kMaxTextBytes) != eng::Files::ReadResult::Ok) {
    eng::Log::Error("Cannot read the level file \"" + path + "\"");
    return;
  }
  std::string address = editor ? editor->submissionAddress : kDefaultSubmissionAddress;
  std::string link = "mailto:" + address + "?subject=" + MyEscapeURL(kProductName) + "&body=" + MyEscapeURL(body);
  eng::UrlOpener::OpenURL(link);
  eng::Log::Info("Send email " + link);
}

// ---------------------------------------------------------------- others

void LevelEditor::UnlockLevel(eng::InputField* input) {
  if (input) UnlockLevel(input->GetText());
}

void LevelEditor::UnlockLevel(const std::string& text) {
  if (text.empty()) return;
  int n = 0;
  if (!ParseInt32(text, n)) {
    eng::Log::Warning("Not a level number: \"" + text + "\"");
    return;
  }
  // Only a number above the highest level changes that level. With 10 reached, "3" just sets the
  // current level and 10 stays.
  if (n > Attributes::highest_level())
    Attributes::set_highest_level(n);
  else
    eng::Prefs::SetInt(Strings::CURRENT_LEVEL, n);
}

void LevelEditor::Clear() {
  // Objects not marked removable stay. The one RecordStep after the loop makes the whole clearing
  // a single step.
  for (LevelObjectController* c : Objects())
    if (c->isRemovable) eng::Runtime::Current().Destroy(c->gameObject());
  RecordStep();
}

// Lets go of the previous object before taking the new one, so two are not selected at once; null
// only deselects.
void LevelEditor::Select(LevelObjectController* levelObject) {
  if (LevelObjectController* s = selectedObject.Get()) s->DeSelect();
  if (!levelObject) return;
  levelObject->Select();
  selectedObject = levelObject;
}

void LevelEditor::ShowTrash(bool isShow) {
  if (eng::GameObject* t = trash.Get()) t->SetActive(isShow);
}

std::vector<std::string> LevelEditor::GetBackgrounds(int paletteLevel) const {
  // Palette levels count from 1, so level 1 reads levelObjects[0]. Zero, negative and too large
  // levels give an empty list, and callers need no range check.
  if (paletteLevel < 1 || paletteLevel > static_cast<int>(levelObjects.size())) return {};
  return levelObjects[static_cast<size_t>(paletteLevel - 1)].backgrounds;
}

std::string LevelEditor::GetBackgroundPath(int paletteLevel) const {
  if (paletteLevel < 1 || paletteLevel > static_cast<int>(levelObjects.size())) return {};
  return levelObjects[static_cast<size_t>(paletteLevel - 1)].backgroundPath;
}

std::vector<LevelItemData> LevelEditor::GetBricks(int paletteLevel) const {
  if (paletteLevel < 1 || paletteLevel > static_cast<int>(levelObjects.size())) return {};
  return levelObjects[static_cast<size_t>(paletteLevel - 1)].bricks;
}

// ---------------------------------------------------------------- history

void LevelEditor::RecordStep() { History().Commit(*BuildRecord()); }

// Shows a state of the history without committing it, as a commit of a differing state would drop
// what can be redone.
void LevelEditor::Restore(const LevelData& state) {
  // The selection's object is about to go: the panel goes with it.
  if (ObjectControlPanel* panel = objectControl.Get()) {
    if (LevelObjectController* a = panel->activeObject.Get()) a->DeSelect();
    panel->activeObject = nullptr;
    panel->Show(false);
  }
  // `state` lies inside the history's vector, where a commit could move or erase it; the copy does
  // not depend on that.
  LevelData copy = state;
  // Rebuild sets the background's path and picture but not its id, so the id is set here.
  backgroundId = copy.backgroundId;
  Rebuild(copy);
}

// With states A, B and C and C shown, undo shows B and redo shows C again; an edit made at B drops
// C. At the oldest state this returns false and the scene is left alone.
bool LevelEditor::Undo() {
  const LevelData* s = History().Undo();
  if (!s) return false;
  Restore(*s);
  return true;
}

bool LevelEditor::Redo() {
  const LevelData* s = History().Redo();
  if (!s) return false;
  Restore(*s);
  return true;
}
