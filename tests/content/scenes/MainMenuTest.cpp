/*
 * Opens the main menu through a MenuRig and checks the gem machine, the reminders, the
 * first-launch tutorial, the ways out to other scenes and the sound setting. The machine works
 * from one stored target time: the menu compares it with the rig's clock to show a countdown or an
 * offer, and taking gems moves the target later. Tests set gems, target and settings before Open.
 * Waiting gems make the play and map buttons show a reminder first, so tests about other things
 * put the target five hours away to keep it out of the way.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/RecordingBackend.h"
#include "engine/core/Log.h"
#include "engine/platform/DateTime.h"
#include "engine/render/SpriteRenderer.h"
#include "game/flow/Attributes.h"
#include "game/menu/Tab.h"
#include "game/menu/TabGroup.h"
#include "game/ui/Dialog.h"
#include "tests/content/MenuRig.h"

namespace {

// In seconds, the unit in which the rig's clock and target are moved.
constexpr double kHour = 3600;

// Gives null when the shop, its tab group or an active tab is missing, so callers check the result
// before using it.
Tab* ActiveTab(MenuRig& rig) {
  eng::GameObject* shop = rig.Object(menu::kShopDialog);
  auto* g = shop ? shop->GetComponent<TabGroup>() : nullptr;
  return g ? g->activeTab.Get() : nullptr;
}

}  // namespace

TEST(MainMenu, FreshInstallOffersFiveGemsAndTakingRestartsTheWait) {
  MenuRig rig;
  rig.Open();
  EXPECT_EQ(rig.Caption(), "Get 5");
  EXPECT_TRUE(rig.Shown(menu::kGemImage));
  EXPECT_EQ(rig.TextOf(menu::kGemText), "10");
  EXPECT_EQ(rig.TextOf(menu::kLevelText), "Level 1 - 1");

  rig.Press(menu::kGemMachine);
  EXPECT_EQ(Attributes::gems(), 15);
  EXPECT_EQ(rig.TextOf(menu::kGemText), "15");
  EXPECT_FALSE(rig.Shown(menu::kGemImage));
  // The rig's clock moves only when a test advances it; the frames run by Press leave it alone,
  // and this exact comparison relies on that.
  EXPECT_EQ(Attributes::diamonMachineTime(), rig.clock().Current().AddHours(5));
  EXPECT_EQ(rig.Caption(), "5:00:00");
  rig.clock().Advance(1);
  rig.Frame();
  EXPECT_EQ(rig.Caption(), "4:59:59");
  // Nothing to take: a tap changes nothing.
  rig.Press(menu::kGemMachine);
  EXPECT_EQ(Attributes::gems(), 15);
}

// The menu's caption and what a tap on the machine pays, for targets at
// these distances from now.
TEST(MainMenu, MachineCaptionAndPayoutByTimeLeft) {
  struct Row {
    double left;
    const char* caption;
    int pays;
  } rows[] = {
      {5 * kHour, "5:00:00", 0}, {4 * kHour, "4:00:00", 0}, {4 * kHour - 1, "Get 1", 1}, {3 * kHour, "Get 2", 2},
      {0.5 * kHour, "Get 4", 4}, {0, "Get 5", 5},          {-3 * kHour, "Get 5", 5},
  };
  for (const Row& r : rows) {
    MenuRig rig;
    rig.TargetIn(r.left);
    rig.Open();
    EXPECT_EQ(rig.Caption(), r.caption) << r.left;
    // TakeGem is called directly, so the rows that pay 0 prove that the method itself refuses,
    // whatever the button does.
    rig.menu()->TakeGem();
    EXPECT_EQ(Attributes::gems(), 10 + r.pays) << r.left;
  }
}

TEST(MainMenu, TakingTwoAtTwoAndAHalfHoursMovesTheTargetTwoHours) {
  MenuRig rig;
  rig.TargetIn(2.5 * kHour);
  rig.Open();
  EXPECT_EQ(rig.Caption(), "Get 2");
  eng::DateTime before = Attributes::diamonMachineTime();
  rig.menu()->TakeGem();
  EXPECT_EQ(Attributes::gems(), 12);
  // The target moves by one hour per gem taken, not to five hours from now, so the half hour
  // already waited is kept: 2.5 + 2 gives 4:30:00. That is more than four hours, so no gem is
  // ready.
  EXPECT_EQ(Attributes::diamonMachineTime(), before.AddHours(2));
  rig.Frame();
  EXPECT_EQ(rig.Caption(), "4:30:00");
  EXPECT_FALSE(rig.menu()->gemReady);
}

// A device clock set back after taking the gems must not pay out, and the
// wait comes back as it was when the clock is right again.
TEST(MainMenu, ClockSetBackNeverPays) {
  struct Row {
    double back;
    const char* caption;
  } rows[] = {{20 * kHour, "25:00:00"}, {48 * kHour, "53:00:00"}};
  for (const Row& r : rows) {
    MenuRig rig;
    rig.Open();
    rig.menu()->TakeGem();
    ASSERT_EQ(Attributes::gems(), 15);
    rig.clock().Advance(-r.back);
    rig.Frame();
    EXPECT_EQ(rig.Caption(), r.caption);
    rig.Press(menu::kGemMachine);
    EXPECT_EQ(Attributes::gems(), 15) << r.caption;
    rig.clock().Advance(r.back);
    rig.Frame();
    EXPECT_EQ(rig.Caption(), "5:00:00") << "the wait is as it was";
  }
}

// The reminder holds the player back only once: the first press shows it and stays in the menu,
// the second starts the level.
TEST(MainMenu, PlayWithGemsWaitingRemindsFirstThenStartsTheHighestLevel) {
  MenuRig rig;
  Attributes::set_highest_level(3);
  rig.Open();
  ASSERT_FALSE(rig.Shown(menu::kTakeGemReminder));
  rig.Press(menu::kPlayButton);
  EXPECT_TRUE(rig.Shown(menu::kTakeGemReminder));
  EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::MAIN_MENU);
  rig.Press(menu::kPlayButton);
  EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::GAME_PLAY);
  EXPECT_EQ(LevelManager::level, 3);
}

TEST(MainMenu, ReminderOutsideTheTutorialHidesItselfAfterItsRound) {
  MenuRig rig;
  rig.Open();
  rig.Press(menu::kMapButton);
  ASSERT_TRUE(rig.Shown(menu::kTakeGemReminder));
  rig.Frame(160);  // the reminder's clip is 2.4 s
  EXPECT_FALSE(rig.Shown(menu::kTakeGemReminder));
}

TEST(MainMenu, PlayWithNoGemsOpensTheGemTabInsteadOfALevel) {
  MenuRig rig;
  Attributes::set_gems(0);
  Attributes::set_lives(3);
  // No gems in the machine either, so the reminder cannot step in before the shop opens.
  rig.TargetIn(5 * kHour);
  rig.Open();
  rig.Press(menu::kPlayButton);
  EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::MAIN_MENU);
  EXPECT_TRUE(rig.Shown(menu::kShopDialog));
  EXPECT_TRUE(rig.Shown(menu::kGemsPage));
  ASSERT_NE(ActiveTab(rig), nullptr);
  EXPECT_EQ(ActiveTab(rig)->gameObject()->name, menu::kGemsTab);
  // No level may have been prepared on the way to the shop.
  EXPECT_EQ(LevelManager::data, nullptr);
}

// Walks the tutorial in order: take the gems, then open the shop. Each step hides its own reminder
// and brings up the next, and opening the shop on the gem page ends it.
TEST(MainMenu, FirstLaunchRunsTheTutorialToTheGemTab) {
  MenuRig rig(/*firstLaunch=*/true);
  rig.Open();
  EXPECT_TRUE(MainMenu::isShowTutorial);
  EXPECT_EQ(eng::Prefs::GetInt(Strings::SHOW_MENU_TUTORIAL, 0), 1) << "stored at once";
  EXPECT_TRUE(rig.Shown(menu::kTakeGemReminder));
  // Longer than the 160 frames after which the reminder hides itself outside the tutorial.
  rig.Frame(200);
  EXPECT_TRUE(rig.Shown(menu::kTakeGemReminder)) << "in the tutorial it stays";
  rig.Press(menu::kGemMachine);
  EXPECT_EQ(Attributes::gems(), 15);
  EXPECT_FALSE(rig.Shown(menu::kTakeGemReminder));
  EXPECT_TRUE(rig.Shown(menu::kOpenShopReminder));
  rig.Press(menu::kShopButton);
  EXPECT_TRUE(rig.Shown(menu::kShopDialog));
  EXPECT_TRUE(rig.Shown(menu::kGemsPage));
  EXPECT_FALSE(rig.Shown(menu::kCharactersPage));
  EXPECT_FALSE(rig.Shown(menu::kOpenShopReminder));
  EXPECT_FALSE(MainMenu::isShowTutorial);
}

TEST(MainMenu, SecondLaunchHasNoTutorial) {
  MenuRig rig(/*firstLaunch=*/true);
  rig.Open();
  ASSERT_TRUE(MainMenu::isShowTutorial);
  // The same rig opened again acts as the next launch: the preference is now 1, and the static
  // flag left true by the first launch has to be cleared.
  rig.Open();
  EXPECT_FALSE(MainMenu::isShowTutorial);
  EXPECT_FALSE(rig.Shown(menu::kTakeGemReminder));
}

// The map and editor buttons open their scenes; while a scene is not part
// of the game the press is logged and the menu stays.
TEST(MainMenu, MapAndEditorButtonsOpenTheirScenes) {
  struct Row {
    std::string button, scene;
    bool registered;
  } rows[] = {{menu::kMapButton, Scenes::MAP_SCENE, true},
              {menu::kMapButton, Scenes::MAP_SCENE, false},
              {menu::kEditorButton, Scenes::LEVEL_EDITOR, true}};
  for (const Row& r : rows) {
    MenuRig rig;
    bool present = rig.runtime().IsSceneRegistered(r.scene);
    if (r.registered && !present) rig.runtime().RegisterScene(r.scene, nullptr);
    // A registered scene can't be taken away again here, so the row for the absent map applies
    // only where the map isn't registered.
    if (!r.registered && present) continue;  // the game has it: nothing to check here
    rig.TargetIn(5 * kHour);  // no reminder in the way
    rig.Open();
    // Created after Open, so that only what the press logs is searched.
    eng::LogCapture log;
    rig.Press(r.button);
    if (r.registered) {
      EXPECT_EQ(rig.runtime().ActiveSceneName(), r.scene) << r.button;
    } else {
      EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::MAIN_MENU) << r.button;
      EXPECT_TRUE(log.Contains("not registered")) << r.button;
    }
  }
}

// With sound off the menu's music doesn't run at all. The play scene differs: there it keeps
// running muted.
TEST(MainMenu, MusicFollowsTheSoundSetting) {
  for (bool on : {true, false}) {
    MenuRig rig;
    Attributes::set_soundOn(on);
    rig.Open();
    MainMenu* m = rig.menu();
    ASSERT_NE(m, nullptr);
    EXPECT_EQ(m->bgm->IsPlaying(), on);
    EXPECT_EQ(m->bgm->Mute(), !on);
  }
}

TEST(MainMenu, ButtonsClickByTheSoundSetting) {
  for (bool on : {true, false}) {
    MenuRig rig;
    Attributes::set_soundOn(on);
    rig.TargetIn(5 * kHour);
    rig.Open();
    rig.Press(menu::kShopButton);
    rig.Press(menu::kShopClose);
    // Opening and closing the shop are two presses, hence two clicks with sound on.
    EXPECT_EQ(rig.audio()->CountAudiblePlays("click"), on ? 2 : 0) << on;
  }
}

TEST(MainMenu, PlayThenMenuButtonComesBack) {
  MenuRig rig;
  rig.TargetIn(5 * kHour);
  rig.Open();
  rig.Press(menu::kPlayButton);
  ASSERT_EQ(rig.runtime().ActiveSceneName(), Scenes::GAME_PLAY);
  rig.gm()->BackToMainMenu();
  rig.Frame();
  EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::MAIN_MENU);
  // Finding the menu object again shows that the scene was built anew, not merely made active by
  // name.
  EXPECT_NE(rig.menu(), nullptr);
}
