/*
 * Drives the level editor's palettes, its file panel and its import dialog through a rig that
 * opens the real editor scene, then checks the outcome mainly by comparing the level's JSON text
 * before and after. A palette dialog has to be opened and given a few frames before its entries
 * are read, and an entry then creates an object that the editor records, saves and reloads. The
 * file tests put files on disk first, open the panel, select a row and run an operation on that
 * selection. The undo history and the chosen level are static members of LevelEditor, so history
 * checks compare against a size taken beforehand.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider2D.h"
#include "engine/ui/Clipboard.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "game/editor/BackgroundDialog.h"
#include "game/editor/BackgroundEntry.h"
#include "game/editor/BrickEntry.h"
#include "game/editor/BricksDialog.h"
#include "game/editor/FileEntry.h"
#include "game/editor/ImportDialog.h"
#include "game/editor/LevelSelectorDialog.h"
#include "game/editor/SavePanel.h"
#include "game/editor/TargetController.h"
#include "game/editor/TrapDialog.h"
#include "game/editor/TrapEntry.h"
#include "game/objects/Item.h"
#include "game/ui/Alert.h"
#include "game/ui/Toast.h"
#include "tests/content/EditorRig.h"

namespace {

// The text is built afresh from the live objects on each call, so two equal strings mean the
// editor would save the same level at both moments.
std::string Record(EditorRig& rig) { return rig.editor()->BuildRecord()->ToJsonString(); }

// Gives null both when no object has that name and when the object lacks a D. The ASSERT_NE in
// some callers therefore covers either failure.
template <class D>
D* DialogNamed(EditorRig& rig, const std::string& name) {
  eng::GameObject* go = rig.runtime().ActiveScene().Find(name);
  return go ? go->GetComponent<D>() : nullptr;
}

// Collects the E components of the direct children in child order, which is why callers may use
// front() or an index. Children already marked for destruction are skipped, because a list that
// was just refilled can still hold its old rows until they are really gone.
template <class E>
std::vector<E*> Entries(eng::GameObject* container) {
  std::vector<E*> out;
  for (eng::Transform* t : container->transform().Children())
    if (!t->gameObject()->IsDestroying())
      if (E* e = t->gameObject()->GetComponent<E>()) out.push_back(e);
  return out;
}

// Every entry of every palette makes an object that saves with its path,
// loads again and plays.
TEST(EditorPalettes, EveryEntryMakesAnObjectThatRoundTrips) {
  EditorRig rig;
  rig.Open();
  // Starting from a cleared editor makes the object count at the end predictable: what Clear
  // leaves behind plus what the entries make.
  rig.editor()->Clear();
  rig.Frame();
  int made = 0;
  for (const std::string& name : {editor_ui::kBricksPalette, editor_ui::kTrapsPalette, editor_ui::kItemsPalette}) {
    Dialog* d = DialogNamed<Dialog>(rig, name);
    ASSERT_NE(d, nullptr) << name;
    d->Open();
    // The entries are read after these frames, once the opened dialog has had time to fill its
    // Content list.
    rig.Frame(2);
    eng::GameObject* list = d->gameObject()->transform().Find("Content")->gameObject();
    auto entries = Entries<LevelObjectEntry>(list);
    ASSERT_FALSE(entries.empty()) << name;
    for (LevelObjectEntry* e : entries) {
      LevelObjectController* c = e->CreateObject();
      ASSERT_NE(c, nullptr) << e->prefab.path;
      // The path on the controller is what the record stores, so it has to equal the template path
      // or the object could not be found again on loading.
      EXPECT_EQ(c->path, e->prefab.path);
      ++made;
    }
  }
  rig.Frame();
  auto record = rig.editor()->BuildRecord();
  EXPECT_EQ(LevelEditor::CheckRecord(*record, nullptr), 0);
  // This text is the reference for the rest of the test. It is parsed, loaded into the editor and
  // written out again, and the result must match character for character, so a field lost or
  // altered on the way shows up.
  std::string text = record->ToJsonString();
  ASSERT_TRUE(LevelEditor::LoadLevel(LevelData::Create(text)));
  rig.Frame();
  EXPECT_EQ(Record(rig), text);
  // The 2 stands for objects that Clear leaves in the editor. With 30 entries made, for example,
  // 32 objects are expected.
  EXPECT_EQ(rig.editor()->Objects().size(), static_cast<size_t>(made + 2));
  // The same text plays: the assembly builds every entry.
  rig.Play(text);
  EXPECT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
  EXPECT_EQ(rig.runtime().ActiveScene().FindObjectsOfType<Item>(true).size() >= static_cast<size_t>(made), true);
}

TEST(EditorPalettes, EveryHazardGoalAndItemIsInAPalette) {
  EditorRig rig;
  rig.Open();
  // Gathers what a player can place from three sources: the trap list, the item list and the brick
  // lists of each level theme. The registered templates are then checked against this union, so a
  // template added without a palette entry fails here by its path.
  std::vector<std::string> offered;
  for (const LevelItemData& d : rig.editor()->items.traps) offered.push_back(d.prefab.path);
  for (const LevelItemData& d : rig.editor()->items.items) offered.push_back(d.prefab.path);
  for (const LevelObjectList& l : rig.editor()->levelObjects)
    for (const LevelItemData& d : l.bricks) offered.push_back(d.prefab.path);
  for (const std::string& path : eng::Templates::Paths()) {
    // rfind with start position 0 can match only at the beginning, which makes each of these a
    // prefix test. "Traps/Saw" passes, while a path with "Traps/" further in does not.
    bool levelObject = path.rfind("Traps/", 0) == 0 || path.rfind("Objects/", 0) == 0 || path.rfind("Bricks/", 0) == 0;
    // Bullets and darts are fired by guns, never placed.
    if (!levelObject || path == "Traps/Bullet" || path == "Traps/Dart") continue;
    EXPECT_NE(std::find(offered.begin(), offered.end(), path), offered.end()) << path;
  }
}

TEST(EditorPalettes, CreatedObjectsLieAtTheOriginAndMovingHazardsGetAHandle) {
  EditorRig rig;
  rig.Open();
  size_t steps = LevelEditor::History().Size();
  // The entry is attached to the editor's own object and given its prefab by hand, so the test
  // needs no open palette.
  LevelObjectEntry* entry = rig.editor()->gameObject()->AddComponent<LevelObjectEntry>();
  entry->prefab = {"Traps/SpikeBall"};
  LevelObjectController* c = entry->CreateObject();
  rig.Frame();
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(rig.Pos(c), (eng::Vector3{0, 0, 0}));
  // A moving hazard comes with a second object, its target, which marks where it flies to. It
  // starts 0.8 to the side in local x so that it does not lie under the hazard itself.
  ASSERT_NE(c->target.Get(), nullptr);
  EXPECT_TRUE(c->target->isFlying);
  EXPECT_NEAR(c->target->gameObject()->transform().LocalPosition().x, 0.8f, 1e-5f);
  EXPECT_EQ(rig.panel()->activeObject.Get(), nullptr) << "not selected";
  // Creating the hazard together with its target counts as one history step, so a single undo
  // covers both.
  EXPECT_EQ(LevelEditor::History().Size(), steps + 1);
}

TEST(EditorPalettes, CreateObjectKeepsTheTemplateScaleCreateTrapUsesOne) {
  // A template with a scale other than 1 is needed here, since with scale 1 the two ways of
  // creating an object could not be told apart.
  eng::Templates::Register("Test/BigSaw", [](eng::GameObject& root) {
    root.AddComponent<Item>()->path = "Test/BigSaw";
    root.transform().SetLocalScale({1.5f, 1.5f, 1});
  });
  EditorRig rig;
  rig.Open();
  LevelObjectEntry* plain = rig.editor()->gameObject()->AddComponent<LevelObjectEntry>();
  plain->prefab = {"Test/BigSaw"};
  EXPECT_FLOAT_EQ(rig.Pos(plain->CreateObject()).x, 0);
  auto objects = rig.editor()->Objects();
  // The object just created is the last in the editor's list, so back() finds it without keeping
  // the pointer.
  EXPECT_FLOAT_EQ(objects.back()->gameObject()->transform().LocalScale().x, 1.5f);
  struct Case {
    eng::Vector2 size;
    bool box;
  };
  // The two sizes lie on either side of the choice CreateTrap makes about a collider: 0.1 by 0.1
  // yields no box, while 1 by 0.5 yields a trigger box of exactly that size.
  for (const Case& c : {Case{{0.1f, 0.1f}, false}, Case{{1, 0.5f}, true}}) {
    TrapEntry* trap = rig.editor()->gameObject()->AddComponent<TrapEntry>();
    trap->prefab = {"Test/BigSaw"};
    trap->size = c.size;
    LevelObjectController* made = trap->CreateTrap();
    ASSERT_NE(made, nullptr);
    EXPECT_FLOAT_EQ(made->gameObject()->transform().LocalScale().x, 1.0f);
    // The path does not repeat the prefab's own folder: "Test/BigSaw" becomes "Traps/BigSaw". A
    // trap whose template lies in another folder is thus saved under a different path than it was
    // created from.
    EXPECT_EQ(made->path, "Traps/BigSaw");
    auto* box = made->gameObject()->GetComponent<eng::BoxCollider2D>();
    EXPECT_EQ(box != nullptr, c.box) << c.size.x;
    if (box) {
      EXPECT_EQ(box->Size(), c.size);
      EXPECT_TRUE(box->IsTrigger());
    }
  }
  BrickEntry* brick = rig.editor()->gameObject()->AddComponent<BrickEntry>();
  brick->prefab = {"Bricks/Ground"};
  LevelObjectController* b = brick->CreateBrick();
  ASSERT_NE(b, nullptr);
  EXPECT_EQ(b->GetObjectData().path, "") << "a brick made this way saves without a path";
}

TEST(EditorPalettes, ChoosingThePaletteLevel) {
  EditorRig rig;
  rig.Open();
  auto* bricks = DialogNamed<BricksDialog>(rig, editor_ui::kBricksPalette);
  auto* backgrounds = DialogNamed<BackgroundDialog>(rig, editor_ui::kBackgroundPalette);
  // Both palettes are opened before the level changes, so the checks below read lists that had
  // been filled for level 1 and must have been refilled for level 2.
  bricks->Open();
  rig.Frame(2);
  backgrounds->Open();
  rig.Frame(2);
  auto* selector = rig.runtime().ActiveScene().Find(editor_ui::kBricksPalette)->GetComponentInChildren<LevelSelectorDialog>(true);
  ASSERT_NE(selector, nullptr);
  EXPECT_EQ(Entries<BrickEntry>(bricks->container.Get()).front()->prefab.path, "Bricks/Ground");
  size_t steps = LevelEditor::History().Size();
  // The level already chosen changes nothing.
  selector->SelectLevel(1);
  rig.Frame();
  EXPECT_EQ(LevelEditor::History().Size(), steps);
  // One choice moves several things together: the static level, the bricks on offer, the
  // background folder and the background index, which goes back to the first picture.
  selector->SelectLevel(2);
  rig.Frame();
  EXPECT_EQ(LevelEditor::level, 2);
  EXPECT_EQ(Entries<BrickEntry>(bricks->container.Get()).front()->prefab.path, "Bricks/GroundDesert");
  EXPECT_EQ(rig.editor()->backgroundPath, "Background/Level2/lv1");
  EXPECT_EQ(rig.editor()->backgroundId, 0);
  auto bgs = Entries<BackgroundEntry>(backgrounds->container.Get());
  ASSERT_EQ(bgs.size(), 3u);
  // Indexes count from 0 and picture names from 1, so the third entry has id 2 and names "lv3".
  bgs[2]->Set();
  EXPECT_EQ(rig.editor()->backgroundId, 2);
  EXPECT_EQ(rig.editor()->BuildRecord()->background, "Background/Level2/lv3");
  // A folder text without its trailing "/" runs into the picture's name.
  BackgroundEntry* loose = rig.editor()->gameObject()->AddComponent<BackgroundEntry>();
  // The path is the folder text followed directly by the picture name, with nothing put in
  // between. The caller has to supply the slash.
  loose->Load("lv2", "Background/Level1", 1);
  EXPECT_EQ(loose->path, "Background/Level1lv2");
}

// --- the level files panel

struct FilesRig : EditorRig {
  // Stays null until OpenPanel has run, and the helpers below dereference it, so a test has to
  // call OpenPanel first.
  SavePanel* panel = nullptr;
  // The two frames after Open let the rows appear before a test looks for them. ASSERT_NE needs a
  // function returning void, and on failure it leaves this helper rather than the test that called
  // it.
  void OpenPanel() {
    panel = DialogNamed<SavePanel>(*this, editor_ui::kFilesPanel);
    ASSERT_NE(panel, nullptr);
    panel->Open();
    Frame(2);
  }
  std::vector<std::string> Rows() {
    std::vector<std::string> out;
    for (FileEntry* e : Entries<FileEntry>(panel->container.Get())) out.push_back(e->levelName);
    return out;
  }
  // The pointer belongs to the panel's list. Once the rows are rebuilt, as after a delete or a
  // reopening, it has to be looked up again.
  FileEntry* Row(const std::string& name) {
    for (FileEntry* e : Entries<FileEntry>(panel->container.Get()))
      if (e->levelName == name) return e;
    return nullptr;
  }
  std::string Status() { return panel->status->GetText(); }
};

TEST(EditorFilesPanel, RowsForEveryFileAndNewOnesAtTheEnd) {
  FilesRig rig;
  rig.Open();
  // Files are written straight to the folder before the panel opens. The two names show that a row
  // drops the last extension alone: "a.b.json" is listed as "a.b", and "notes.txt" appears
  // although it is no JSON file.
  eng::Files::WriteAllText(rig.editor()->GetPath("notes.txt"), "hello\n");
  eng::Files::WriteAllText(rig.editor()->GetPath("a.b.json"), "{}\n");
  rig.OpenPanel();
  EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"a.b", "notes"}));
  rig.panel->fileName->SetText("zed");
  rig.panel->Save();
  EXPECT_FALSE(rig.panel->IsShown()) << "a save closes the panel";
  rig.panel->Open();
  rig.Frame(2);
  EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"a.b", "notes", "zed"}));
  // Closing and opening once more must not add the rows a second time, so the count stays at 3.
  rig.panel->Close();
  rig.panel->Open();
  rig.Frame(2);
  EXPECT_EQ(rig.Rows().size(), 3u);
}

TEST(EditorFilesPanel, OperationsWithoutASelection) {
  FilesRig rig;
  rig.Open();
  rig.OpenPanel();
  std::string before = Record(rig);
  // Pointers to members let one loop body run all five operations that need a selected file.
  for (void (SavePanel::*op)() : {&SavePanel::Load, &SavePanel::Play, &SavePanel::SendMail, &SavePanel::Delete,
                                 &SavePanel::Copy}) {
    // Clearing the status first means the message found afterwards comes from this operation and
    // not from the one before it.
    rig.panel->ShowStatus("");
    (rig.panel->*op)();
    rig.Frame();
    EXPECT_EQ(rig.Status(), "No File selected!!!");
    EXPECT_TRUE(rig.panel->IsShown());
    EXPECT_TRUE(Scenes::IsScene(Scenes::LEVEL_EDITOR));
  }
  EXPECT_EQ(Record(rig), before);
  // The rig collects the addresses the program asks to open, so an empty list shows that SendMail
  // did not start a mail.
  EXPECT_TRUE(rig.urls.empty());
}

TEST(EditorFilesPanel, SelectSendDeleteAndSaveAgain) {
  FilesRig rig;
  rig.Open();
  rig.editor()->Save("one");
  rig.editor()->Save("two");
  rig.OpenPanel();
  FileEntry* one = rig.Row("one");
  FileEntry* two = rig.Row("two");
  one->Select();
  EXPECT_EQ(rig.panel->fileName->GetText(), "one");
  // The colour of the row's text is what shows the selection. Selecting another row has to give
  // the previous one its default colour back, which is checked next.
  EXPECT_EQ(one->fileName->color, one->selectColor);
  two->Select();
  EXPECT_EQ(one->fileName->color, one->defaultColor);
  EXPECT_EQ(rig.panel->current.Get(), two);
  rig.panel->SendMail();
  EXPECT_EQ(rig.urls.size(), 1u);
  EXPECT_TRUE(rig.panel->IsShown());
  EXPECT_EQ(rig.panel->current.Get(), two) << "Send keeps the selection";
  // Delete asks first.
  rig.panel->Delete();
  Alert* confirm = rig.panel->confirm.Get();
  ASSERT_TRUE(confirm->IsShown());
  EXPECT_EQ(confirm->content->GetText(), "Delete two?");
  // The file is still on disk while the question is shown; it goes when Confirm is called.
  EXPECT_TRUE(eng::Files::FileExists(rig.editor()->GetPath("two.json")));
  confirm->Confirm();
  rig.Frame();
  EXPECT_FALSE(eng::Files::FileExists(rig.editor()->GetPath("two.json")));
  EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"one"}));
  EXPECT_EQ(rig.panel->current.Get(), nullptr);
  EXPECT_EQ(rig.panel->fileName->GetText(), "two") << "the name stays";
  // Since the name is still in the field after the delete, saving straight away brings the file
  // back under it.
  rig.panel->Save();
  rig.panel->Open();
  rig.Frame(2);
  EXPECT_EQ(rig.Rows(), (std::vector<std::string>{"one", "two"}));
}

TEST(EditorFilesPanel, UnsafeNamesAreRefusedAndNothingIsWritten) {
  FilesRig rig;
  rig.Open();
  rig.OpenPanel();
  // The list covers separators of both kinds, the two special folder names, a path leading upwards
  // and a name with a leading dot.
  const char* names[] = {"../x", "a/b", "..", ".", "a\\b", ".hidden"};
  for (const char* name : names) {
    rig.panel->ShowStatus("");
    rig.panel->fileName->SetText(name);
    rig.panel->Save();
    EXPECT_TRUE(rig.panel->IsShown()) << name;
    EXPECT_NE(rig.Status().find("Cannot save"), std::string::npos) << name;
  }
  // Control characters, NUL among them, cannot come through the field; the
  // editor refuses them all the same.
  for (const std::string& name : {std::string("a\0b", 3), std::string("a\nb"), std::string("a\x7f")})
    EXPECT_FALSE(rig.editor()->Save(name));
  EXPECT_TRUE(rig.editor()->GetFiles().empty());
  // The folder listing above would miss a file written elsewhere, and "../x" points out of that
  // folder, so the rig's own directory is looked at as well.
  std::vector<std::string> outside = eng::Files::ListFiles(rig.Dir());
  EXPECT_TRUE(outside.empty());
  // Dots, spaces and other UTF-8 stay allowed.
  rig.panel->fileName->SetText("my level \xC3\xA9.v2");
  rig.panel->Save();
  // The ending is added to the whole name. The ".v2" is part of the name here and is not taken for
  // an extension.
  EXPECT_TRUE(eng::Files::FileExists(rig.editor()->GetPath("my level \xC3\xA9.v2.json")));
}

TEST(EditorFilesPanel, LoadAndPlayTheSelection) {
  FilesRig rig;
  rig.Open();
  std::string mine = Record(rig);
  eng::Files::WriteAllText(rig.editor()->GetPath("flat.json"), LevelBuilder().Flat().Text() + "\n");
  rig.OpenPanel();
  rig.Row("flat")->Select();
  rig.panel->Load();
  rig.Frame();
  EXPECT_FALSE(rig.panel->IsShown());
  auto expected = LevelData::Create(LevelBuilder().Flat().Text());
  expected->background = "Background/Level1/lv1";  // an empty background keeps the picture
  EXPECT_EQ(Record(rig), expected->ToJsonString());
  // Loading a file counts as a step in the history, so one undo brings back the level that was
  // being edited.
  ASSERT_TRUE(rig.editor()->Undo());
  rig.Frame();
  EXPECT_EQ(Record(rig), mine);
  rig.panel->Open();
  rig.Frame(2);
  rig.Row("flat")->Select();
  rig.panel->Play();
  rig.Frame(2);
  EXPECT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
  // Play starts the selected file, but tempData holds the editor's own level. That is what the
  // editor has to return to, so the file must not take its place.
  EXPECT_EQ(LevelEditor::tempData, mine);
}

// A file that is no level (torn, binary, another program's) is refused in
// the status line with the panel left open and the editor as it was.
TEST(EditorFilesPanel, LoadingAFileThatIsNoLevelSaysSoAndChangesNothing) {
  // The first text contains a NUL, so its length of 10 is given; otherwise the string would end
  // after 8 bytes. The second breaks off in the middle of the JSON, and the third is well-formed
  // JSON with a text where a number belongs.
  for (const std::string& text : {std::string("\x89PNG\r\n\x1a\n\0\xff", 10), std::string("{\"objects\":[{\"path\":"),
                                  std::string("{\"objects\":[{\"path\":\"Traps/Spike\",\"pos\":{\"x\":\"a\"}}]}")}) {
    SCOPED_TRACE(text);
    // A new rig for each text keeps the folder, the status line and the editor free of what the
    // previous case left.
    FilesRig rig;
    rig.Open();
    std::string mine = Record(rig);
    eng::Files::WriteAllText(rig.editor()->GetPath("junk.json"), text);
    rig.OpenPanel();
    rig.Row("junk")->Select();
    rig.panel->Load();
    rig.Frame();
    EXPECT_TRUE(rig.panel->IsShown());
    EXPECT_NE(rig.Status().find("Cannot load"), std::string::npos) << rig.Status();
    EXPECT_EQ(Record(rig), mine);
  }
}

TEST(EditorFilesPanel, CopyThenImportGivesTheSameLevel) {
  FilesRig rig;
  std::string clip;
  // The clipboard is replaced by a local string that both functions capture by reference. They
  // must be taken out again before the test returns, or later clipboard use would reach a string
  // that no longer exists.
  eng::Clipboard::SetProvider([&] { return clip; }, [&](const std::string& t) { clip = t; });
  rig.Open();
  eng::Vector3 s = rig.Pos(rig.Find("Traps/Spike"));
  // Moving the spike first makes the level differ from the starting one, so the comparison at the
  // end cannot succeed merely because the editor shows its default level.
  rig.Drag(rig.Screen(s), rig.Screen({s.x + 2, s.y - 1, 0}));
  std::string saved = Record(rig);
  rig.editor()->Save("shared");
  rig.OpenPanel();
  rig.Row("shared")->Select();
  rig.panel->Copy();
  // Copy hands over the text of the file, including the line break that saving puts after the
  // JSON.
  EXPECT_EQ(clip, saved + "\n");
  rig.panel->Close();
  rig.editor()->Clear();
  rig.Frame();
  auto* import = DialogNamed<ImportDialog>(rig, editor_ui::kImportDialog);
  import->Open();
  rig.Frame();
  import->Paste();
  import->Import();
  rig.Frame();
  EXPECT_FALSE(import->IsShown());
  EXPECT_EQ(Record(rig), saved);
  eng::Clipboard::SetProvider(nullptr, nullptr);
}

TEST(EditorImport, EmptyAndBrokenTexts) {
  EditorRig rig;
  rig.Open();
  auto* import = DialogNamed<ImportDialog>(rig, editor_ui::kImportDialog);
  std::string before = Record(rig);
  import->Open();
  rig.Frame();
  import->input->SetText("");
  import->Import();
  rig.Frame();
  EXPECT_FALSE(import->IsShown()) << "the empty text changes nothing and closes";
  EXPECT_EQ(Record(rig), before);
  // A missing template in the middle leaves the editor unchanged.
  LevelData bad = *LevelData::Create(LevelBuilder().Flat().Text());
  // Index 5 counts from 0, while the report counts entries from 1 for the reader, hence "entry 6"
  // below.
  bad.objects[5].path = "Traps/Laser";
  import->Open();
  rig.Frame();
  import->input->SetText(bad.ToJsonString());
  import->Import();
  rig.Frame();
  // The dialog stays open after a refusal so that the text can be corrected. The next part relies
  // on this and sets a new text without opening it again.
  EXPECT_TRUE(import->IsShown());
  EXPECT_EQ(Record(rig), before);
  EXPECT_NE(import->report->GetText().find("entry 6: \"Traps/Laser\": no such object"), std::string::npos);
  // A level without a door imports, with a warning.
  LevelData doorless = *LevelData::Create(LevelBuilder().Flat().Text());
  // Index 14 is the door's place in the order in which Flat() lists its objects. If that order
  // changes this index has to follow, and the door count below would show it.
  doorless.objects.erase(doorless.objects.begin() + 14);
  import->input->SetText(doorless.ToJsonString());
  import->Import();
  rig.Frame();
  EXPECT_FALSE(import->IsShown());
  EXPECT_EQ(rig.Count("Objects/Door"), 0);
  Toast* toast = import->toast.Get();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->gameObject()->ActiveSelf());
  EXPECT_NE(toast->message->GetText().find("cannot be played"), std::string::npos);
}

}  // namespace
