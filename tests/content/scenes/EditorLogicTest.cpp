/*
 * Drives the level editor through a test rig and checks its files, test play, mail link, unlock
 * field, grid, target handles, undo history and tool panel. Each test opens its own EditorRig,
 * acts on the editor or panel by direct calls or simulated taps and drags, runs frames so the
 * change takes effect, and then reads the result. Whole-editor comparisons go through the JSON
 * text of the record, so two states count as equal when they would save the same.
 * LevelEditor::tempData, LevelEditor::History(), LevelManager::data and the preferences are
 * reached without an editor instance, so tests set or measure them before relying on them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "engine/platform/Prefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"
#include "engine/render/SpriteRenderer.h"
#include "game/editor/GridSystem.h"
#include "game/editor/TargetController.h"
#include "game/flow/Attributes.h"
#include "game/flow/Strings.h"
#include "game/objects/Item.h"
#include "tests/content/EditorRig.h"

namespace {

// Comparing this text covers the background and all recorded objects at once. It has no trailing
// newline, whereas a saved file has one.
std::string Record(EditorRig& rig) { return rig.editor()->BuildRecord()->ToJsonString(); }

// Builds one record entry with the same scale on all three axes. Rotation is not set here, and a
// target left out is the zero vector, which puts the handle on the object itself until the
// starting push moves it.
LevelObjectData Entry(const std::string& path, eng::Vector3 pos, float scale = 1, eng::Vector3 target = {},
                      MovingMode mode = MovingMode::STRAIGHT) {
  LevelObjectData d;
  d.path = path;
  d.pos = pos;
  d.scale = {scale, scale, scale};
  d.target = target;
  d.movingMode = mode;
  return d;
}

TEST(EditorFiles, SavingNames) {
  struct Case {
    const char* typed;
    const char* file;  // null: refused
  };
  // The suffix is appended, not swapped for an existing one, so "a.b" becomes "a.b.json". An empty
  // name falls back to "level.json", and both names containing a slash are refused.
  const Case cases[] = {{"", "level.json"}, {"a.b", "a.b.json"}, {"mine", "mine.json"}, {"../out", nullptr},
                        {"a/b", nullptr}};
  EditorRig rig;
  rig.Open();
  // Taken once before the loop, because saving must not change the content: the three accepted
  // files all hold this same text.
  const std::string text = Record(rig) + "\n";
  for (const Case& c : cases) {
    bool saved = rig.editor()->Save(c.typed);
    EXPECT_EQ(saved, c.file != nullptr) << c.typed;
    if (!c.file) continue;
    std::string content;
    ASSERT_TRUE(eng::Files::ReadAllText(rig.editor()->GetPath(c.file), content));
    EXPECT_EQ(content, text) << c.typed;
  }
  // Joined to the Data folder, "../out" would land one level up, directly in the rig's directory,
  // so that is where a leaked file would show.
  EXPECT_FALSE(eng::Files::FileExists(rig.Dir() + "/out.json"));
  // Five names less two refused leaves three files, all in the one folder since the rig is shared
  // by the cases.
  EXPECT_EQ(rig.editor()->GetFiles().size(), 3u);
  EXPECT_EQ(rig.editor()->GetPath(), rig.Dir() + "/Data");
}

TEST(EditorFiles, SavingTwiceKeepsTheSecondAndLeavesTempDataAlone) {
  EditorRig rig;
  rig.Open();
  // A marker text: saving to a file must not go through the slot that test play uses to keep the
  // editor's content.
  LevelEditor::tempData = "untouched";
  rig.editor()->Save("x");
  // Clearing between the saves makes the two records differ; with equal content the test could not
  // tell an overwrite from a second save that was ignored.
  rig.editor()->Clear();
  rig.Frame();
  rig.editor()->Save("x");
  std::string content;
  ASSERT_TRUE(eng::Files::ReadAllText(rig.editor()->GetPath("x.json"), content));
  EXPECT_EQ(content, Record(rig) + "\n");
  EXPECT_EQ(LevelEditor::tempData, "untouched");
  // Both saves used one name, so removing that single file must leave the list empty.
  LevelEditor::Remove(rig.editor()->GetPath("x.json"));
  EXPECT_TRUE(rig.editor()->GetFiles().empty());
}

TEST(EditorFiles, LoadingAnEmptyFileChangesNothingAndASavedFileLoads) {
  EditorRig rig;
  rig.Open();
  std::string before = Record(rig);
  eng::Files::WriteAllText(rig.editor()->GetPath("empty.json"), "");
  // An empty file gives the same false as the missing one below, and neither may clear the editor
  // first.
  EXPECT_FALSE(LevelEditor::LoadLevel(rig.editor()->GetPath("empty.json")));
  rig.Frame();
  EXPECT_EQ(Record(rig), before);
  EXPECT_FALSE(LevelEditor::LoadLevel(rig.editor()->GetPath("missing.json")));
  rig.editor()->Save("saved");
  // The editor is emptied before loading, as otherwise the final comparison would pass even if the
  // load did nothing.
  rig.editor()->Clear();
  rig.Frame();
  EXPECT_TRUE(LevelEditor::LoadLevel(rig.editor()->GetPath("saved.json")));
  rig.Frame();
  EXPECT_EQ(Record(rig), before);
}

TEST(EditorFiles, ARecordWithoutADoorLeavesNoDoorAndAnEmptyBackgroundKeepsThePicture) {
  EditorRig rig;
  rig.Open();
  auto data = std::make_shared<LevelData>();
  data->background = "";
  // The opened editor already has one door and one treasure. Loading must replace them with this
  // single saw, not add to them or put back a default door.
  data->objects.push_back(Entry("Traps/Saw", {1, 1, 0}));
  EXPECT_TRUE(LevelEditor::LoadLevel(data));
  rig.Frame();
  EXPECT_EQ(rig.Count("Objects/Door"), 0);
  EXPECT_EQ(rig.Count("Objects/Treasure"), 0);
  EXPECT_EQ(rig.editor()->Objects().size(), 1u);
  EXPECT_EQ(rig.editor()->backgroundPath, "Background/Level1/lv1");
  EXPECT_TRUE(rig.editor()->background->GetSprite().IsSet());
}

// A record with entries that name no level object is not built at all: the
// editor keeps its unsaved work and the caller learns which entries failed.
TEST(EditorFiles, ARecordWithUnknownObjectsLeavesTheEditorAsItWas) {
  EditorRig rig;
  rig.Open();
  std::string before = rig.editor()->BuildRecord()->ToJsonString();
  auto data = std::make_shared<LevelData>();
  data->background = "Background/Level2/lv1";
  // Entries one and three are valid, so building objects as they are read would leave a saw behind
  // before the second entry fails. All entries have to be checked before anything is changed, the
  // background included.
  data->objects = {Entry("Traps/Saw", {0, 0, 0}), Entry("Nope/Nothing", {1, 0, 0}), Entry("Traps/Spike", {2, 0, 0}),
                   Entry("Editor/Target", {3, 0, 0})};
  std::vector<std::string> problems;
  EXPECT_FALSE(LevelEditor::LoadLevel(data, &problems));
  rig.Frame();
  EXPECT_EQ(rig.editor()->BuildRecord()->ToJsonString(), before);
  ASSERT_EQ(problems.size(), 2u);
  // Entries are numbered from one, so index 1 is reported as "entry 2" and index 3 as "entry 4".
  // The two messages separate a path that finds nothing from an object that exists but does not
  // belong in a level.
  EXPECT_EQ(problems[0], "entry 2: \"Nope/Nothing\": no such object");
  EXPECT_EQ(problems[1], "entry 4: \"Editor/Target\": not a level object");
  // The same check guards a file.
  eng::Files::WriteAllText(rig.editor()->GetPath("bad.json"), data->ToJsonString() + "\n");
  EXPECT_FALSE(LevelEditor::LoadLevel(rig.editor()->GetPath("bad.json")));
  rig.Frame();
  EXPECT_EQ(rig.editor()->BuildRecord()->ToJsonString(), before);
}

TEST(EditorTestPlay, PlayingAFileKeepsTheEditorsContentInTempData) {
  EditorRig rig;
  rig.Open();
  std::string mine = Record(rig);
  std::string file = LevelBuilder().Flat().Text();
  eng::Files::WriteAllText(rig.editor()->GetPath("other.json"), file + "\n");
  // Play must store the editor's record before the scene changes, since tempData is what the
  // editor is rebuilt from on the way back.
  LevelEditor::Play(rig.editor()->GetPath("other.json"));
  EXPECT_EQ(LevelEditor::tempData, mine);
  rig.Frame(2);
  ASSERT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
  // LevelManager::data carries the chosen level into the play scene, while tempData still holds
  // the editor's own one. Mixing them up would bring back the played file in place of the unsaved
  // work.
  EXPECT_EQ(LevelManager::data->ToJsonString(), file);
  EXPECT_TRUE(LevelEditor::IsPlayTest());
  GameManager::instance->BackToLevelEditor();
  rig.Frame(2);
  EXPECT_EQ(Record(rig), mine);
  // An empty file still switches; an unreadable one does not.
  eng::Files::WriteAllText(rig.editor()->GetPath("empty.json"), "");
  LevelEditor::Play(rig.editor()->GetPath("missing.json"));
  rig.Frame(2);
  EXPECT_TRUE(Scenes::IsScene(Scenes::LEVEL_EDITOR));
  LevelEditor::Play(rig.editor()->GetPath("empty.json"));
  rig.Frame(2);
  EXPECT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
  // The earlier play left a level in this pointer. An empty file must reset it to null, or the
  // play scene would start with the previous level.
  EXPECT_FALSE(LevelManager::data);
}

TEST(EditorMail, TheLinkCarriesTheEscapedFile) {
  EditorRig rig;
  rig.Open();
  rig.editor()->submissionAddress = "test@example.org";
  eng::Files::WriteAllText(rig.editor()->GetPath("m.json"), "{\"a\": 1+2}\n");
  LevelEditor::SendMail(rig.editor()->GetPath("m.json"));
  ASSERT_EQ(rig.urls.size(), 1u);
  // The body is percent-escaped with lowercase hex: the space becomes %20, the plus %2b and the
  // final newline %0a. An unescaped plus could be read as a space by the mail program.
  EXPECT_EQ(rig.urls[0], "mailto:test@example.org?subject=Quillfen&body=%7b%22a%22%3a%201%2b2%7d%0a");
  LevelEditor::SendMail(rig.editor()->GetPath("missing.json"));
  // A file that cannot be read opens no link, so the count stays at one.
  EXPECT_EQ(rig.urls.size(), 1u);
}

TEST(EditorUnlock, NumbersFromTheField) {
  struct Case {
    const char* text;
    int stored;  // under "canPlayLevel" afterwards
  };
  // The whole text must be one integer, though spaces around it are allowed: " 9 " gives 9 but
  // "7a" and "1.5" are refused. 99999999999 exceeds the 32-bit limit of 2147483647 and is refused
  // too. Refused text leaves the stored 12. There is no lower bound, so -3 is stored, and 7 shows
  // that the level can also go down.
  const Case cases[] = {{"7", 7},   {"20", 20},   {"", 12},       {"abc", 12}, {"7a", 12},
                        {"1.5", 12}, {" 9 ", 9}, {"99999999999", 12}, {"-3", -3}};
  for (const Case& c : cases) {
    EditorRig rig;
    rig.Open();
    // Seeded with 12 in each round, so that a refusal can be told from both the default 0 and the
    // value left by the previous case.
    eng::Prefs::SetInt(Strings::CURRENT_LEVEL, 12);
    rig.editor()->UnlockLevel(std::string(c.text));
    EXPECT_EQ(eng::Prefs::GetInt(Strings::CURRENT_LEVEL, 0), c.stored) << c.text;
  }
}

TEST(EditorUnlock, TheButtonReadsTheField) {
  EditorRig rig;
  rig.Open();
  eng::Prefs::SetInt(Strings::CURRENT_LEVEL, 12);
  auto* field = rig.runtime().ActiveScene().Find(editor_ui::kUnlockField)->GetComponent<eng::InputField>();
  field->SetText("30");
  rig.TapWidget(editor_ui::kUnlock);
  // Read through the game's own accessor, which ties the editor's button to the value the rest of
  // the game sees.
  EXPECT_EQ(Attributes::highest_level(), 30);
}

TEST(EditorClear, KeepsDoorsAndTreasuresAndTheBackground) {
  EditorRig rig;
  rig.Open();
  rig.editor()->Clear();
  rig.Frame();
  // Two objects, one door and one treasure, means everything else in the opened level was removed.
  ASSERT_EQ(rig.editor()->Objects().size(), 2u);
  EXPECT_EQ(rig.Count("Objects/Door"), 1);
  EXPECT_EQ(rig.Count("Objects/Treasure"), 1);
  EXPECT_EQ(rig.editor()->backgroundPath, "Background/Level1/lv1");
}

TEST(EditorRecord, DoorsAndTreasuresStayUnremovableThroughSaveAndLoad) {
  EditorRig rig;
  rig.Open();
  // Loading the editor's own record rebuilds its objects, so the flags checked below must be set
  // again on the new ones. The ground brick shows that the flag is not simply cleared for all.
  LevelEditor::LoadLevel(rig.editor()->BuildRecord());
  rig.Frame();
  EXPECT_FALSE(rig.Find("Objects/Door")->isRemovable);
  EXPECT_FALSE(rig.Find("Objects/Treasure")->isRemovable);
  EXPECT_TRUE(rig.Find("Bricks/Ground")->isRemovable);
}

TEST(EditorGrid, Coordinates) {
  EditorRig rig;
  rig.Open();
  GridSystem* grid = rig.runtime().Find("GridSystem")->GetComponent<GridSystem>();
  // The grid has 14 columns of 0.72, 10.08 units wide and centred on the origin.
  EXPECT_FLOAT_EQ(grid->size.x, 0.72f * 14);
  struct Case {
    eng::Vector2 point, cell;
  };
  // Half the grid's width and height: 14 * 0.72 / 2 = 5.04 and 8 * 0.72 / 2 = 2.88. A point's cell
  // is its distance from the bottom-left corner divided by 0.72, rounded down and held within 0 to
  // 13 and 0 to 7. At the right edge 10.08 / 0.72 gives 14, which is held to 13.
  const float w = 5.04f, h = 2.88f;
  const Case cases[] = {
      {{0, 0}, {6, 4}},           // the centre: 5.04 / 0.72 comes out just under 7
      {{-100, -100}, {0, 0}},     // far below and left
      {{100, 100}, {13, 7}},      // far above and right: the last cell
      {{-w, -h}, {0, 0}},         // bottom-left corner
      {{w, h}, {13, 7}},          // top-right corner
      {{0, h}, {6, 7}},           // the top edge
      {{w, 0}, {13, 4}},          // the right edge
      {{-4.68f, -2.52f}, {0, 0}}, // a cell centre
      {{4.68f, 2.52f}, {13, 7}},
  };
  for (const Case& c : cases) {
    eng::Vector2 got = grid->GetCoordinates(c.point);
    EXPECT_EQ(got, c.cell) << c.point.x << "," << c.point.y;
  }
  // Arguments are the cell, the size in cells and an offset. The result is the centre of the area,
  // half its size in from the cell's bottom-left corner: -5.04 + 0.36 = -4.68 across and -2.88 +
  // 0.36 = -2.52 up.
  eng::Vector2 one = grid->GetPosition({0, 0}, {1, 1}, {0, 0});
  EXPECT_NEAR(one.x, -4.68f, 1e-5f);
  EXPECT_NEAR(one.y, -2.52f, 1e-5f);
  // A two-by-two area grows right and up from its cell, so its centre is a full 0.72 from the
  // corner: -5.04 + 0.72 = -4.32.
  eng::Vector2 two = grid->GetPosition({0, 0}, {2, 2}, {0, 0});
  EXPECT_NEAR(two.x, -4.32f, 1e-5f);
  EXPECT_NEAR(two.y, -2.16f, 1e-5f);
  // The offset is added after the grid step: across, -4.68 + 2.16 + 0.1 = -2.42.
  eng::Vector2 moved = grid->GetPosition({3, 2}, {1, 1}, {0.1f, -0.2f});
  EXPECT_NEAR(moved.x, -4.68f + 3 * 0.72f + 0.1f, 1e-5f);
  EXPECT_NEAR(moved.y, -2.52f + 2 * 0.72f - 0.2f, 1e-5f);
}

// Gives null both for a missing controller and for an object without a handle, so one ASSERT_NE in
// the caller covers both.
TargetController* HandleOf(LevelObjectController* c) { return c ? c->target.Get() : nullptr; }

TEST(EditorTarget, StartingPush) {
  struct Case {
    eng::Vector3 target, start;
  };
  // A handle closer than 0.8 is pushed out to 0.8 along one axis while the other is kept: (0.3,
  // 0.2) becomes (0.8, 0.2), and (0, 0.5) becomes (0, 0.8). With no direction at all it goes
  // right, and (2, 0) is far enough to stay.
  const Case cases[] = {{{0, 0, 0}, {0.8f, 0, 0}}, {{0, 0.5f, 0}, {0, 0.8f, 0}}, {{0.3f, 0.2f, 0}, {0.8f, 0.2f, 0}},
                        {{2, 0, 0}, {2, 0, 0}}};
  for (const Case& c : cases) {
    EditorRig rig;
    rig.Open();
    TargetController* t = HandleOf(rig.editor()->CreateLevelObject(Entry("Traps/SpikeBall", {0, 0, 0}, 1, c.target)));
    ASSERT_NE(t, nullptr);
    rig.Frame();
    eng::Vector3 p = t->gameObject()->transform().LocalPosition();
    EXPECT_NEAR(p.x, c.start.x, 1e-5f);
    EXPECT_NEAR(p.y, c.start.y, 1e-5f);
  }
}

TEST(EditorTarget, AnObjectConvertedAtTheOriginStartsWithItsHandleToItsRight) {
  EditorRig rig;
  rig.Open();
  eng::GameObject* obj = rig.runtime().Instantiate("Traps/Patrol");
  obj->transform().SetPosition({0, 0, 0});
  // The object is instantiated directly and then handed to the editor, so there is no record entry
  // to supply a target. The handle starts on the object and gets the same push to the right.
  rig.editor()->InitLevelObject(obj->GetComponent<Item>());
  rig.Frame();
  TargetController* t = HandleOf(obj->GetComponent<LevelObjectController>());
  ASSERT_NE(t, nullptr);
  EXPECT_FALSE(t->isFlying);
  EXPECT_NEAR(t->gameObject()->transform().Position().x, 0.8f, 1e-5f);
}

TEST(EditorTarget, DragAxisAndThePushNearTheObject) {
  struct Case {
    const char* name;
    eng::Vector3 object;
    eng::Vector2 pointer, handle;
  };
  // The axis with the larger distance from the object wins, a tie going to vertical, and the other
  // coordinate snaps to the object's. Within 0.8 the handle is pushed out on the pointer's side of
  // the object, not of the origin: for an object at x 3 and a pointer at 2.5 it lands at 3 - 0.8 =
  // 2.2. In the last case the drop of 0.4 beats 0.1 sideways, giving y 1 - 0.8 = 0.2.
  const Case cases[] = {
      {"45 degrees picks vertical", {0, 0, 0}, {1.5f, 1.5f}, {0, 1.5f}},
      {"far right", {0, 0, 0}, {2.5f, 0.3f}, {2.5f, 0}},
      {"near, left of an object right of the origin", {3, 0, 0}, {2.5f, 0}, {2.2f, 0}},
      {"near, right of an object left of the origin", {-3, 0, 0}, {-2.5f, 0}, {-2.2f, 0}},
      {"near below", {0, 1, 0}, {0.1f, 0.6f}, {0, 0.2f}},
  };
  for (const Case& c : cases) {
    EditorRig rig;
    rig.Open();
    // The target starts one unit away, beyond the push distance, so the result comes from the drag
    // alone.
    TargetController* t = HandleOf(rig.editor()->CreateLevelObject(Entry("Traps/SpikeBall", c.object, 1, {1, 0, 0})));
    ASSERT_NE(t, nullptr);
    rig.Frame();
    t->DragTo(c.pointer);
    eng::Vector3 h = t->gameObject()->transform().Position();
    EXPECT_NEAR(h.x, c.handle.x, 1e-4f) << c.name;
    EXPECT_NEAR(h.y, c.handle.y, 1e-4f) << c.name;
  }
  // A patrolling hazard moves horizontally whatever the pointer does.
  EditorRig rig;
  rig.Open();
  TargetController* t = HandleOf(rig.editor()->CreateLevelObject(Entry("Traps/Patrol", {0, 0, 0}, 1, {1, 0, 0})));
  ASSERT_NE(t, nullptr);
  rig.Frame();
  // This pointer is further up than across, so a flying hazard would have picked the vertical
  // axis.
  t->DragTo({0.5f, 2});
  EXPECT_EQ(t->mode, TargetController::Mode::Horizontal);
  EXPECT_NEAR(t->gameObject()->transform().Position().y, 0, 1e-5f);
}

TEST(EditorTarget, AScaledFlyingTrapKeepsItsPathThroughSaveLoadSave) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* c =
      rig.editor()->CreateLevelObject(Entry("Traps/SpikeBall", {1, 1, 0}, 2, {0.7f, 0, 0}, MovingMode::CIRCULAR));
  ASSERT_NE(c, nullptr);
  rig.Frame();
  // The handle sits 1 local unit to the right: saved with target x 2.
  c->target->gameObject()->transform().SetLocalPosition({1, 0, 0});
  // The saved target is the handle's local position times the object's scale, 1 * 2 = 2. Setting
  // the position by hand also overrides the starting push.
  LevelObjectData first = c->GetObjectData();
  EXPECT_FLOAT_EQ(first.target.x, 2.0f);
  // Several rounds are needed because a scale applied once too often, or a small rounding error,
  // would grow with each save and load.
  for (int round = 0; round < 3; ++round) {
    auto data = rig.editor()->BuildRecord();
    LevelEditor::LoadLevel(data);
    rig.Frame();
    // Loading replaces the objects, so the controller has to be looked up again; the pointer from
    // before must not be used.
    LevelObjectController* again = rig.Find("Traps/SpikeBall");
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(again->GetObjectData(), first) << "round " << round;
    // 1 local unit right, 2 world units.
    eng::Vector3 h = again->target->gameObject()->transform().Position();
    EXPECT_NEAR(h.x - 1, 2.0f, 1e-4f);
  }
  // Odd values too come back exactly.
  LevelObjectController* odd =
      rig.editor()->CreateLevelObject(Entry("Traps/SpikeBall", {0, -1, 0}, 0.3f, {0.1f, 1.7f, 0}));
  rig.Frame();
  LevelObjectData saved = odd->GetObjectData();
  // Compared exactly: 0.1 divided by the scale 0.3 and multiplied back need not give the same
  // float, yet the record must not drift.
  EXPECT_EQ(saved.target, (eng::Vector3{0.1f, 1.7f, 0}));
}

// Every editing step undoes to the state before it and redoes to the one after.
TEST(EditorHistory, EachOperationUndoesAndRedoes) {
  struct Case {
    const char* name;
    // Must leave exactly one new history step, because the loop undoes once and expects the
    // starting record.
    std::function<void(EditorRig&)> op;
  };
  // Works as a selection because each case has a fresh rig; selecting an object that is already
  // active would deselect it.
  auto select = [](EditorRig& rig, const char* path) {
    rig.panel()->Select(rig.Find(path));
    rig.Frame();
  };
  const Case cases[] = {
      {"create",
       [](EditorRig& rig) {
         rig.editor()->CreateLevelObject(Entry("Traps/Saw", {1, 1, 0}));
         rig.Frame();
         // Creating an object by this call adds no step by itself, unlike the panel operations
         // below, so the case records it.
         rig.editor()->RecordStep();
       }},
      {"drag",
       [](EditorRig& rig) {
         eng::Vector3 s = rig.Pos(rig.Find("Traps/Spike"));
         rig.Drag(rig.Screen(s), rig.Screen({s.x - 1, s.y, 0}));
       }},
      {"scale", [&](EditorRig& rig) { select(rig, "Traps/Spike"); rig.panel()->IncreaseScale(0.5f); }},
      {"rotate", [&](EditorRig& rig) { select(rig, "Traps/Spike"); rig.panel()->Rotate(90); }},
      {"flip", [&](EditorRig& rig) { select(rig, "Traps/Spike"); rig.panel()->Flip(); }},
      {"remove", [&](EditorRig& rig) { select(rig, "Traps/Spike"); rig.panel()->Remove(); rig.Frame(); }},
      {"target drag",
       [](EditorRig& rig) {
         eng::Vector3 h = rig.Find("Traps/SpikeBall")->target->gameObject()->transform().Position();
         // The ball is at (-2, 1.5) and its handle 1.44 to the right. Dragging up by 1.5 makes the
         // vertical distance the larger one, 1.5 against 1.44, so the handle changes axis; a
         // shorter drag would stay horizontal and might change nothing.
         rig.Drag(rig.Screen(h), rig.Screen({h.x, h.y + 1.5f, 0}));
       }},
      {"moving mode", [&](EditorRig& rig) { select(rig, "Traps/SpikeBall"); rig.panel()->SwitchMovingMode(); }},
      {"background", [](EditorRig& rig) { rig.editor()->SetBackground(2, "Background/Level1/lv3"); }},
      {"clear", [](EditorRig& rig) { rig.editor()->Clear(); rig.Frame(); }},
      {"load",
       [](EditorRig& rig) {
         LevelEditor::LoadLevel(LevelData::Create(LevelBuilder().Flat().Text()));
         rig.Frame();
       }},
  };
  for (const Case& c : cases) {
    EditorRig rig;
    rig.Open();
    // A flying hazard to drag the handle of, part of the starting point.
    rig.editor()->CreateLevelObject(Entry("Traps/SpikeBall", {-2, 1.5f, 0}, 1, {1.44f, 0, 0}));
    rig.Frame();
    // Makes the level with the ball a step of its own. Without it the undo below would go back to
    // the level before the ball was added.
    rig.editor()->RecordStep();
    std::string before = Record(rig);
    c.op(rig);
    rig.Frame();
    std::string after = Record(rig);
    // An operation that changed nothing would let the undo and redo comparisons pass without
    // proving anything.
    ASSERT_NE(after, before) << c.name;
    ASSERT_TRUE(rig.editor()->Undo()) << c.name;
    rig.Frame();
    EXPECT_EQ(Record(rig), before) << c.name;
    ASSERT_TRUE(rig.editor()->Redo()) << c.name;
    rig.Frame();
    EXPECT_EQ(Record(rig), after) << c.name;
    // The buttons do the same.
    rig.TapWidget(editor_ui::kUndo);
    EXPECT_EQ(Record(rig), before) << c.name;
    rig.TapWidget(editor_ui::kRedo);
    EXPECT_EQ(Record(rig), after) << c.name;
  }
}

TEST(EditorHistory, SelectingIsNoStepAndAPressWithoutMovingIsNone) {
  EditorRig rig;
  rig.Open();
  // Measured after opening, so the step for the opened level is already counted and the test does
  // not depend on its number.
  size_t steps = LevelEditor::History().Size();
  LevelObjectController* spike = rig.Find("Traps/Spike");
  rig.input().Tap(rig.input().Frame(), rig.Screen(rig.Pos(spike)));
  rig.Frame(3);
  EXPECT_EQ(rig.panel()->activeObject.Get(), spike);
  EXPECT_EQ(LevelEditor::History().Size(), steps);
  // The opened level is the first state in the history, so with no step added there is nothing to
  // go back to.
  EXPECT_FALSE(rig.editor()->Undo());
}

}  // namespace

namespace {

TEST(EditorPanel, ScaleStepsStopAtTheBounds) {
  struct Case {
    float start, step, result;
    const char* label;
  };
  // The sum is held between 0.1 and 2.0: 1.9 + 0.2 = 2.1 stops at 2.0, and 0.15 - 0.2 would be
  // negative but stops at 0.1. The last two cases start on a bound and stay there. The label shows
  // one decimal.
  const Case cases[] = {{1.9f, 0.2f, 2.0f, "2.0x"}, {0.15f, -0.2f, 0.1f, "0.1x"}, {1.0f, 0.1f, 1.1f, "1.1x"},
                        {2.0f, 0.1f, 2.0f, "2.0x"}, {0.1f, -0.1f, 0.1f, "0.1x"}};
  for (const Case& c : cases) {
    EditorRig rig;
    rig.Open();
    LevelObjectController* spike = rig.Find("Traps/Spike");
    eng::Transform& t = spike->gameObject()->transform();
    // A non-uniform scale from a record becomes uniform, from its x.
    t.SetLocalScale({c.start, 0.7f, 1.3f});
    rig.panel()->Select(spike);
    rig.panel()->IncreaseScale(c.step);
    rig.Frame();
    EXPECT_FLOAT_EQ(t.LocalScale().x, c.result) << c.start << " " << c.step;
    // Exact equality holds because one value is used for all axes; adding the step to each axis
    // would keep 0.7 and 1.3 apart.
    EXPECT_EQ(t.LocalScale().y, t.LocalScale().x);
    EXPECT_EQ(t.LocalScale().z, t.LocalScale().x);
    EXPECT_EQ(rig.panel()->scale->GetText(), c.label);
  }
}

TEST(EditorPanel, FlipTwiceRestoresAndRotationTurnsInThePlane) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* spike = rig.Find("Traps/Spike");
  rig.panel()->Select(spike);
  LevelObjectData before = spike->GetObjectData();
  rig.panel()->Flip();
  LevelObjectData flipped = spike->GetObjectData();
  // Flipping is a half turn about the vertical axis, not a negative scale, so the saved scale
  // stays as it was.
  EXPECT_NEAR(flipped.rot.y, 180, 1e-3f);
  EXPECT_EQ(flipped.scale, before.scale);
  rig.panel()->Flip();
  EXPECT_NEAR(spike->GetObjectData().rot.y, before.rot.y, 1e-3f);
  rig.panel()->Rotate(-90);
  // Angles are reported from 0 up to 360, so a turn of -90 reads as 270. The flip was undone
  // first, so the object is facing forward here.
  EXPECT_NEAR(spike->GetObjectData().rot.z, 270, 1e-3f);
  EXPECT_NEAR(spike->GetObjectData().rot.x, 0, 1e-3f);
}

TEST(EditorPanel, TheMovingModeSwitchIsOnlyForFlyingHazards) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* ball =
      rig.editor()->CreateLevelObject(Entry("Traps/SpikeBall", {1, 1, 0}, 1, {1, 0, 0}, MovingMode::CIRCULAR));
  LevelObjectController* patrol = rig.editor()->CreateLevelObject(Entry("Traps/Patrol", {-1, 1, 0}, 1, {1, 0, 0}));
  rig.Frame();
  eng::GameObject* modeButton = rig.panel()->movingMode->gameObject();
  rig.panel()->Select(patrol);
  // Patrols move horizontally only, so they have no mode to switch and the button is hidden.
  EXPECT_FALSE(modeButton->ActiveSelf());
  rig.panel()->Select(ball);
  EXPECT_TRUE(modeButton->ActiveSelf());
  EXPECT_EQ(rig.panel()->movingButtonState->sprite, "editor/mode_circle");
  rig.TapWidget(editor_ui::kMovingMode);
  // One tap must change three things together: the handle's mode, the button's picture and the
  // mode that gets saved.
  EXPECT_EQ(ball->target->movingMode, MovingMode::STRAIGHT);
  EXPECT_EQ(rig.panel()->movingButtonState->sprite, "editor/mode_straight");
  EXPECT_EQ(ball->GetObjectData().movingMode, MovingMode::STRAIGHT);
  // Shaping with nothing selected does nothing.
  rig.panel()->Select(ball);
  // The ball was already active, so selecting it a second time cleared the selection, which is the
  // state the calls below need.
  EXPECT_EQ(rig.panel()->activeObject.Get(), nullptr);
  std::string before = rig.editor()->BuildRecord()->ToJsonString();
  rig.panel()->IncreaseScale(0.5f);
  rig.panel()->Rotate(90);
  rig.panel()->Flip();
  rig.panel()->Remove();
  rig.panel()->SwitchMovingMode();
  rig.Frame();
  EXPECT_EQ(rig.editor()->BuildRecord()->ToJsonString(), before);
}

}  // namespace
