/*
 * Tests the editor scene as a user meets it: its starting level, tool bar, dragging, selection,
 * object panel, test play and the way back. Each test opens the scene through a rig, acts by
 * simulated taps and drags or by direct calls, lets frames pass so the input takes effect, and
 * reads the result from the live objects. Positions given in world units are turned into pixels by
 * the rig, so the same steps work on different screen shapes. Leaving the scene replaces its
 * objects, and the level and history have to survive that in LevelEditor's static members.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>

#include "content/scenes/GamePlayHud.h"
#include "content/scenes/PlayTestControls.h"
#include "engine/anim/Animator.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Text.h"
#include "game/editor/GridObject.h"
#include "game/editor/TargetController.h"
#include "game/flow/Attributes.h"
#include "game/objects/Item.h"
#include "game/ui/Alert.h"
#include "game/ui/HUDController.h"
#include "game/ui/LCDialog.h"
#include "tests/content/EditorRig.h"
#include "tests/content/StartHintClearance.h"

namespace {

// Used to compare whole levels: a text taken before leaving the editor or acting in it is matched
// against one taken afterwards.
std::string Record(EditorRig& rig) { return rig.editor()->BuildRecord()->ToJsonString(); }

TEST(EditorScene, StartsAsASmallPlayableLevelOfEditableObjects) {
  EditorRig rig;
  rig.Open();
  ASSERT_NE(rig.editor(), nullptr);
  EXPECT_EQ(rig.Count("Objects/Door"), 1);
  EXPECT_EQ(rig.Count("Objects/Treasure"), 1);
  EXPECT_EQ(rig.Count("Bricks/Ground"), 14);
  EXPECT_EQ(rig.Count("Traps/Spike"), 1);
  EXPECT_TRUE(rig.runtime().ActiveScene().FindObjectsOfType<Item>(true).empty()) << "items are taken over";
  // Door and treasure are marked as not removable because a level needs both to be played; the
  // spike stands for objects that may go.
  EXPECT_FALSE(rig.Find("Objects/Door")->isRemovable);
  EXPECT_FALSE(rig.Find("Objects/Treasure")->isRemovable);
  EXPECT_TRUE(rig.Find("Traps/Spike")->isRemovable);
  // Having a GridObject is what makes an object snap to cells. Bricks carry one and the spike does
  // not, which is the difference the two drag tests below depend on.
  EXPECT_NE(rig.Find("Bricks/Ground")->gameObject()->GetComponent<GridObject>(), nullptr);
  EXPECT_EQ(rig.Find("Traps/Spike")->gameObject()->GetComponent<GridObject>(), nullptr);
  eng::Animator* doorAnim = rig.Find("Objects/Door")->gameObject()->GetComponent<eng::Animator>();
  ASSERT_NE(doorAnim, nullptr);
  // The animator stays on the door but is switched off, so the door holds still while it is being
  // edited.
  EXPECT_FALSE(doorAnim->Enabled());
  EXPECT_EQ(rig.editor()->backgroundPath, "Background/Level1/lv1");
}

// Objects are large enough to press with a finger: a cell of the level is
// at least 80 pixels on a 2400 x 1080 phone.
TEST(EditorScene, CellsAreFingerSizedOnAPhone) {
  EditorRig rig;
  // The size is set before the scene opens, so that camera and layout are built for it from the
  // start.
  eng::Screen::Set(2400, 1080);
  rig.Open();
  // A cell is 0.72 world units wide. The difference between two projected points gives its width
  // in pixels, whatever the camera's position. At 80 pixels, 2400 pixels of width show at most 30
  // cells.
  float cell = rig.Screen({0.72f, 0, 0}).x - rig.Screen({0, 0, 0}).x;
  EXPECT_GE(cell, 80.0f);
}

// The tool bar on every screen shape: each of its buttons on the screen,
// none covering another (on 4:3 the level field used to hide the files
// button), and still a thumb's size.
TEST(EditorScene, TopBarButtonsKeepClearOfEachOtherOnEveryScreenShape) {
  struct Shape {
    int w, h;
  };
  for (const Shape s : {Shape{1024, 768}, Shape{1280, 1024}, Shape{1280, 720}, Shape{2400, 1080}, Shape{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    EditorRig rig;
    eng::Screen::Set(s.w, s.h);
    rig.Open();
    rig.Frame(2);
    eng::GameObject* bar = rig.runtime().ActiveScene().Find("TopBar");
    ASSERT_NE(bar, nullptr);
    std::vector<std::pair<std::string, eng::Rect>> rects;
    for (eng::Transform* child : bar->transform().Children()) {
      // Hidden children take no room and cannot be pressed, so they are left out of the
      // comparison.
      if (!child->gameObject()->ActiveInHierarchy()) continue;
      eng::Rect r = eng::RectTransform::Of(child->gameObject())->ScreenRect();
      EXPECT_GE(r.x, 0.0f) << child->gameObject()->name;
      EXPECT_LE(r.x + r.width, static_cast<float>(s.w)) << child->gameObject()->name;
      // The limit follows the screen height: about 39.6 pixels on a screen 720 high and 59.4 on
      // one 1080 high.
      EXPECT_GE(r.height, 0.055f * static_cast<float>(s.h)) << child->gameObject()->name << " is thumb-sized";
      rects.emplace_back(child->gameObject()->name, r);
    }
    // The minimum count guards the comparison below, which would pass without checking anything if
    // the bar were empty.
    ASSERT_GE(rects.size(), 8u) << "undo, redo, tools, files, level, unlock, check, test";
    for (size_t i = 0; i < rects.size(); ++i)
      for (size_t j = i + 1; j < rects.size(); ++j) {
        const eng::Rect& a = rects[i].second;
        const eng::Rect& b = rects[j].second;
        // The buttons form one row, so comparing them horizontally is enough. Edges that just
        // touch count as apart: a button from 0 to 50 and one starting at 50 pass.
        const bool apart = a.x + a.width <= b.x || b.x + b.width <= a.x;
        EXPECT_TRUE(apart) << rects[i].first << " and " << rects[j].first << " overlap";
      }
  }
}

struct DragCase {
  // Becomes the ending of the generated test name, where the framework accepts only letters,
  // digits and underscores.
  const char* name;
  bool mouse;
};

class EditorDrag : public ::testing::TestWithParam<DragCase> {};

TEST_P(EditorDrag, DragKeepsTheGrabPointAndDepthAndIsOneStep) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* spike = rig.Find("Traps/Spike");
  eng::Vector3 start = rig.Pos(spike);
  // The history is measured against this size, since what matters is that the whole drag adds one
  // step, not one for each frame of movement.
  size_t steps = LevelEditor::History().Size();
  // Grab a little off the centre and drag across the block below it.
  eng::Vector2 from = rig.Screen({start.x + 0.1f, start.y - 0.05f, 0});
  eng::Vector2 to = rig.Screen({start.x - 2.0f, start.y - 3.2f, 0});
  rig.Drag(from, to, GetParam().mouse);
  eng::Vector3 end = rig.Pos(spike);
  // The press was 0.1 right of and 0.05 below the centre. If that offset is kept, the centre ends
  // 0.1 left of and 0.05 above the point of release. The tolerance of 0.02 allows for the way
  // through whole frames and pixels.
  eng::Vector3 grab = rig.World(to);
  EXPECT_NEAR(end.x, grab.x - 0.1f, 0.02f);
  EXPECT_NEAR(end.y, grab.y + 0.05f, 0.02f);
  // Compared exactly, because the screen point has no depth of its own: the object has to keep its
  // z or it would change its place in front of or behind others.
  EXPECT_EQ(end.z, start.z);
  EXPECT_EQ(rig.panel()->activeObject.Get(), spike) << "the press selected it, nothing else";
  EXPECT_EQ(LevelEditor::History().Size(), steps + 1);
  // The block it passed over stayed put.
  EXPECT_NEAR(rig.Pos(rig.Find("Bricks/Block")).y, 2.52f - 0.72f * 3, 1e-4f);
}

// Runs the same drag once by touch and once by mouse, since both have to reach the object through
// the same pointer events.
INSTANTIATE_TEST_SUITE_P(Pointers, EditorDrag, ::testing::Values(DragCase{"finger", false}, DragCase{"mouse", true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(EditorScene, BricksFollowTheGridCellByCell) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* block = rig.Find("Bricks/Block");
  eng::Vector3 start = rig.Pos(block);
  // Grabbed near its corner and dropped off any cell centre.
  rig.Drag(rig.Screen({start.x + 0.3f, start.y + 0.3f, 0}), rig.Screen({start.x + 1.6f, start.y - 0.55f, 0}));
  // The release point is 1.6 right and 0.55 down. Divided by 0.72 that is 2.2 and 0.76 cells,
  // which lands in the cell two to the right and one down.
  eng::Vector3 end = rig.Pos(block);
  // The cell under the finger, centred, with no grab offset.
  EXPECT_NEAR(end.x, start.x + 2 * 0.72f, 1e-4f);
  EXPECT_NEAR(end.y, start.y - 0.72f, 1e-4f);
}

TEST(EditorScene, PressingTheSelectedObjectDeselectsItAndAnotherMovesTheSelection) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* spike = rig.Find("Traps/Spike");
  LevelObjectController* door = rig.Find("Objects/Door");
  // Presses at the object's current position. The frames afterwards let press and release both be
  // handled before the selection is read.
  auto tap = [&](LevelObjectController* c) {
    rig.input().Tap(rig.input().Frame(), rig.Screen(rig.Pos(c)));
    rig.Frame(3);
  };
  tap(spike);
  EXPECT_EQ(rig.panel()->activeObject.Get(), spike);
  EXPECT_TRUE(rig.panel()->IsShown());
  auto* r = spike->gameObject()->GetComponentInChildren<eng::SpriteRenderer>();
  // The selected object is tinted cyan, and its colour goes back to white when the selection moves
  // on. The same renderer is read both times.
  EXPECT_EQ(r->Color(), (eng::Color{0, 1, 1, 1}));
  tap(door);
  EXPECT_EQ(rig.panel()->activeObject.Get(), door);
  EXPECT_EQ(r->Color(), (eng::Color{1, 1, 1, 1}));
  tap(door);
  EXPECT_EQ(rig.panel()->activeObject.Get(), nullptr);
  EXPECT_FALSE(rig.panel()->IsShown());
}

TEST(EditorScene, ThePanelDoesNotCoverTheSelectedObject) {
  for (const char* path : {"Traps/Spike", "Objects/Door", "Bricks/Ground", "Objects/Treasure"}) {
    EditorRig rig;
    rig.Open();
    LevelObjectController* c = rig.Find(path);
    rig.panel()->Select(c);
    rig.Frame();
    eng::Rect panel = eng::RectTransform::Of(rig.panel()->gameObject())->ScreenRect();
    eng::Vector2 centre = rig.Screen(rig.Pos(c));
    // Half a cell in pixels, taken as the object's extent around its centre: 0.36 is half of 0.72.
    float half = (rig.Screen({0.36f, 0, 0}).x - rig.Screen({0, 0, 0}).x);
    // Two rectangles overlap when they do so on both axes, so a panel beside, above or below the
    // object makes one of the four conditions false.
    bool overlaps = centre.x + half > panel.x && centre.x - half < panel.x + panel.width &&
                    centre.y + half > panel.y && centre.y - half < panel.y + panel.height;
    EXPECT_FALSE(overlaps) << path;
    EXPECT_GE(panel.x, 0);
    // The screen size is not set in this test, so these limits rely on the rig starting at 1280 by
    // 720.
    EXPECT_LE(panel.x + panel.width, 1280);
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.y + panel.height, 720);
  }
}

TEST(EditorScene, PanelButtonsShapeTheSelectedObject) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* spike = rig.Find("Traps/Spike");
  rig.panel()->Select(spike);
  rig.Frame();
  // This reference belongs to the spike and must not be used once the remove button below has been
  // pressed.
  eng::Transform& t = spike->gameObject()->transform();
  for (int i = 0; i < 15; ++i) rig.TapWidget(editor_ui::kScaleUp);
  EXPECT_FLOAT_EQ(t.LocalScale().x, 2.0f);
  eng::Text* label = rig.panel()->scale.Get();
  EXPECT_EQ(label->GetText(), "2.0x");
  rig.TapWidget(editor_ui::kRotateLeft);
  EXPECT_NEAR(t.EulerAngles().z, 90.0f, 1e-3f);
  rig.TapWidget(editor_ui::kFlip);
  EXPECT_NEAR(t.EulerAngles().y, 180.0f, 1e-3f);
  rig.TapWidget(editor_ui::kRemove);
  // One more frame lets the removal finish before the object is searched for.
  rig.Frame();
  EXPECT_EQ(rig.Find("Traps/Spike"), nullptr);
  EXPECT_FALSE(rig.panel()->IsShown());
  // A door stays.
  rig.panel()->Select(rig.Find("Objects/Door"));
  rig.Frame();
  rig.TapWidget(editor_ui::kRemove);
  // The button is pressed for the door too, but the door is not removable. It stays, and so does
  // its selection, which keeps the panel open.
  EXPECT_EQ(rig.Count("Objects/Door"), 1);
  EXPECT_TRUE(rig.panel()->IsShown());
}

// The starting level's test play: "Tap to start" keeps off its door,
// treasure, floor and the spike on its block on every screen shape.
TEST(EditorScene, TestPlayOfTheStartingLevelShowsTheStartHintOffItsObjects) {
  for (auto [w, h] : {std::pair{1024, 768}, std::pair{1280, 720}, std::pair{2400, 1080}, std::pair{2520, 1080}}) {
    SCOPED_TRACE(std::to_string(w) + "x" + std::to_string(h));
    EditorRig rig;
    eng::Screen::Set(w, h);
    rig.Open();
    rig.TapWidget(editor_ui::kTest);
    ASSERT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
    rig.Frame(3);
    eng::GameObject* hint = rig.runtime().ActiveScene().Find(hud::kStartHint);
    ASSERT_NE(hint, nullptr);
    // Checked before the overlap, since a hint that is not shown would cover nothing and the next
    // line would pass without meaning anything.
    EXPECT_TRUE(hint->ActiveInHierarchy());
    EXPECT_EQ(ObjectsUnderStartHint(rig.runtime().ActiveScene()), std::vector<std::string>{});
  }
}

TEST(EditorScene, TestPlayAndBackShowsExactlyWhatWasLeftAndKeepsTheHistory) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* spike = rig.Find("Traps/Spike");
  eng::Vector3 s = rig.Pos(spike);
  // The drag gives the level a change and the history a step, so that a return to the default
  // level or an emptied history would be noticed.
  rig.Drag(rig.Screen(s), rig.Screen({s.x + 1.0f, s.y + 0.5f, 0}));
  std::string before = Record(rig);
  size_t steps = LevelEditor::History().Size();
  rig.TapWidget(editor_ui::kTest);
  ASSERT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
  // Test play keeps the level twice: as text in tempData, from which the editor is restored, and
  // parsed in LevelManager::data, which the game plays. Both have to match what was on the screen.
  EXPECT_EQ(LevelEditor::tempData, before);
  ASSERT_TRUE(LevelManager::data);
  EXPECT_EQ(LevelManager::data->ToJsonString(), before);
  ASSERT_NE(rig.runtime().ActiveScene().Find(playtest::kEditorButton), nullptr);
  rig.TapWidget(playtest::kEditorButton);
  ASSERT_TRUE(Scenes::IsScene(Scenes::LEVEL_EDITOR));
  EXPECT_EQ(Record(rig), before);
  EXPECT_EQ(LevelEditor::History().Size(), steps);
  // The step undone here was made before the test play. The spike is looked up again afterwards,
  // because the pointer from the first scene does not outlive it.
  ASSERT_TRUE(rig.editor()->Undo());
  rig.Frame();
  EXPECT_NEAR(rig.Pos(rig.Find("Traps/Spike")).x, s.x, 1e-4f);
}

// The home button leads back to the main menu, and the editor opened from
// there again shows what was left, with its history.
TEST(EditorScene, HomeLeadsToTheMenuAndTheEditorComesBackAsItWasLeft) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* spike = rig.Find("Traps/Spike");
  eng::Vector3 s = rig.Pos(spike);
  rig.Drag(rig.Screen(s), rig.Screen({s.x + 1.0f, s.y + 0.5f, 0}));
  std::string before = Record(rig);
  size_t steps = LevelEditor::History().Size();
  rig.TapWidget(editor_ui::kHome);
  ASSERT_TRUE(Scenes::IsScene(Scenes::MAIN_MENU));
  // Opens the editor a second time on the same rig, so the static state from the first visit is
  // still there to be restored.
  rig.Open();
  ASSERT_TRUE(Scenes::IsScene(Scenes::LEVEL_EDITOR));
  EXPECT_EQ(Record(rig), before);
  EXPECT_EQ(LevelEditor::History().Size(), steps);
}

TEST(EditorScene, ABuiltInLevelHasNoWayToTheEditor) {
  EditorRig rig;
  rig.Open();
  rig.editor()->Play();
  rig.Frame(2);
  ASSERT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
  EXPECT_NE(rig.runtime().ActiveScene().Find(playtest::kEditorButton), nullptr);
  // The same game scene, now started directly from a level text instead of from the editor. That
  // difference decides whether the button to the editor exists and whether the home button reads
  // "Menu" or "Editor".
  rig.Play(LevelBuilder().Flat().Text());
  EXPECT_EQ(rig.runtime().ActiveScene().Find(playtest::kEditorButton), nullptr);
  eng::GameObject* home = hud::FindIn(hud::kGameOverDialog, hud::kHome);
  ASSERT_NE(home, nullptr);
  EXPECT_EQ(home->transform().Find("Text")->gameObject()->GetComponent<eng::Text>()->GetText(), "Menu");
}

struct EndCase {
  const char* name;
  // Chooses the ending: true lets the runner reach the treasure, false puts the spike in its way.
  bool complete;
};

class PlayTestEnd : public ::testing::TestWithParam<EndCase> {};

// The play-test's own dialogs lead back to the editor.
TEST_P(PlayTestEnd, TheEndDialogOffersTheEditor) {
  EditorRig rig;
  rig.Open();
  // With a single life left, the first hit ends the game and brings up the game over dialog
  // instead of another try.
  Attributes::set_lives(1);
  LevelObjectController* spike = rig.Find("Traps/Spike");
  if (!GetParam().complete) {
    // On the floor in the runner's way.
    spike->gameObject()->transform().SetPosition(LevelBuilder::Cell(5, 6));
    // The spike was moved by setting its transform, which goes past the editor's own drag
    // handling, so the step is recorded by hand.
    rig.editor()->RecordStep();
  }
  std::string before = Record(rig);
  rig.editor()->Play();
  rig.Frame(2);
  // The run waits for a first tap to start. Without it neither ending would come before the limit
  // of 1500.
  rig.Tap();
  auto* hud = dynamic_cast<HUDController*>(GameManager::instance->hud.Get());
  // The two dialogs are held through different pointers; the cast to Dialog gives both branches of
  // the choice one common type.
  Dialog* end = GetParam().complete ? static_cast<Dialog*>(hud->levelCompleteDialog.Get()) : hud->gameOverDialog.Get();
  ASSERT_TRUE(rig.RunUntil([&] { return end->IsShown(); }, 1500));
  rig.Frame(30);
  const std::string& dialog = GetParam().complete ? hud::kLevelCompleteDialog : hud::kGameOverDialog;
  eng::GameObject* button = hud::FindIn(dialog, hud::kHome);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->transform().Find("Text")->gameObject()->GetComponent<eng::Text>()->GetText(), "Editor");
  button->GetComponent<eng::Button>()->Press();
  rig.Frame(2);
  ASSERT_TRUE(Scenes::IsScene(Scenes::LEVEL_EDITOR));
  EXPECT_EQ(Record(rig), before);
}

INSTANTIATE_TEST_SUITE_P(Ends, PlayTestEnd,
                         ::testing::Values(EndCase{"complete", true}, EndCase{"gameover", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A play-test keeps the number of the last built-in level played, but
// reaching its treasure is no win of that level.
TEST(EditorScene, APlayTestEarnsNoProgressAndIsNotNamedAfterABuiltInLevel) {
  EditorRig rig;
  rig.Open();
  // Both values are set to 4 beforehand, so a win wrongly credited to the built-in level would
  // show as stars for level 4 or as a highest level of 5.
  LevelManager::level = 4;
  Attributes::set_highest_level(4);
  rig.editor()->Play();
  rig.Frame(2);
  auto* hud = dynamic_cast<HUDController*>(GameManager::instance->hud.Get());
  ASSERT_NE(hud, nullptr);
  EXPECT_EQ(hud->level->GetText(), HUDController::kPlayTestLabel);
  rig.Tap();
  ASSERT_TRUE(rig.RunUntil([&] { return hud->levelCompleteDialog->IsShown(); }, 1500));
  EXPECT_EQ(hud->levelCompleteDialog->title->GetText(), LCDialog::kPlayTestTitle);
  EXPECT_EQ(Attributes::GetStars(4), 0);
  EXPECT_EQ(Attributes::highest_level(), 4);
  // Its dialog has no next level to offer: the button plays the test again.
  eng::GameObject* next = hud::FindIn(hud::kLevelCompleteDialog, hud::kNext);
  ASSERT_NE(next, nullptr);
  EXPECT_EQ(next->transform().Find("Text")->gameObject()->GetComponent<eng::Text>()->GetText(), "Replay");
  next->GetComponent<eng::Button>()->Press();
  rig.Frame(2);
  EXPECT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
  // Replaying has to keep the mark of a play-test. If it were lost on the restart, the second run
  // would count as a win of level 4.
  EXPECT_TRUE(LevelEditor::IsPlayTest());
  EXPECT_EQ(LevelManager::level, 4);
  EXPECT_NE(rig.runtime().ActiveScene().Find(playtest::kEditorButton), nullptr);

  // The same level started as the built-in one it claims to be earns both.
  rig.Play(LevelBuilder().Flat().Text(), 4);
  ASSERT_FALSE(LevelEditor::IsPlayTest());
  rig.Frame(2);
  rig.Tap();
  auto* played = dynamic_cast<HUDController*>(GameManager::instance->hud.Get());
  ASSERT_TRUE(rig.RunUntil([&] { return played->levelCompleteDialog->IsShown(); }, 1500));
  // This is the counter-check to the zeros above: the same kind of run does earn stars and opens
  // level 5 when it is a built-in level, so the earlier result is due to the play-test.
  EXPECT_EQ(Attributes::GetStars(4), 3);
  EXPECT_EQ(Attributes::highest_level(), 5);
}

TEST(EditorScene, BackKeyOpensQuitAndTheSecondPressClosesIt) {
  EditorRig rig;
  rig.Open();
  // The request to quit is kept by the platform layer outside the rig. It is cleared before the
  // test, and again at the end so that it does not reach the next one.
  eng::Platform::ResetQuit();
  Alert* alert = rig.editor()->alert.Get();
  rig.input().Back(rig.input().Frame());
  rig.Frame(2);
  ASSERT_TRUE(alert->IsShown());
  EXPECT_EQ(alert->content->GetText(), "Quit ?");
  rig.input().Back(rig.input().Frame());
  rig.Frame(2);
  EXPECT_FALSE(alert->IsShown());
  // Closing the question with the back key counts as a no; the quit is requested when the yes
  // button is tapped after the third press.
  EXPECT_FALSE(eng::Platform::QuitRequested());
  rig.input().Back(rig.input().Frame());
  rig.Frame(2);
  rig.TapWidget(editor_ui::kYes);
  EXPECT_TRUE(eng::Platform::QuitRequested());
  eng::Platform::ResetQuit();
}

TEST(EditorScene, TouchesDrivePointerEventsInTheEditor) {
  EditorRig rig;
  // Switched off before opening, so that finding it on afterwards can only come from the editor
  // scene.
  eng::Input::SetSimulateMouseWithTouches(false);
  rig.Open();
  EXPECT_TRUE(eng::Input::SimulateMouseWithTouches());
}

}  // namespace

namespace {

// A finger takes an object anywhere on its picture, even where its own
// collider (a spike's deadly strip) does not reach.
TEST(EditorScene, AnObjectIsPressedAnywhereOnItsPicture) {
  EditorRig rig;
  rig.Open();
  LevelObjectController* spike = rig.Find("Traps/Spike");
  eng::Vector3 p = rig.Pos(spike);
  // The point is 0.2 right of and 0.3 above the centre, on the picture but away from the strip at
  // which the spike hurts.
  rig.input().Tap(rig.input().Frame(), rig.Screen({p.x + 0.2f, p.y + 0.3f, 0}));
  rig.Frame(3);
  EXPECT_EQ(rig.panel()->activeObject.Get(), spike);
}

}  // namespace

namespace {

TEST(EditorScene, UndoAndRedoArePressableOnlyWithAStepToTake) {
  EditorRig rig;
  rig.Open();
  // Looks the button up by name at each call, so each check reads the current state.
  auto button = [&](const std::string& name) {
    return rig.runtime().ActiveScene().Find(name)->GetComponent<eng::Button>();
  };
  EXPECT_FALSE(button(editor_ui::kUndo)->IsInteractable());
  EXPECT_FALSE(button(editor_ui::kRedo)->IsInteractable());
  rig.panel()->Select(rig.Find("Traps/Spike"));
  // Flip is called directly on the panel and makes the single step this test needs. Undoing it
  // empties the way back and opens the way forward, so the two buttons swap their states.
  rig.panel()->Flip();
  rig.Frame();
  EXPECT_TRUE(button(editor_ui::kUndo)->IsInteractable());
  rig.TapWidget(editor_ui::kUndo);
  EXPECT_FALSE(button(editor_ui::kUndo)->IsInteractable());
  EXPECT_TRUE(button(editor_ui::kRedo)->IsInteractable());
}

}  // namespace
