/*
 * Plays the advert flow through real menu and play scenes against the demo advert service. Each
 * test installs the adverts on its rig's runtime before a scene opens, runs frames until the
 * placements are ready, then presses a button, ends a level or asks for a video. The results are
 * read from state shared across scenes: the current advert service, the one advert manager, the
 * stored attributes and the preferences.
 */
#include <gtest/gtest.h>

#include "content/scenes/Adverts.h"
#include "engine/ads/DemoAdService.h"
#include "game/ads/AdSettings.h"
#include "game/ads/AdmobController.h"
#include "game/ads/OrvixAdManager.h"
#include "game/flow/Attributes.h"
#include "game/ui/Dialog.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/content/MenuRig.h"
#include "tests/content/PlayRig.h"

namespace {

// Quick placements: ready half a second after start, videos of one second.
AdSettings Quick(float failureRate = 0) {
  AdSettings s;
  for (auto& p : s.demo.placements) {
    p.readyDelay = 0.5f;
    // A placement of length zero keeps it; only those that already play for some time become one
    // second long.
    if (p.length > 0) p.length = 1.0f;
  }
  s.demo.failureRate = failureRate;
  return s;
}

// Gives null when the current service is not the demo one, so the adverts must be installed before
// a test uses the result.
eng::ads::DemoAdService* Service() { return dynamic_cast<eng::ads::DemoAdService*>(eng::ads::AdService::Current()); }

// The real menu with the demo adverts, the shop open on its gem tab.
struct MenuWithAds : MenuRig {
  explicit MenuWithAds(const AdSettings& s) {
    // The service has to be in place before the menu scene opens, since the scene's own objects
    // start using it from then on.
    InstallAdverts(runtime(), s);
    Open();
    Press(menu::kShopButton);
    Press(menu::kGemsTab);
  }
  eng::GameObject* RewardButton() { return Under(menu::kShopDialog, "Panel/GemsPage/VideoCard/RewardSlot/RewardButton"); }
};

}  // namespace

TEST(Adverts, AWatchedVideoFromTheGemTabPaysTenAndTheCounterShowsIt) {
  MenuWithAds rig(Quick());
  const int gems = Attributes::gems();
  // The button may be missing or hidden until a video is ready, so both are tested on every frame.
  // At 60 frames a second the 0.5 s delay takes about 30 of the 120 frames allowed.
  ASSERT_TRUE(rig.RunUntil([&] { return rig.RewardButton() && rig.RewardButton()->ActiveInHierarchy(); }, 120));
  rig.Press(rig.RewardButton());
  ASSERT_NE(Service()->NowPlaying(), nullptr);
  // 70 frames are about 1.17 s, enough for the one-second video to end and pay.
  rig.Frame(70);
  EXPECT_EQ(Service()->NowPlaying(), nullptr);
  EXPECT_EQ(Attributes::gems(), gems + 10);
  EXPECT_EQ(rig.TextOf(menu::kGemText), std::to_string(gems + 10));
}

TEST(Adverts, AVideoThatFailsPaysNothing) {
  MenuWithAds rig(Quick(1.0f));
  const int gems = Attributes::gems();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.RewardButton() && rig.RewardButton()->ActiveInHierarchy(); }, 120));
  rig.Press(rig.RewardButton());
  // Two seconds, twice the video's length, so a reward that was going to be paid would have
  // arrived by now.
  rig.Frame(120);
  EXPECT_EQ(Service()->NowPlaying(), nullptr);
  EXPECT_EQ(Attributes::gems(), gems);
}

TEST(Adverts, TheManagerIsMadeOnceAndTheBannerIsUpOnTheMenuOnly) {
  MenuRig rig;
  InstallAdverts(rig.runtime(), Quick());
  rig.Open();
  rig.Frame(70);  // ready after 0.5 s, seen at the routine's test at 1 s
  OrvixAdManager* manager = OrvixAdManager::Instance.Get();
  ASSERT_NE(manager, nullptr);
  EXPECT_TRUE(Service()->BannerShown());
  EXPECT_EQ(Service()->InitializeCount(), 1);
  LevelStart::Start(LevelSource::BuiltIn(1));
  rig.Frame(40);
  EXPECT_EQ(rig.runtime().ActiveSceneName(), Scenes::GAME_PLAY);
  EXPECT_FALSE(Service()->BannerShown());
  manager->ShowBanner();  // a late banner routine: held back in a level
  rig.Frame(60);
  EXPECT_FALSE(Service()->BannerShown());
  Scenes::Load(Scenes::MAIN_MENU);
  // Five frames are about 0.08 s, less than the 0.5 s ready delay, so the banner must return from
  // what was already loaded, not from a second start.
  rig.Frame(5);
  EXPECT_EQ(OrvixAdManager::Instance.Get(), manager) << "one manager for the whole run";
  EXPECT_EQ(Service()->InitializeCount(), 1);
  EXPECT_TRUE(Service()->BannerShown());
}

TEST(Adverts, NoVideoWhileALevelIsPlayedOneAskedForComesAtThePause) {
  PlayRig rig;
  InstallAdverts(rig.runtime(), Quick());
  rig.Play(LevelBuilder().Corridor().Text());
  EXPECT_TRUE(AdmobController::instance) << "the play controller asked for the placeholder";
  rig.Tap();
  ASSERT_TRUE(rig.RunUntil([&] { return rig.gm()->state == GameManager::State::PLAYING; }, 30));
  // 40 frames are about 0.67 s, past the ready delay, so what holds the video back below is the
  // level being played and not a missing advert.
  rig.Frame(40);
  OrvixAdManager::Instance->ShowInner();
  rig.Frame(120);
  EXPECT_EQ(Service()->NowPlaying(), nullptr);
  EXPECT_EQ(rig.gm()->state, GameManager::State::PLAYING);
  rig.gm()->Pause(true);
  // The request made during play is still pending; just over half a second of pause is enough for
  // it to be met.
  rig.Frame(31);
  ASSERT_NE(Service()->NowPlaying(), nullptr);
  EXPECT_EQ(Service()->NowPlaying()->placementId, "video");
}

TEST(Adverts, TheTenthGameOverShowsTheInterstitialOverTheGameOverDialog) {
  PlayRig rig;
  InstallAdverts(rig.runtime(), Quick());
  // One short of ten: the FinishLevel call below raises the stored count from 9 to 10, which
  // brings the interstitial.
  eng::Prefs::SetInt(Strings::MY_GAME_TIME, 9);
  Attributes::set_lives(1);
  rig.Play(LevelBuilder().Corridor().Text());
  rig.Frame(40);  // the interstitial is ready
  rig.gm()->SetState(GameManager::State::GAMEOVER);
  rig.gm()->FinishLevel(false);
  EXPECT_EQ(eng::Prefs::GetInt(Strings::MY_GAME_TIME, 0), 10);
  EXPECT_TRUE(rig.hud()->gameOverDialog->IsShown());
  rig.Frame(2);
  ASSERT_NE(Service()->NowPlaying(), nullptr);
  EXPECT_EQ(Service()->NowPlaying()->placementId, "video");
}

TEST(Adverts, TheInterstitialsSkipComesAfterThreeSecondsTheRewardedVideosAtOnce) {
  struct Case {
    const char* placement;
    bool skipAtOnce;
  } cases[] = {{"video", false}, {"rewardedVideo", true}};
  for (const Case& c : cases) {
    AdSettings s = Quick();
    for (auto& p : s.demo.placements)
      if (p.length > 0) p.length = 10;
    MenuRig rig;
    InstallAdverts(rig.runtime(), s);
    rig.Open();
    rig.Frame(40);
    Service()->Show(c.placement);
    rig.Frame(2);
    eng::GameObject* screen = rig.runtime().Find(adverts::kScreen);
    ASSERT_NE(screen, nullptr);
    eng::Transform* skip = screen->transform().Find(adverts::kVideo + "/" + adverts::kSkip);
    ASSERT_NE(skip, nullptr);
    EXPECT_TRUE(screen->transform().Find(adverts::kVideo)->gameObject()->ActiveInHierarchy()) << c.placement;
    EXPECT_EQ(skip->gameObject()->ActiveInHierarchy(), c.skipAtOnce) << c.placement;
    rig.Frame(190);  // past 3 s
    ASSERT_TRUE(skip->gameObject()->ActiveInHierarchy()) << c.placement;
    skip->gameObject()->GetComponent<eng::Button>()->Press();
    rig.Frame(2);
    EXPECT_EQ(Service()->NowPlaying(), nullptr) << c.placement;
    EXPECT_FALSE(screen->transform().Find(adverts::kVideo)->gameObject()->ActiveInHierarchy()) << c.placement;
  }
}

TEST(Adverts, AVideoWatchedFromTheGameOverDialogPaysAndTheCounterAboveShowsIt) {
  PlayRig rig;
  InstallAdverts(rig.runtime(), Quick());
  Attributes::set_lives(1);
  // Starting from zero lets the count and the label be compared with exactly 10.
  Attributes::set_gems(0);
  rig.Play(LevelBuilder().Corridor().Text());
  rig.Frame(40);
  rig.gm()->SetState(GameManager::State::GAMEOVER);
  rig.gm()->FinishLevel(false);
  eng::GameObject* dialog = rig.hud()->gameOverDialog->gameObject();
  eng::Transform* t = dialog->transform().Find("Panel/RewardSlot/RewardButton");
  ASSERT_NE(t, nullptr);
  ASSERT_TRUE(rig.RunUntil([&] { return t->gameObject()->ActiveInHierarchy(); }, 60));
  rig.Frame(20);  // the dialog has popped in
  // The rectangle is read only once the dialog is at rest, as the tap aims at its centre: x 100
  // and width 60 would give 130.
  const eng::Rect r = eng::RectTransform::Of(t->gameObject())->ScreenRect();
  rig.TapAt({r.x + r.width / 2, r.y + r.height / 2});
  rig.Frame(4);
  ASSERT_NE(Service()->NowPlaying(), nullptr);
  rig.Frame(70);
  EXPECT_EQ(Attributes::gems(), 10);
  EXPECT_EQ(rig.hud()->gemText->GetText(), "10");
}
