/*
 * Drives the play scene through simulated taps and direct calls, then checks what the player would
 * see, hear and lose. Each test builds a HudRig, sets lives, gems and settings first, since the
 * scene picks them up as it starts, and then plays a level text. Taps only take effect as frames
 * run, so each action is followed by enough frames for the click, the dialog animation or the
 * scene load it causes. Lives, gems, preferences and the current level outlive a scene, while the
 * display and its dialogs belong to one scene and are fetched again after a reload.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/scenes/GamePlayHud.h"
#include "engine/audio/AudioSource.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/flow/Attributes.h"
#include "game/flow/Strings.h"
#include "game/objects/Trap.h"
#include "game/ui/Dialog.h"
#include "game/ui/HUDController.h"
#include "game/ui/LCDialog.h"
#include "game/ui/TutorialDialog.h"
#include "game/ui/SoundManager.h"
#include "game/ui/Toast.h"
#include "game/flow/LevelStart.h"
#include "tests/content/PlayRig.h"
#include "tests/content/StartHintClearance.h"

using State = GameManager::State;

namespace {

// Frames that cover a dialog's close animation, and its opening one.
constexpr int kLeaveFrames = 15;
// Press waits this long before it measures a widget, so a button on a panel that has just been
// opened is tapped where it comes to rest.
constexpr int kSettleFrames = 16;

// The rig as a returning player (the tutorial already seen), unless a test
// asks for the first run.
class HudRig : public PlayRig {
 public:
  // A stored 0 is what makes the next play scene count as the first ever. It has to be written
  // before Play, because the scene replaces it with 1 as soon as it starts.
  explicit HudRig(bool firstRun = false) {
    if (firstRun) eng::Prefs::SetInt(Strings::SHOW_GAME_TUTORIAL, 0);
  }

  HUDController* Hud() { return hud(); }
  // Looks in the scene active at the time of the call, so after a reload the same name gives the
  // new scene's object. Don't keep the result across a scene change.
  eng::GameObject* Object(const std::string& name) { return runtime().ActiveScene().Find(name); }
  // A missing object counts as not shown, and so does one whose parent is inactive. A false result
  // therefore says nothing about whether the object exists.
  bool Shown(const std::string& name) {
    eng::GameObject* o = Object(name);
    return o && o->ActiveInHierarchy();
  }
  // A real tap on the middle of a widget, once any panel around it has
  // finished popping in; the click comes on the release, the second frame.
  void Press(eng::GameObject* widget, int frames = 3) {
    // A failed ASSERT returns from this helper only. The calling test carries on, so the checks
    // after a failed press can fail as a consequence of it.
    ASSERT_NE(widget, nullptr);
    Frame(kSettleFrames);
    // The rectangle is read after the settling frames, not before, because a panel still growing
    // would give a different middle. A widget at x 100 with width 40 is tapped at x 120.
    eng::Rect r = eng::RectTransform::Of(widget)->ScreenRect();
    TapAt({r.x + r.width / 2, r.y + r.height / 2});
    // The default of 3 covers the two frames of the tap and one more for its effects. Callers pass
    // kLeaveFrames when the press closes a dialog and the test needs it gone, or 2 to look at the
    // state right after the click.
    Frame(frames);
  }
  // The button is looked up inside its dialog because names are shared: kOk, for one, is on both
  // the welcome and the info dialog.
  void Press(const std::string& dialog, const std::string& button, int frames = 3) {
    eng::GameObject* b = hud::FindIn(dialog, button);
    ASSERT_NE(b, nullptr) << dialog << "/" << button;
    Press(b, frames);
  }
  // A scene the display's home buttons lead to, so leaving is observable.
  // A tap on the level area's lower left, outside every dialog's panel.
  void TapBackdrop() { TapAt({120, 640}); }
  // Must be called before the button that leaves is pressed. A menu scene that is already
  // registered is left as it is.
  void AddMainMenuStub() {
    if (!runtime().IsSceneRegistered(Scenes::MAIN_MENU)) runtime().RegisterScene(Scenes::MAIN_MENU, nullptr);
  }
};

// A level with no traps, for tests about the display alone. One tap is enough for the character to
// run it to the end.
std::string Flat() { return LevelBuilder().Flat().Text(); }

}  // namespace

TEST(Hud, CountersAndLevelLabelForLevel45) {
  HudRig rig;
  Attributes::set_gems(7);
  Attributes::set_lives(2);
  rig.Play(Flat(), 45);
  HUDController* hud = rig.Hud();
  ASSERT_NE(hud, nullptr);
  // Thirty levels come before the second group, so level 45 reads 2 - 15, while levels 3 and 4
  // elsewhere in these tests stay 1 - 3 and 1 - 4. The title of the level-complete dialog has to
  // use the same numbering.
  EXPECT_EQ(hud->level->GetText(), "2 - 15");
  EXPECT_EQ(hud->life->GetText(), "2");
  EXPECT_EQ(hud->gemText->GetText(), "7");

  ASSERT_TRUE(hud->levelCompleteDialog);
  EXPECT_FALSE(hud->levelCompleteDialog->IsShown());
  hud->levelCompleteDialog->Open();
  EXPECT_EQ(hud->levelCompleteDialog->title->GetText(), "Level 2 - 15 completed!");
}

// Star i is lit exactly when i < n, and n may lie outside 0 to 3: -1 lights none and 5 lights all
// three without reaching past the last star. Both the interactable state and the sprite drawn are
// compared, since the sprite is what reaches the screen.
TEST(Hud, StarsLitAreTheFirstN) {
  HudRig rig;
  rig.Play(Flat());
  LCDialog* lc = rig.Hud()->levelCompleteDialog.Get();
  ASSERT_NE(lc, nullptr);
  ASSERT_EQ(lc->stars.size(), 3u);
  struct Case {
    int stars;
    std::vector<bool> lit;
  };
  for (const Case& c : std::vector<Case>{{-1, {false, false, false}},
                                         {0, {false, false, false}},
                                         {1, {true, false, false}},
                                         {2, {true, true, false}},
                                         {3, {true, true, true}},
                                         {5, {true, true, true}}}) {
    SCOPED_TRACE(c.stars);
    lc->Open();
    lc->SetStars(c.stars);
    rig.Frame();
    for (size_t i = 0; i < 3; ++i) {
      eng::Selectable* s = lc->stars[i].Get();
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->Interactable(), c.lit[i]) << "star " << i;
      // What the player sees: the grey star where one is missing.
      auto* img = s->gameObject()->GetComponent<eng::Image>();
      EXPECT_EQ(img->ActiveSprite(), c.lit[i] ? "ui/star_on" : "ui/star_off") << "star " << i;
    }
  }
}

// The number of stars is the number of lives left. The level is really played here, from the first
// tap to the dialog opening by itself, with 900 frames as the limit.
TEST(Hud, CompletingWithTwoLivesShowsTwoStarsAndItsJingle) {
  HudRig rig;
  Attributes::set_lives(2);
  rig.Play(Flat(), 3);
  EXPECT_EQ(rig.audio()->CountPlays("level_complete"), 0) << "hidden dialogs play nothing";
  rig.Tap();
  LCDialog* lc = rig.Hud()->levelCompleteDialog.Get();
  ASSERT_TRUE(rig.RunUntil([&] { return lc->IsShown(); }, 900));
  EXPECT_TRUE(lc->stars[1]->Interactable());
  // Stars are lit from the first one on, so the second lit and the third dark is enough to prove a
  // count of exactly two.
  EXPECT_FALSE(lc->stars[2]->Interactable());
  EXPECT_EQ(lc->title->GetText(), "Level 1 - 3 completed!");
  rig.Frame();
  EXPECT_EQ(rig.audio()->CountAudiblePlays("level_complete"), 1);
}

// The info dialog is considered only when lives were paid for and all three are there. Considering
// it uses up the paid flag, even if the setting then keeps the dialog closed. With two lives the
// flag stays true for a later scene.
TEST(Hud, InfoDialogAfterAPaidRefill) {
  struct Case {
    const char* name;
    int lives;
    bool settingOn;
    bool expectOpen;
    bool expectFlagAfter;
  };
  for (const Case& c : {Case{"setting on", 3, true, true, false}, Case{"setting off", 3, false, false, false},
                        Case{"two lives: not considered", 2, true, false, true}}) {
    SCOPED_TRACE(c.name);
    HudRig rig;
    Attributes::set_lives(c.lives);
    Attributes::set_gems(0);
    Attributes::set_settingShowInfo(c.settingOn);
    // The flag is static and is read as the scene starts, so it is set before Play. Set
    // afterwards, it would have no effect on this scene.
    GameManager::isPaidLives = true;
    rig.Play(Flat());
    HUDController* hud = rig.Hud();
    ASSERT_NE(hud, nullptr);
    EXPECT_EQ(hud->infoDialog->IsShown(), c.expectOpen);
    EXPECT_EQ(GameManager::isPaidLives, c.expectFlagAfter);
    // The open dialog holds the level in PAUSE. Without it the scene stays in START, where the
    // next tap on the level begins play.
    EXPECT_EQ(rig.gm()->state, c.expectOpen ? State::PAUSE : State::START);
    EXPECT_FALSE(rig.Shown(hud::kWelcomeDialog)) << "not the first play scene";
    if (!c.expectOpen) {
      rig.Tap();
      rig.Frame();
      EXPECT_EQ(rig.gm()->state, State::PLAYING) << "the level waits for the first tap";
      continue;
    }
    // A tap on the dimmed level behind the dialog does nothing.
    rig.TapBackdrop();
    // TapBackdrop runs no frames itself. Two are needed for the press and the release, otherwise
    // the check below would pass before the tap had arrived.
    rig.Frame(2);
    EXPECT_EQ(rig.gm()->state, State::PAUSE);
    // Ticking "Don't show again" turns the setting off; the close button
    // starts play once the panel has gone.
    rig.Press(hud::kInfoDialog, hud::kDontShowAgain);
    EXPECT_FALSE(Attributes::settingShowInfo());
    rig.Press(hud::kInfoDialog, hud::kDontShowAgain);
    EXPECT_TRUE(Attributes::settingShowInfo()) << "unticking turns it back on";
    // Needs the full close animation, because the state changes to PLAYING only when the panel has
    // gone.
    rig.Press(hud::kInfoDialog, hud::kOk, kLeaveFrames);
    EXPECT_FALSE(hud->infoDialog->IsShown());
    EXPECT_EQ(rig.gm()->state, State::PLAYING);
    EXPECT_EQ(rig.runtime().FindObjectOfType<TutorialDialog>(true), nullptr);
  }
}

// Follows a new player through the whole opening: START behind the welcome, TUTORIAL once it is
// closed, PLAYING after the last page. A reload then shows that none of it comes back.
TEST(Hud, TutorialOnlyInTheFirstPlaySceneEver) {
  HudRig rig(/*firstRun=*/true);
  rig.Play(Flat());
  // The flag is already 1 while the welcome is still on screen, so a player who quits at this
  // point is not greeted again next time.
  EXPECT_EQ(eng::Prefs::GetInt(Strings::SHOW_GAME_TUTORIAL, 0), 1) << "stored at once";
  EXPECT_TRUE(rig.Shown(hud::kWelcomeDialog));
  EXPECT_EQ(rig.gm()->state, State::START);
  rig.TapBackdrop();
  rig.Frame(2);
  EXPECT_EQ(rig.gm()->state, State::START) << "the welcome panel takes the tap";

  rig.Press(hud::kWelcomeDialog, hud::kOk, kLeaveFrames);
  EXPECT_FALSE(rig.Shown(hud::kWelcomeDialog));
  EXPECT_EQ(rig.gm()->state, State::TUTORIAL);
  TutorialDialog* tutorial = rig.runtime().FindObjectOfType<TutorialDialog>();
  ASSERT_NE(tutorial, nullptr);
  EXPECT_FALSE(rig.player()->gameObject()->ActiveSelf()) << "the door still holds the character";

  // Three pages, one tap each; the last one starts the level.
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    EXPECT_TRUE(tutorial->gameObject()->ActiveSelf());
    EXPECT_EQ(rig.gm()->state, State::TUTORIAL);
    rig.Frame(30);
    rig.Tap();
    rig.Frame(3);
  }
  EXPECT_FALSE(tutorial->gameObject()->ActiveSelf());
  EXPECT_EQ(rig.gm()->state, State::PLAYING);

  // The next play scene starts without welcome or tutorial.
  Scenes::Reload();
  // This frame lets the new scene come up. The tutorial pointer above belongs to the old scene and
  // must not be used from here on.
  rig.Frame();
  EXPECT_FALSE(rig.Shown(hud::kWelcomeDialog));
  EXPECT_EQ(rig.gm()->state, State::START);
  // Called directly, with no info panel open. As the tutorial has been seen, it leads straight to
  // PLAYING; on a first run, closing the info dialog leads to TUTORIAL instead.
  rig.gm()->CloseInfoPanel();
  rig.Frame();
  EXPECT_EQ(rig.gm()->state, State::PLAYING);
  EXPECT_EQ(rig.runtime().FindObjectOfType<TutorialDialog>(), nullptr);
}

// The tutorial's pictures show the character the player chose in the shop.
TEST(Hud, TutorialShowsTheChosenCharacter) {
  HudRig rig(/*firstRun=*/true);
  Attributes::PurchasedPlayer(2);
  // The character is bought and selected before Play, so the tutorial's pictures are built with
  // the choice already made.
  Attributes::set_selectedPlayer(2);
  rig.Play(Flat());
  rig.Press(hud::kWelcomeDialog, hud::kOk, kLeaveFrames);
  TutorialDialog* tutorial = rig.runtime().FindObjectOfType<TutorialDialog>();
  ASSERT_NE(tutorial, nullptr);
  for (int page = 1; page <= 3; ++page) {
    SCOPED_TRACE(page);
    rig.Frame(30);
    int heroes = 0;
    for (eng::Image* img : tutorial->gameObject()->GetComponentsInChildren<eng::Image>())
      if (img->gameObject()->name == "Hero") {
        ++heroes;
        // rfind with position 0 can match only at the very start, so this is a prefix test: a
        // sprite under player/c2/ gives 0, and one from another folder gives npos.
        EXPECT_EQ(img->ActiveSprite().rfind("player/c2/", 0), 0u) << img->ActiveSprite();
      }
    // Without this a page that shows no Hero picture at all would pass, as the loop would have
    // compared nothing.
    EXPECT_GT(heroes, 0);
    rig.Tap();
    rig.Frame(3);
  }
}

// Both openings are due at once here, and the paid-lives notice wins. Lives and the info setting
// are left at the rig's defaults, three and on, which the notice needs. Closing it goes to the
// tutorial, skipping the welcome.
TEST(Hud, FirstRunWithPaidLivesClosingTheInfoPanelShowsTheTutorial) {
  HudRig rig(/*firstRun=*/true);
  GameManager::isPaidLives = true;
  rig.Play(Flat());
  EXPECT_TRUE(rig.Hud()->infoDialog->IsShown());
  EXPECT_FALSE(rig.Shown(hud::kWelcomeDialog)) << "the notice leads to the tutorial itself";
  rig.Press(hud::kInfoDialog, hud::kOk, kLeaveFrames);
  EXPECT_EQ(rig.gm()->state, State::TUTORIAL);
  ASSERT_NE(rig.runtime().FindObjectOfType<TutorialDialog>(), nullptr);
}

TEST(Hud, TapOnAWidgetInStartClicksAndDoesNotStart) {
  HudRig rig;
  rig.Play(Flat());
  // The level plate clicks but changes no state, so it shows that a widget keeps its tap from the
  // level. If the tap went through, the state would be PLAYING here.
  rig.Press(rig.Object(hud::kLevelPlate));
  EXPECT_EQ(rig.gm()->state, State::START);
  EXPECT_EQ(rig.audio()->CountAudiblePlays("click"), 1);
  rig.Tap();
  rig.Frame();
  EXPECT_EQ(rig.gm()->state, State::PLAYING);
  EXPECT_EQ(rig.audio()->CountPlays("click"), 1) << "taps on the level make no click";
}

TEST(Hud, PauseButtonAndResume) {
  HudRig rig;
  rig.Play(Flat());
  rig.Tap();
  rig.Frame(10);
  rig.Press(rig.Object(hud::kPauseButton));
  EXPECT_EQ(rig.gm()->state, State::PAUSE);
  EXPECT_TRUE(rig.Hud()->pauseDialog->IsShown());
  // Two frames are enough for the click but not for the close animation, which is how the test
  // catches the moment in between: the button has been pressed and the level is still paused.
  rig.Press(hud::kPauseDialog, hud::kResume, 2);
  EXPECT_EQ(rig.gm()->state, State::PAUSE) << "resumes when the panel has gone";
  rig.Frame(kLeaveFrames);
  EXPECT_EQ(rig.gm()->state, State::PLAYING);
  EXPECT_FALSE(rig.Hud()->pauseDialog->IsShown());

  // Once the level has ended the pause button does nothing: resuming would
  // restart a finished level.
  rig.gm()->SetState(State::GAMEOVER);
  rig.Frame();
  rig.Press(rig.Object(hud::kPauseButton));
  EXPECT_EQ(rig.gm()->state, State::GAMEOVER);
  EXPECT_FALSE(rig.Hud()->pauseDialog->IsShown());
}

// With all three lives, leaving from the pause dialog needs no question. With two, a confirmation
// comes first, and the scene changes only on its leave button.
TEST(Hud, QuitFromPauseLeavesAtOnceWithThreeLivesAndAsksWithFewer) {
  for (int lives : {3, 2}) {
    SCOPED_TRACE(lives);
    HudRig rig;
    rig.AddMainMenuStub();
    Attributes::set_lives(lives);
    rig.Play(Flat());
    // The level has not been tapped yet, so this also shows that pausing works from START.
    rig.Press(rig.Object(hud::kPauseButton));
    ASSERT_TRUE(rig.Hud()->pauseDialog->IsShown());
    rig.Press(hud::kPauseDialog, hud::kHome);
    if (lives == 3) {
      EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::MAIN_MENU);
      continue;
    }
    EXPECT_TRUE(rig.Shown(hud::kQuitConfirm));
    EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::GAME_PLAY);
    rig.Press(hud::kQuitConfirm, hud::kStay, kLeaveFrames);
    EXPECT_FALSE(rig.Shown(hud::kQuitConfirm));
    EXPECT_TRUE(rig.Hud()->pauseDialog->IsShown()) << "back on the pause dialog";
    // Having stayed once, the player must be asked again, so home leads to the same confirmation a
    // second time.
    rig.Press(hud::kPauseDialog, hud::kHome);
    rig.Press(hud::kQuitConfirm, hud::kLeave);
    EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::MAIN_MENU);
  }
}

// One switch has to reach the music, the button sound and every registered source, be stored, and
// still hold in the next play scene. Muting must not stop the music, only silence it.
TEST(Hud, SoundSwitchReachesMusicEverySourceAndTheClickAndPersists) {
  HudRig rig;
  LevelBuilder b;
  // The flyer is there to give the level a sound source of its own; a flat level would leave only
  // the display's to check.
  b.Flat().Add("Traps/Flyer", 6, 3);
  rig.Play(b.Text());
  SoundManager* sm = SoundManager::instance.Get();
  ASSERT_NE(sm, nullptr);
  ASSERT_TRUE(sm->bgm);
  EXPECT_TRUE(sm->bgm->IsPlaying()) << "a music track plays";
  ASSERT_GE(sm->sources.size(), 2u) << "the level's and the display's sources are registered";
  HUDController* hud = rig.Hud();

  // Collects the sources afresh at each call. It captures sm and hud by reference, and both are
  // pointed at the new scene's objects after the reload, so the later checks don't touch the old
  // scene's sources.
  auto everything = [&] {
    std::vector<eng::AudioSource*> all{sm->bgm.Get(), hud->buttonSFX.Get()};
    for (auto& s : sm->sources) all.push_back(s.Get());
    return all;
  };
  auto expectMuted = [&](bool muted) {
    for (eng::AudioSource* s : everything()) {
      ASSERT_NE(s, nullptr);
      EXPECT_EQ(s->Mute(), muted) << s->gameObject()->name;
    }
  };
  expectMuted(false);
  EXPECT_EQ(hud->sound->GetSprite(), hud->soundOn);

  rig.Press(rig.Object(hud::kSoundButton));
  EXPECT_FALSE(Attributes::soundOn());
  // Reads the stored preference itself as well as the getter, since only the stored value can
  // carry the choice to the next start of the game.
  EXPECT_EQ(eng::Prefs::GetInt(Strings::SETTING_SOUNDS, 0), Strings::OFF);
  expectMuted(true);
  EXPECT_EQ(hud->sound->GetSprite(), hud->soundOff);
  // Still 1 after the switch because the click is played before the muting takes hold. The next
  // press must leave the count where it is.
  EXPECT_EQ(rig.audio()->CountAudiblePlays("click"), 1) << "the press itself still clicked";
  rig.Press(rig.Object(hud::kLevelPlate));
  EXPECT_EQ(rig.audio()->CountAudiblePlays("click"), 1) << "no click with sound off";
  // The toast and the character's death are silent too.
  hud->ShowToast("quiet");
  rig.Frame();
  EXPECT_EQ(rig.audio()->CountAudiblePlays("toast"), 0);
  // The effect travels as an int, which is why the enum is cast. This is the same message the
  // death sound test sends with sound on.
  rig.player()->gameObject()->SendMessage("Dead", static_cast<int>(Trap::Effect::DEAD));
  rig.Frame();
  EXPECT_EQ(rig.audio()->CountAudiblePlays("death"), 0);

  // A new play scene starts silent, music still running, until switched on.
  Scenes::Reload();
  rig.Frame();
  // Both pointers are renewed before expectMuted runs again, because the lambda reads them through
  // its references.
  sm = SoundManager::instance.Get();
  hud = rig.Hud();
  expectMuted(true);
  EXPECT_TRUE(sm->bgm->IsPlaying()) << "silent but in time";
  EXPECT_EQ(hud->sound->GetSprite(), hud->soundOff);
  rig.Press(rig.Object(hud::kSoundButton));
  EXPECT_TRUE(Attributes::soundOn());
  expectMuted(false);
}

// Each effect has its own clip, and one life makes one death sound however many times the
// character is hit.
TEST(Hud, CharacterDeathAndBurnSoundsOncePerLife) {
  struct Case {
    Trap::Effect effect;
    const char* clip;
    const char* other;
  };
  for (const Case& c : {Case{Trap::Effect::DEAD, "death", "burn"}, Case{Trap::Effect::BURN, "burn", "death"}}) {
    SCOPED_TRACE(c.clip);
    HudRig rig;
    rig.Play(Flat());
    rig.Tap();
    rig.Frame(60);
    eng::GameObject* hero = rig.player()->gameObject();
    hero->SendMessage("Dead", static_cast<int>(c.effect));
    // The second message comes before any frame has run, as when two traps are touched at the same
    // moment. It must add neither a second sound nor a second lost life.
    hero->SendMessage("Dead", static_cast<int>(c.effect));
    rig.Frame();
    EXPECT_EQ(rig.audio()->CountAudiblePlays(c.clip), 1);
    EXPECT_EQ(rig.audio()->CountPlays(c.other), 0);
    // The sound goes on while the level reloads.
    ASSERT_TRUE(rig.RunUntil([&] { return Attributes::lives() == 2; }, 120));
    rig.Frame(2);
    // The sound must outlast the scene it began in, so something has to be still playing after the
    // reload.
    EXPECT_GT(rig.audio()->PlayingCount(rig.runtime().Time()), 0);
  }
}

// The spike takes the last life, which ends the game instead of reloading the level. With no gems,
// replay can offer nothing and shows the toast; GameOverBuyAndCancel covers the case with gems.
TEST(Hud, GameOverReplayWithoutGemsShowsTheToastUntilItsAnimationEnds) {
  HudRig rig;
  Attributes::set_lives(1);
  Attributes::set_gems(0);
  LevelBuilder b;
  b.Flat().Add("Traps/Spike", 4, 6);
  rig.Play(b.Text());
  rig.Tap();
  HUDController* hud = rig.Hud();
  ASSERT_TRUE(rig.RunUntil([&] { return hud->gameOverDialog->IsShown(); }, 900));
  EXPECT_EQ(hud->life->GetText(), "0");
  rig.Frame();
  EXPECT_EQ(rig.audio()->CountAudiblePlays("game_over"), 1);

  rig.Press(hud::kGameOverDialog, hud::kReplay);
  Toast* toast = hud->toast.Get();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->gameObject()->ActiveSelf());
  EXPECT_EQ(toast->message->GetText(), "Not enough gems!");
  EXPECT_EQ(rig.audio()->CountAudiblePlays("toast"), 1);
  EXPECT_TRUE(hud->gameOverDialog->IsShown()) << "stays on the game-over dialog";
  // Together with the wait below this brackets the toast's life: still there after 60 more frames,
  // and gone at most 120 frames after that.
  rig.Frame(60);
  EXPECT_TRUE(toast->gameObject()->ActiveSelf());
  ASSERT_TRUE(rig.RunUntil([&] { return !toast->gameObject()->ActiveSelf(); }, 120));
  EXPECT_EQ(toast->message->GetText(), "") << "no old text flashes at the next show";
}

TEST(Hud, GameOverBuyAndCancel) {
  HudRig rig;
  Attributes::set_lives(0);
  Attributes::set_gems(2);
  rig.Play(Flat());
  HUDController* hud = rig.Hud();
  // Sets the ended state and opens the dialog by hand, so that no level has to be lost first.
  // Lives are already 0 to match.
  rig.gm()->SetState(State::GAMEOVER);
  hud->gameOverDialog->Open();
  rig.Press(hud::kGameOverDialog, hud::kReplay);
  ASSERT_TRUE(hud->livesPurchaseDialog->IsShown());
  EXPECT_TRUE(hud->gameOverDialog->IsShown()) << "the offer sits on top of the game-over dialog";
  rig.Press(hud::kLivesPurchaseDialog, hud::kCancel, kLeaveFrames);
  EXPECT_FALSE(hud->livesPurchaseDialog->IsShown());
  // Cancelling costs nothing: both gems are still there and the offer can be opened again.
  EXPECT_EQ(Attributes::gems(), 2);

  rig.Press(hud::kGameOverDialog, hud::kReplay);
  int loads = rig.runtime().SceneLoadCount();
  // The gem is spent and the lives are filled at the click, 2 gems becoming 1 and 0 lives becoming
  // 3. The level load is counted only after the next frame.
  rig.Press(hud::kLivesPurchaseDialog, hud::kBuy, 2);
  EXPECT_EQ(Attributes::gems(), 1);
  EXPECT_EQ(Attributes::lives(), 3);
  rig.Frame();
  EXPECT_EQ(rig.runtime().SceneLoadCount(), loads + 1);
}

TEST(Hud, LevelCompleteNextPlaysTheNextLevel) {
  HudRig rig;
  rig.Play(Flat(), 3);
  HUDController* hud = rig.Hud();
  rig.gm()->SetState(State::GAMEOVER);
  // Opens the level-complete dialog without running the level. The argument true marks the level
  // as won.
  rig.gm()->FinishLevel(true);
  ASSERT_TRUE(hud->levelCompleteDialog->IsShown());
  int loads = rig.runtime().SceneLoadCount();
  rig.Press(hud::kLevelCompleteDialog, hud::kNext, 2);
  // The level number is static and moves on at the click. The label can only be checked once the
  // new scene is up, and through a fresh Hud() call, as the old display is gone by then.
  EXPECT_EQ(LevelManager::level, 4);
  rig.Frame();
  EXPECT_EQ(rig.runtime().SceneLoadCount(), loads + 1);
  EXPECT_EQ(rig.Hud()->level->GetText(), "1 - 4");
}

// No frame runs between the two calls, so opening one dialog must close the other within Open
// itself. The lives offer is not in the group: it stays on top of an open game-over dialog.
TEST(Hud, DialogsOfTheGroupAreNeverOpenTogether) {
  HudRig rig;
  rig.Play(Flat());
  HUDController* hud = rig.Hud();
  hud->pauseDialog->Open();
  hud->gameOverDialog->Open();
  EXPECT_FALSE(hud->pauseDialog->IsShown());
  EXPECT_TRUE(hud->gameOverDialog->IsShown());
}

// A level that cannot be played: the message in its place, no start, no
// life lost whatever is tapped, and the way back to the menu.
TEST(Hud, UnplayableLevelShowsWhyStartsNothingTakesNoLifeAndLeadsBack) {
  for (bool firstRun : {false, true}) {
    SCOPED_TRACE(firstRun ? "first run ever" : "returning player");
    HudRig rig(firstRun);
    rig.AddMainMenuStub();
    // Must exist before Play, as the message is logged while the level is being loaded.
    eng::LogCapture log;
    // The text breaks off in the middle of the object list, so it cannot be read as a level.
    rig.Play("{\"objects\":", 4);
    rig.Frame(kSettleFrames);
    EXPECT_TRUE(log.Contains("Level data not found!!!"));
    HUDController* hud = rig.Hud();
    ASSERT_TRUE(hud->unplayableDialog->IsShown());
    EXPECT_NE(hud->unplayableReason->GetText().find("not a level"), std::string::npos);
    EXPECT_FALSE(rig.Shown(hud::kWelcomeDialog)) << "no welcome over it";
    const int loads = rig.runtime().SceneLoadCount();
    for (int i = 0; i < 4; ++i) {
      rig.TapBackdrop();
      rig.Frame(60);
    }
    // In a level that can be played these calls lead to other states, CloseInfoPanel even to
    // PLAYING. Here each one must leave the state at START.
    rig.gm()->Pause(true);
    rig.gm()->Pause(false);
    rig.gm()->CloseInfoPanel();
    rig.Frame(120);
    EXPECT_EQ(rig.gm()->state, State::START) << "nothing starts";
    EXPECT_FALSE(rig.player()->gameObject()->ActiveSelf()) << "no character falls out of the empty level";
    EXPECT_EQ(Attributes::lives(), 3);
    EXPECT_EQ(rig.runtime().SceneLoadCount(), loads) << "no life lost, no reload";
    // The first-run flag is still 0, so the welcome is not used up on a level that never started.
    EXPECT_EQ(eng::Prefs::GetInt(Strings::SHOW_GAME_TUTORIAL, 0), firstRun ? 0 : 1)
        << "the welcome waits for a level that can be played";
    rig.Press(hud::kUnplayableDialog, hud::kBack);
    rig.Frame();
    EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::MAIN_MENU);
  }
}

// The top bar on phones of every shape: the level plate never overlaps the
// buttons or the counters, and sits in the middle where there is room.
TEST(Hud, TopBarPanelsKeepClearOfEachOtherOnEveryScreenShape) {
  struct Screen {
    int w, h;
    // Narrow screens, 4:3 and 5:4, need only keep the panels apart. From 16:9 upwards there is
    // room, and the plate must also be in the middle.
    bool centred;
  };
  for (const Screen s : {Screen{1024, 768, false}, Screen{1280, 1024, false}, Screen{1280, 720, true},
                         Screen{2400, 1080, true}, Screen{1334, 750, true}}) {
    SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h));
    HudRig rig;
    // The size is set before Play so that the display is laid out for it from the start.
    eng::Screen::Set(s.w, s.h);
    rig.Play(Flat(), 2);
    rig.Frame(2);
    eng::Rect sound = eng::RectTransform::Of(rig.Object(hud::kSoundButton))->ScreenRect();
    eng::Rect plate = eng::RectTransform::Of(rig.Object(hud::kLevelPlate))->ScreenRect();
    eng::Rect counters = eng::RectTransform::Of(rig.Object("Counters"))->ScreenRect();
    // At least one pixel has to stay free: with the sound button at x 10 and width 80, the plate
    // may start at 91 but not at 90.
    EXPECT_GE(plate.x, sound.x + sound.width + 1) << "clear of the sound button";
    EXPECT_LE(plate.x + plate.width, counters.x - 1) << "clear of the counters";
    if (s.centred) {
      EXPECT_NEAR(plate.x + plate.width / 2, s.w / 2.0f, 1.0f);
    }
  }
}
// "Tap to start" while a level waits for its first tap, and only then; a
// tap on the hint itself starts the level.
TEST(Hud, TapToStartHintShowsOnlyWhileTheLevelWaitsForItsFirstTap) {
  {
    HudRig rig;
    rig.Play(Flat(), 2);
    rig.Frame(2);
    ASSERT_TRUE(rig.Shown(hud::kStartHint));
    eng::Rect r = eng::RectTransform::Of(rig.Object(hud::kStartHint))->ScreenRect();
    // Taps the hint's own middle to prove that the tap passes through to the level, unlike one on
    // the level plate.
    rig.TapAt({r.x + r.width / 2, r.y + r.height / 2});
    rig.Frame(2);
    EXPECT_EQ(rig.gm()->state, State::PLAYING) << "the hint does not take the tap";
    EXPECT_FALSE(rig.Shown(hud::kStartHint));
    rig.gm()->Pause(true);
    rig.Frame(2);
    EXPECT_FALSE(rig.Shown(hud::kStartHint)) << "not over the pause dialog";
  }
  {
    HudRig rig(true);  // the first run ever: the welcome comes first
    rig.Play(Flat(), 1);
    rig.Frame(2);
    EXPECT_TRUE(rig.Shown(hud::kWelcomeDialog));
    EXPECT_FALSE(rig.Shown(hud::kStartHint));
  }
  {
    HudRig rig;
    eng::LogCapture quiet;
    rig.Play("", 2);
    rig.Frame(2);
    EXPECT_FALSE(rig.Shown(hud::kStartHint)) << "a level that cannot be played waits for nothing";
  }
}

// The hint hides none of the level: on phones of every shape its rectangle
// keeps off every level object's picture (it used to sit over the middle of
// the screen, on the blocks and spikes there).
TEST(Hud, TapToStartHintCoversNoLevelObject) {
  struct Size {
    int w, h;
  };
  for (const Size s : {Size{1024, 768}, Size{1280, 720}, Size{2400, 1080}, Size{2520, 1080}})
    for (int level : {1, 2, 3, 10, 11, 42, 55, 64, 72, 90}) {
      SCOPED_TRACE(std::to_string(s.w) + "x" + std::to_string(s.h) + " level " + std::to_string(level));
      HudRig rig;
      eng::Screen::Set(s.w, s.h);
      // Uses the built-in levels, not a flat one, because the hint has to fit around their real
      // objects. Four screen sizes with ten levels each make forty scenes.
      ASSERT_EQ(LevelStart::Start(LevelSource::BuiltIn(level)), StartResult::Started);
      rig.Frame(3);
      // An absent hint would cover nothing and make the next check pass without meaning, so it has
      // to be on screen first.
      ASSERT_TRUE(rig.Shown(hud::kStartHint));
      // Comparing with an empty list, not just its size, makes a failure print which objects lie
      // under the hint.
      EXPECT_EQ(ObjectsUnderStartHint(rig.runtime().ActiveScene()), std::vector<std::string>{});
    }
}
