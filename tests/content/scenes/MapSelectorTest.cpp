/*
 * Plays the world map from loading to leaving and checks its doors, sections, rooms, level buttons
 * and the unlocking of a new door. A test writes its starting state to the stored profile and to
 * static fields of LevelManager, then opens the scene, which reads them. From there it acts
 * through touch drags, the back key or direct button presses and steps the frames by hand, since
 * loads, scrolls and animations need frames to advance. Results are read from the scene's
 * components, the stored preferences, the log and the audio record.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/GamePlayHud.h"
#include "content/scenes/WorldMap.h"
#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "game/flow/Attributes.h"
#include "game/menu/LargeChest.h"
#include "game/menu/MapSelector.h"
#include "game/menu/PyramidDoor.h"
#include "game/menu/RoomController.h"
#include "game/menu/ScrollController.h"
#include "game/menu/ScrollUtil.h"
#include "game/menu/SmallChest.h"
#include "game/menu/StarTotal.h"
#include "tests/content/PlayRig.h"

namespace {

// The map scene on the rig's profile; the profile is set before it loads.
class MapRig : public PlayRig {
 public:
  MapRig() {
    // Until the menu scene exists, a stand-in shows where the map leads.
    if (!runtime().IsSceneRegistered(Scenes::MAIN_MENU)) runtime().RegisterScene(Scenes::MAIN_MENU, [](eng::Scene&) {});
  }
  // canPlayLevel as stored (the map also reads it directly).
  void Highest(int level) { eng::Prefs::SetInt(Strings::CURRENT_LEVEL, level); }
  // Load only asks for the scene and the frame carries the load out, so the map's objects can be
  // looked up as soon as this returns. Stored levels, a pending unlock and the screen size must be
  // set before it.
  void Open() {
    Scenes::Load(Scenes::MAP_SCENE);
    Frame();
  }
  MapSelector* map() { return MapSelector::instance.Get(); }
  ScrollController* scroll() { return map() ? map()->scrollController.Get() : nullptr; }
  float ViewY() { return scroll()->scrollRect->VerticalNormalizedPosition(); }
  eng::GameObject* Find(const std::string& name) { return runtime().ActiveScene().Find(name); }
  PyramidDoor* Door(int v) {
    eng::GameObject* g = Find(mapui::DoorName(v));
    return g ? g->GetComponent<PyramidDoor>() : nullptr;
  }
  eng::GameObject* Rooms() { return Find("Rooms"); }
  // Drags the map by `dy` screen pixels (positive: finger moves down, the
  // map shows what lies above) in steps of 20 pixels, one a frame.
  void Drag(float dy, eng::Vector2 from = {640, 200}) {
    // Touches are stamped with frame numbers ahead of time: down at f, moves at f + 1 to f +
    // steps, up at f + steps + 1. The steps + 2 frames run at the end cover that span.
    int f = input().Frame();
    input().TouchDown(f, 0, from);
    // Rounding up keeps a step at 20 pixels or less: 50 pixels become 3 steps of about 16.7. The
    // minimum of one keeps a drag of zero from dividing by zero below.
    int steps = std::max(1, static_cast<int>(std::ceil(std::fabs(dy) / 20)));
    for (int i = 1; i <= steps; ++i) input().TouchMove(f + i, 0, {from.x, from.y + dy * static_cast<float>(i) / steps});
    input().TouchUp(f + steps + 1, 0);
    Frame(steps + 2);
  }
  bool Settle() {
    return RunUntil([&] { return !scroll()->isScrolling; }, 600);
  }
  // Presses the button component directly, so the door need not be in view. A missing door fails
  // the test, but the assertion leaves only this helper and the caller runs on.
  void PressDoor(int v) {
    eng::GameObject* g = Find(mapui::DoorName(v));
    ASSERT_NE(g, nullptr);
    g->GetComponent<eng::Button>()->Press();
  }
  // Finds buttons in closed rooms as well, but a level's button exists only after its room has
  // been opened once.
  LargeChest* Chest(int level) {
    eng::GameObject* g = Find(mapui::LevelButtonName(level));
    return g ? g->GetComponent<LargeChest>() : nullptr;
  }
};

constexpr float kSection = 1.0f / 3.0f;

}  // namespace

// Values up to 90 make the sixteen doors of the name; the expected list has a seventeenth, 91, for
// the finale.
TEST(MapSelector, FourSectionsSixteenDoorsAndAMarkerForEveryLevel) {
  MapRig rig;
  rig.Open();
  ASSERT_NE(rig.map(), nullptr);
  EXPECT_EQ(rig.scroll()->fragmentCount, 4);
  std::vector<int> doors;
  for (PyramidDoor* d : rig.runtime().FindObjectsOfType<PyramidDoor>(true)) doors.push_back(d->activeValue);
  EXPECT_EQ(doors, (std::vector<int>{1, 11, 21, 25, 30, 31, 41, 51, 55, 60, 61, 71, 76, 81, 86, 90, 91}));
  // Each door stands in the section of its world, the finale at the top.
  MapLayout layout = MapLayout::Load();
  // Thirty levels to a section: 30 gives 29 / 30 = 0, 31 gives 1 and 90 gives 2. The finale is
  // spelled out, though (91 - 1) / 30 is 3 too.
  for (const auto& d : layout.doors) EXPECT_EQ(d.section, d.value == 91 ? 3 : (d.value - 1) / 30) << d.value;
  std::vector<int> markers;
  for (SmallChest* c : rig.runtime().FindObjectsOfType<SmallChest>(true)) markers.push_back(c->level);
  ASSERT_EQ(markers.size(), 90u);
  for (int i = 0; i < 90; ++i) EXPECT_EQ(markers[static_cast<size_t>(i)], i + 1);
}

// Drags from section 0 with the highest level stored at 30 (one section
// reachable) and at 61 (two): whatever their length, at most one section.
TEST(MapSelector, DragsMoveAtMostOneSectionAndNeverPastTheReachable) {
  struct Case {
    int stored;
    float drag;
    int section;
  };
  // With 30 stored even 1500 pixels end at section 0, while with 61 stored 100 pixels are enough
  // for section 1 and 1500 lead no farther. A negative drag at the bottom has nowhere to go.
  const Case cases[] = {
      {30, 100, 0}, {30, 400, 0}, {30, 1500, 0}, {30, -300, 0},
      {61, 100, 1}, {61, 600, 1}, {61, 1500, 1}, {61, -300, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.stored) + " dragged " + std::to_string(c.drag));
    // A settled drag stores its section, so each case needs a new rig: the section 1 left by one
    // case must not become the start of the next.
    MapRig rig;
    rig.Highest(c.stored);
    rig.Open();
    rig.Drag(c.drag);
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.scroll()->currentPosition(), c.section);
    EXPECT_NEAR(rig.ViewY(), c.section * kSection, 1e-4);
    EXPECT_EQ(eng::Prefs::GetInt(Strings::MAP_POSITION, -1), c.section);
  }
}

// From section 1 the view must end more than 0.1 / 4 of the map's height
// away (54 of 2160 hidden pixels) for the drag to change sections.
TEST(MapSelector, ShortDragsSnapBack) {
  struct Case {
    float drag;
    int section;
  };
  // The lengths sit on both sides of the threshold: 50 / 2160 is 0.023 and falls back to section
  // 1, while 58 / 2160 is 0.027 and passes 0.025. Both directions are held to the same limit.
  const Case cases[] = {{50, 1}, {-50, 1}, {20, 1}, {58, 2}, {-58, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.drag);
    MapRig rig;
    rig.Highest(91);
    eng::Prefs::SetInt(Strings::MAP_POSITION, 1);
    rig.Open();
    ASSERT_NEAR(rig.ViewY(), kSection, 1e-4);
    rig.Drag(c.drag);
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.scroll()->currentPosition(), c.section);
    EXPECT_NEAR(rig.ViewY(), c.section * kSection, 1e-4);
  }
}

// Level 40 reaches section (40 - 1) / 30 = 1 while section 3 is stored. The view starts at 1.0,
// yet currentPosition reads 1, and a drag either way ends at a third, since the reachable sections
// bound where the map can settle.
TEST(MapSelector, StoredSectionBeyondReachIsShownButCountsAsTheFarthest) {
  for (float drag : {-80.0f, 80.0f}) {
    SCOPED_TRACE(drag);
    MapRig rig;
    rig.Highest(40);
    eng::Prefs::SetInt(Strings::MAP_POSITION, 3);
    rig.Open();
    EXPECT_NEAR(rig.ViewY(), 1.0f, 1e-4) << "shown as stored";
    EXPECT_EQ(rig.scroll()->currentPosition(), 1);
    rig.Drag(drag);
    ASSERT_TRUE(rig.Settle());
    EXPECT_EQ(rig.scroll()->currentPosition(), 1);
    EXPECT_NEAR(rig.ViewY(), kSection, 1e-4);
  }
}

TEST(MapSelector, DoorsAreOpenUpToTheHighestLevel) {
  MapRig rig;
  rig.Highest(25);
  rig.Open();
  for (int v : {1, 11, 21, 25, 30, 31, 91}) {
    SCOPED_TRACE(v);
    PyramidDoor* d = rig.Door(v);
    ASSERT_NE(d, nullptr);
    bool open = v <= 25;
    EXPECT_EQ(d->isActive, open);
    EXPECT_EQ(d->door->ActiveSelf(), !open) << "the closed door shows exactly while closed";
    EXPECT_EQ(d->border->ActiveSelf(), !open);
  }
  // The character waits at the farthest open door.
  eng::GameObject* hero = rig.Find(mapui::kCharacter);
  ASSERT_NE(hero, nullptr);
  EXPECT_EQ(hero->transform().Parent(), rig.Door(25)->transform()->Parent());
}

// The character beside the farthest open door stands wholly on screen on
// every phone shape, wherever the door sits in its section.
TEST(MapSelector, CharacterStaysInViewOnEveryScreenShape) {
  struct Size {
    int w, h;
  };
  std::vector<int> highest = {1};
  for (int last : LevelManager::finalLevels) highest.push_back(last + 1);
  for (const Size s : {Size{1024, 768}, Size{1280, 720}, Size{2400, 1080}, Size{2520, 1080}})
    for (int h : highest) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " highest " + std::to_string(h));
      MapRig rig;
      eng::Screen::Set(s.w, s.h);
      rig.Highest(h);
      rig.Open();
      eng::GameObject* hero = rig.Find(mapui::kCharacter);
      ASSERT_NE(hero, nullptr);
      eng::Rect r = eng::RectTransform::Of(hero)->ScreenRect();
      // A rectangle of no width could pass both edge checks without showing anything, so that is
      // ruled out first. Only the left and right edges are checked.
      EXPECT_GT(r.width, 0);
      EXPECT_GE(r.x, 0);
      EXPECT_LE(r.x + r.width, static_cast<float>(s.w));
    }
}

TEST(MapSelector, PendingUnlockOfTheFirstDoorIsClearedAndNothingRuns) {
  MapRig rig;
  rig.Highest(5);
  // The stored level 5 alone would open door 1, but the pending unlock takes precedence and leaves
  // it closed. The map sets unlockLevel back to -1, which stands for none pending, so the request
  // is used up.
  LevelManager::unlockLevel = 1;
  rig.Open();
  PyramidDoor* d = rig.Door(1);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(LevelManager::unlockLevel, -1);
  EXPECT_FALSE(d->isActive);
  EXPECT_TRUE(d->door->ActiveSelf());
  EXPECT_FALSE(rig.map()->isUnlocking);
  rig.Frame(200);
  EXPECT_FALSE(d->animator->Enabled()) << "no opening animation";
  rig.PressDoor(1);
  rig.Frame();
  EXPECT_EQ(rig.Rooms()->transform().ChildCount(), 0) << "an inactive door opens no room";
  EXPECT_FALSE(rig.runtime().HasPendingLoad());
}

// With 5 stored, door 11 is closed and door 1 open. The first press of door 1 creates its room and
// keeps it in roomController; closing hides that room and the next press shows the same object, so
// the child count stays at 1.
TEST(MapSelector, ClosedDoorIgnoresTapsAndAnOpenOneReusesItsRoom) {
  MapRig rig;
  rig.Highest(5);
  rig.Open();
  rig.PressDoor(11);
  rig.Frame(30);
  EXPECT_EQ(rig.Rooms()->transform().ChildCount(), 0);
  EXPECT_EQ(rig.Door(11)->roomController.Get(), nullptr);

  rig.PressDoor(1);
  rig.Frame(30);
  ASSERT_EQ(rig.Rooms()->transform().ChildCount(), 1);
  RoomController* room = rig.Door(1)->roomController.Get();
  ASSERT_NE(room, nullptr);
  EXPECT_TRUE(room->gameObject()->ActiveSelf());
  EXPECT_TRUE(room->animator->GetBool(RoomController::SLIDE_OUT));

  eng::GameObject* close = room->transform()->Find("Panel/Close")->gameObject();
  close->GetComponent<eng::Button>()->Press();
  EXPECT_TRUE(room->gameObject()->ActiveSelf()) << "hidden only when the slide back ends";
  rig.Frame(30);
  EXPECT_FALSE(room->gameObject()->ActiveSelf());

  rig.PressDoor(1);
  rig.Frame(30);
  EXPECT_EQ(rig.Rooms()->transform().ChildCount(), 1);
  EXPECT_EQ(rig.Door(1)->roomController.Get(), room);
  EXPECT_TRUE(room->gameObject()->ActiveSelf());
}

// Highest level 12, with stars 3,2,1,0,... on levels 1 to 12.
TEST(MapSelector, LevelButtonsAreOpenWithStarsUpToTheHighestLevel) {
  MapRig rig;
  rig.Highest(12);
  // The pattern repeats every four levels: level 1 gives 3 - 0 = 3, level 4 gives 3 - 3 = 0, level
  // 5 is back at 3 and level 12 ends with 0.
  for (int level = 1; level <= 12; ++level) Attributes::SetStars(level, 3 - (level - 1) % 4);
  rig.Open();
  rig.PressDoor(1);
  rig.Frame();
  // Levels 1 to 10 have their buttons in door 1's room and 11 to 13 in door 11's, so both rooms
  // must be opened once. The first gets 30 frames to slide away before the other door is pressed.
  rig.Door(1)->roomController->Close();
  rig.Frame(30);
  rig.PressDoor(11);
  rig.Frame(2);
  for (int level = 1; level <= 13; ++level) {
    SCOPED_TRACE(level);
    LargeChest* c = rig.Chest(level);
    ASSERT_NE(c, nullptr);
    int stars = level <= 12 ? 3 - (level - 1) % 4 : 0;
    EXPECT_EQ(c->gameObject()->GetComponent<eng::Button>()->Interactable(), level <= 12);
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(c->stars[static_cast<size_t>(i)]->GetSprite(), i < stars ? "ui/star_on" : c->disableStar) << i;
  }
}

// Levels played but not completed show their best progress; completed,
// unplayed and locked ones do not.
TEST(MapSelector, LevelButtonsShowTheBestProgressOfLevelsNotYetCompleted) {
  MapRig rig;
  rig.Highest(4);
  Attributes::SetStars(1, 2);
  Attributes::SetBestProgress(Attributes::LevelKey(1), 100);
  Attributes::SetBestProgress(Attributes::LevelKey(2), 37);
  Attributes::SetBestProgress(Attributes::LevelKey(6), 50);
  rig.Open();
  rig.PressDoor(1);
  rig.Frame(2);
  struct Case {
    int level;
    const char* shown;
  };
  // Level 1 has 100 stored but also stars, so it counts as completed; level 6 has 50 stored but
  // lies past the highest level, 4. Level 3 has nothing stored, which leaves level 2 as the one
  // with a text.
  for (Case c : {Case{1, ""}, Case{2, "37 %"}, Case{3, ""}, Case{6, ""}}) {
    LargeChest* chest = rig.Chest(c.level);
    ASSERT_NE(chest, nullptr) << c.level;
    EXPECT_EQ(chest->bestText->GetText(), c.shown) << c.level;
    EXPECT_EQ(chest->bestText->gameObject()->ActiveSelf(), *c.shown != 0) << c.level;
  }
}

TEST(MapSelector, LevelButtonLabelsArePositionsInTheWorld) {
  struct Case {
    int level;
    const char* text;
  };
  for (const Case& c :
       {Case{1, "01"}, Case{7, "07"}, Case{30, "30"}, Case{31, "01"}, Case{60, "30"}, Case{61, "01"}, Case{90, "30"}})
    EXPECT_EQ(LargeChest::PositionText(c.level), c.text) << c.level;
  // And on the buttons themselves.
  MapRig rig;
  rig.Highest(91);
  rig.Open();
  for (int door : {1, 30, 31, 60, 61, 90}) {
    rig.PressDoor(door);
    rig.Frame(2);
    rig.Door(door)->roomController->Close();
    rig.Frame(30);
  }
  for (int level : {1, 30, 31, 60, 61, 90}) {
    LargeChest* c = rig.Chest(level);
    ASSERT_NE(c, nullptr) << level;
    EXPECT_EQ(c->levelText->GetText(), LargeChest::PositionText(level));
  }
}

TEST(MapSelector, LevelButtonNeedsALifeOrAGem) {
  struct Case {
    int lives, gems;
    bool starts;
    int gemsAfter;
  };
  // No life and no gem refuses the start. With 3 lives the gems stay untouched, and with no life
  // but 2 gems one gem pays for the start and 1 remains.
  for (const Case& c : {Case{0, 0, false, 0}, Case{3, 0, true, 0}, Case{0, 2, true, 1}}) {
    SCOPED_TRACE(std::to_string(c.lives) + " lives " + std::to_string(c.gems) + " gems");
    MapRig rig;
    rig.Highest(12);
    Attributes::set_lives(c.lives);
    Attributes::set_gems(c.gems);
    rig.Open();
    rig.PressDoor(1);
    rig.Frame(2);
    LevelManager::level = 0;
    rig.Chest(4)->gameObject()->GetComponent<eng::Button>()->Press();
    EXPECT_EQ(rig.runtime().HasPendingLoad(), c.starts);
    EXPECT_EQ(LevelManager::level, c.starts ? 4 : 0);
    EXPECT_EQ(Attributes::gems(), c.gemsAfter);
    if (c.starts) {
      rig.Frame();
      EXPECT_TRUE(Scenes::IsScene(Scenes::GAME_PLAY));
    }
  }
}

TEST(MapSelector, MarkersShowStarsOrALockedChest) {
  MapRig rig;
  rig.Highest(4);
  Attributes::SetStars(1, 3);
  Attributes::SetStars(2, 1);
  rig.Open();
  struct Case {
    int level, stars;
    bool locked;
  };
  for (const Case& c : {Case{1, 3, false}, Case{2, 1, false}, Case{3, 0, false}, Case{5, 0, true}}) {
    SCOPED_TRACE(c.level);
    eng::GameObject* g = rig.Find(mapui::MarkerName(c.level));
    ASSERT_NE(g, nullptr);
    auto* chest = g->GetComponent<SmallChest>();
    for (int i = 0; i < 3; ++i)
      EXPECT_EQ(chest->stars[static_cast<size_t>(i)]->gameObject()->ActiveSelf(), i < c.stars);
    EXPECT_EQ(g->GetComponent<eng::Image>()->GetSprite() == chest->disableChest, c.locked);
  }
}

TEST(MapSelector, ArrowsOfALongRoomJumpToItsEnds) {
  MapRig rig;
  rig.Highest(21);
  rig.Open();
  rig.PressDoor(11);
  rig.Frame(30);
  eng::Transform* panel = rig.Door(11)->roomController->transform()->Find("Panel");
  auto* util = panel->gameObject()->GetComponent<ScrollUtil>();
  ASSERT_NE(util, nullptr) << "ten levels do not fit: the room scrolls";
  EXPECT_FALSE(util->backButton->ActiveSelf());
  EXPECT_TRUE(util->nextButton->ActiveSelf());
  eng::LogCapture log;
  util->nextButton->GetComponent<eng::Button>()->Press();
  rig.Frame(2);
  EXPECT_NEAR(util->scroll->HorizontalNormalizedPosition(), 1, 1e-4);
  EXPECT_TRUE(util->backButton->ActiveSelf());
  EXPECT_FALSE(util->nextButton->ActiveSelf());
  ASSERT_GE(log.Lines().size(), 3u);
  EXPECT_EQ(log.Lines()[1].text, "False");
  EXPECT_EQ(log.Lines()[2].text, "True");
  util->backButton->GetComponent<eng::Button>()->Press();
  rig.Frame(2);
  EXPECT_NEAR(util->scroll->HorizontalNormalizedPosition(), 0, 1e-4);
  EXPECT_FALSE(util->backButton->ActiveSelf());
  EXPECT_TRUE(util->nextButton->ActiveSelf());
  // A group that fits has no arrows.
  rig.Door(11)->roomController->Close();
  rig.Frame(30);
  rig.PressDoor(21);
  rig.Frame(2);
  ASSERT_NE(rig.Door(21)->roomController.Get(), nullptr);
  EXPECT_EQ(rig.Door(21)->roomController->transform()->Find("Panel")->gameObject()->GetComponent<ScrollUtil>(),
            nullptr);
}

TEST(MapSelector, BackButtonLeavesForTheMainMenu) {
  MapRig rig;
  rig.Open();
  rig.Find(mapui::kBackButton)->GetComponent<eng::Button>()->Press();
  rig.Frame();
  EXPECT_TRUE(Scenes::IsScene(Scenes::MAIN_MENU));
}

TEST(MapSelector, BackKeyClosesAnOpenRoomFirstThenLeaves) {
  MapRig rig;
  rig.Open();
  rig.PressDoor(1);
  rig.Frame(30);
  RoomController* room = rig.Door(1)->roomController.Get();
  ASSERT_NE(room, nullptr);
  // The key is stamped with the current frame, so the frames run next handle it. The open room
  // takes the first press and the map stays; with the room hidden, the second press leaves the
  // map.
  rig.input().Back(rig.input().Frame());
  rig.Frame(30);
  EXPECT_TRUE(Scenes::IsScene(Scenes::MAP_SCENE));
  EXPECT_FALSE(room->gameObject()->ActiveSelf());
  rig.input().Back(rig.input().Frame());
  rig.Frame(2);
  EXPECT_TRUE(Scenes::IsScene(Scenes::MAIN_MENU));
}

// Back from level 30, the last of its group: door 31 opens one section up.
TEST(MapSelector, UnlockScrollsSlowlyToTheFarthestSectionThenOpensTheDoor) {
  MapRig rig;
  rig.Highest(31);
  // The map takes this request while it loads and sets it to -1; from then on isUnlocking carries
  // the state.
  LevelManager::unlockLevel = 31;
  rig.Open();
  PyramidDoor* d = rig.Door(31);
  ASSERT_NE(d, nullptr);
  EXPECT_EQ(LevelManager::unlockLevel, -1);
  EXPECT_TRUE(rig.map()->isUnlocking);
  EXPECT_FALSE(d->isActive) << "closed until its animation starts the level";
  EXPECT_TRUE(d->door->ActiveSelf());

  // Leaving and rooms are refused meanwhile.
  rig.Find(mapui::kBackButton)->GetComponent<eng::Button>()->Press();
  rig.PressDoor(1);
  rig.Frame();
  EXPECT_FALSE(rig.runtime().HasPendingLoad());
  EXPECT_EQ(rig.Rooms()->transform().ChildCount(), 0);

  // 0.25 of the map's height per second: a third takes 80 frames.
  rig.Frame(39);
  // Half way: 0.25 * 40 / 60 is 0.167, and the goal is 0.333. The tolerance of 0.01 allows about
  // two frames, at 0.0042 a frame.
  EXPECT_NEAR(rig.ViewY(), 0.25f * 40 / 60, 0.01f);
  EXPECT_FALSE(d->animator->Enabled());
  ASSERT_TRUE(rig.Settle());
  // A third at 0.25 per second takes 1.33 seconds, or 80 frames, and the frame run by Open makes
  // 81; three frames either way are allowed.
  EXPECT_NEAR(rig.frame(), 81, 3);
  EXPECT_NEAR(rig.ViewY(), kSection, 1e-4);
  EXPECT_EQ(eng::Prefs::GetInt(Strings::MAP_POSITION, -1), 1);
  rig.Frame(2);
  EXPECT_TRUE(d->animator->Enabled());
  EXPECT_GE(rig.audio()->CountPlays("unlock"), 1) << "the door sound";
  EXPECT_TRUE(rig.map()->isUnlocking);
}

TEST(MapSelector, DoorSoundFollowsTheSetting) {
  for (bool on : {true, false}) {
    MapRig rig;
    Attributes::set_soundOn(on);
    rig.Highest(11);
    LevelManager::unlockLevel = 11;
    rig.Open();
    EXPECT_EQ(rig.map()->sfx->Mute(), !on);
    rig.Frame(30);
    EXPECT_EQ(rig.audio()->CountAudiblePlays("unlock"), on ? 1 : 0);
  }
}

// Back from level 10: door 11 stands in the section shown, opens and starts
// level 11.
TEST(MapSelector, UnlockedDoorStartsItsFirstLevel) {
  MapRig rig;
  rig.Highest(11);
  LevelManager::unlockLevel = 11;
  rig.Open();
  ASSERT_TRUE(rig.RunUntil([&] { return Scenes::IsScene(Scenes::GAME_PLAY); }, 300));
  EXPECT_EQ(LevelManager::level, 11);
  EXPECT_EQ(LevelManager::unlockLevel, -1);
}

TEST(MapSelector, FinaleOpensWithTheTotalOfStarsAndTheMapCanBeLeft) {
  MapRig rig;
  // Three levels in a row give 2 + 3 + 1 = 6 stars, and 90 levels hold thirty such runs, hence the
  // total of 180 out of 90 * 3 = 270.
  for (int level = 1; level <= 90; ++level) Attributes::SetStars(level, level % 3 + 1);
  rig.Highest(91);
  LevelManager::unlockLevel = 91;
  rig.Open();
  ASSERT_TRUE(rig.Settle());
  EXPECT_NEAR(rig.ViewY(), 1.0f, 1e-4);
  // Door 91 ends its unlock by opening a room instead of starting a level, and isUnlocking has to
  // be cleared there, or the back button would stay refused.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Door(91)->roomController.Get() != nullptr; }, 200));
  EXPECT_FALSE(rig.map()->isUnlocking);
  EXPECT_FALSE(rig.runtime().HasPendingLoad()) << "the end of the game starts no level";
  rig.Frame(2);
  auto* total = rig.Door(91)->roomController->transform()->Find("Panel/Total")->gameObject()->GetComponent<eng::Text>();
  EXPECT_EQ(total->GetText(), std::to_string(StarTotal::Sum(1, 90)) + " / 270");
  EXPECT_EQ(StarTotal::Sum(1, 90), 180);
  rig.Find(mapui::kBackButton)->GetComponent<eng::Button>()->Press();
  rig.Frame();
  EXPECT_TRUE(Scenes::IsScene(Scenes::MAIN_MENU));
}

// A door whose level cannot start (not a built-in level) leaves the player
// on the map with the door open, free to leave.
TEST(MapSelector, DoorOfAMissingLevelEndsTheUnlockOnTheMap) {
  MapRig rig;
  rig.Highest(11);
  rig.Open();
  PyramidDoor* d = rig.Door(11);
  // The value is swapped after loading and isUnlocking is set by hand, which puts the map in the
  // state of a running unlock; StartFirstLevel is then called directly, with no animation to wait
  // for.
  d->activeValue = 95;
  rig.map()->isUnlocking = true;
  eng::LogCapture log;
  d->StartFirstLevel();
  EXPECT_TRUE(log.Contains("95"));
  EXPECT_FALSE(rig.map()->isUnlocking);
  EXPECT_TRUE(d->isActive);
  EXPECT_FALSE(d->door->ActiveSelf());
}

// The whole road: level 10, the last of the first group, completed for the
// first time with its stored replay; Next goes to the map, door 11 opens and
// level 11 starts.
TEST(MapSelector, CompletingLevel10FirstTimeOpensDoor11AndStartsLevel11) {
  MapRig rig;
  Attributes::set_highest_level(10);
  LevelManager::PlayLevel(10);
  // The taps are queued up front by frame number, so a change to movement or load timing can make
  // this replay miss.
  for (int f : {10, 93, 155}) rig.input().Tap(f, {640, 432});
  ASSERT_TRUE(rig.RunUntil([&] { return Attributes::GetStars(10) == 3; }, 1200)) << "the replay completes level 10";
  EXPECT_EQ(Attributes::highest_level(), 11);
  eng::GameObject* next = hud::FindIn(hud::kLevelCompleteDialog, hud::kNext);
  ASSERT_NE(next, nullptr);
  next->GetComponent<eng::Button>()->Press();
  rig.Frame();
  ASSERT_TRUE(Scenes::IsScene(Scenes::MAP_SCENE));
  ASSERT_NE(rig.Door(11), nullptr);
  EXPECT_TRUE(rig.map()->isUnlocking);
  EXPECT_FALSE(rig.Door(11)->isActive);
  // The door is looked up on each check, with a null test first, because the lookup gives null in
  // a scene without it.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.Door(11) && rig.Door(11)->animator->Enabled(); }, 60));
  ASSERT_TRUE(rig.RunUntil([&] { return Scenes::IsScene(Scenes::GAME_PLAY); }, 200));
  EXPECT_EQ(LevelManager::level, 11);
}
