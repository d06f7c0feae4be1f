/*
 * Drives the ad manager through a fake service that records calls, counts readiness questions and
 * leaves finish notifications to the test. A request either acts at once or leaves a routine that
 * asks again every half second of game time until its placement is ready. Rewards take a second
 * path: a callback is stored when a video is requested and run when the service reports it
 * finished. Further tests cover the stored game-over counter that triggers interstitials and the
 * per-scene Admob object. The last test swaps the fake for the demo service, so that readiness and
 * failure come from its configuration.
 */
#include <gtest/gtest.h>

#include "engine/platform/Prefs.h"
#include "engine/ui/CanvasGroup.h"
#include <memory>

#include "engine/ads/DemoAdService.h"
#include "game/ads/AdmobController.h"
#include "game/ads/MissRewardView.h"
#include "game/ads/OrvixADManager2.h"
#include "game/ads/OrvixAdManager.h"
#include "game/flow/Strings.h"
#include "tests/game/ads/AdsRig.h"

using eng::ads::ShowResult;

// The whole call list is compared, so an extra call or a changed order fails. Readiness questions
// are not in that list; the fake counts them in its own map.
TEST_F(AdsTest, StartInitialisesPlacesTheBannerAsksAndListensInThatOrder) {
  OrvixAdManager* m = MakeManager();
  // Setting the flag after Start must leave the recorded "init g-id" without its " test" suffix.
  m->testMode = true;  // read at Start only: this manager started without it
  EXPECT_EQ(ads.calls, (std::vector<std::string>{"init g-id", "position bottom", "listener"}));
  EXPECT_EQ(OrvixAdManager::Instance.Get(), m);
  EXPECT_EQ(ads.asked["banner"], 1) << "the banner routine tests at once";
  EXPECT_EQ(ads.asked["video"], 1);
  EXPECT_EQ(ads.asked["rewardedVideo"], 1);
  EXPECT_TRUE(Logged("ADS Start"));
  EXPECT_EQ(ads.listeners.front(), m);
}

// With both automatic queries off, Start must not ask about either video. The fields are set
// before the first frame because that frame runs Start, which reads them.
TEST_F(AdsTest, StartWithoutAutoQueriesAndInTestMode) {
  auto* m = rt.CreateObject("Ads")->AddComponent<OrvixAdManager>();
  m->googleGameId = "g";
  m->testMode = true;
  m->autoInnerReady = false;
  m->autoRewardReady = false;
  Frames(1);
  EXPECT_EQ(ads.calls.front(), "init g test");
  EXPECT_EQ(ads.asked["video"], 0);
  EXPECT_EQ(ads.asked["rewardedVideo"], 0);
}

TEST_F(AdsTest, WaitRoutinesTestEveryHalfSecondAndActOnce) {
  OrvixAdManager* m = MakeManager();
  m->ShowInner();
  // Traced in game time: one question from Start and one as the routine begins make 2, then tests
  // at 0.5 s and 1.0 s make 4. The video becomes ready after that, so the test at 1.5 s is the
  // first to see it: nothing has been shown at 1.25 s, and one showing has been made by 1.55 s.
  EXPECT_EQ(ads.asked["video"], 2) << "the start query and the routine's first test";
  Seconds(1.0f);
  EXPECT_EQ(ads.asked["video"], 4) << "two more tests in one second";
  ads.ready["video"] = true;
  Seconds(0.25f);
  EXPECT_EQ(ads.Count("show video"), 0) << "not before the next test";
  Seconds(0.3f);
  EXPECT_EQ(ads.Count("show video"), 1);
  EXPECT_TRUE(Logged("ADS ShowInnerWhenReady"));
  Seconds(3);
  EXPECT_EQ(ads.Count("show video"), 1) << "each routine acts once";
}

TEST_F(AdsTest, AReadyPlacementActsAtOnceAndSideBySideRoutinesEachAct) {
  OrvixAdManager* m = MakeManager();
  ads.ready["banner"] = true;
  m->ShowBanner();
  EXPECT_EQ(ads.Count("banner banner"), 1) << "the test runs when the routine starts";
  int runs = 0;
  // Two waits on the same placement are independent. Neither replaces the other, so one readiness
  // change gives two runs, and the later two seconds add none.
  m->ExecActionWhenRewardReady([&] { ++runs; });
  m->ExecActionWhenRewardReady([&] { ++runs; });
  Seconds(1);
  EXPECT_EQ(runs, 0);
  ads.ready["rewardedVideo"] = true;
  Seconds(0.5f);
  EXPECT_EQ(runs, 2);
  Seconds(2);
  EXPECT_EQ(runs, 2);
}

// The routines must belong to something that outlives the scene. Both a wait started by a caller
// and the banner wait begun by Start are carried across the load and completed in scene B.
TEST_F(AdsTest, RoutinesGoOnAfterTheirSceneIsLeft) {
  OrvixAdManager* m = MakeManager();
  int runs = 0;
  m->ExecActionWhenRewardReady([&] { ++runs; });
  Load("B");
  Seconds(1);
  ads.ready["rewardedVideo"] = true;
  Seconds(0.5f);
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(OrvixAdManager::Instance.Get(), m) << "the manager survived the load";
  ads.ready["banner"] = true;
  Seconds(0.5f);
  EXPECT_EQ(ads.Count("banner banner"), 1) << "the banner routine of Start went on too";
}

TEST_F(AdsTest, APlacementThatNeverFillsKeepsPolling) {
  OrvixAdManager* m = MakeManager();
  m->ShowInner();
  Seconds(60);
  // Sixty seconds at two tests a second give at least 120 questions. There is no timeout and no
  // give-up count, and a long wait is not worth a warning.
  EXPECT_GE(ads.asked["video"], 120);
  EXPECT_EQ(ads.Count("show video"), 0);
  EXPECT_EQ(log.Count(eng::Log::Level::Warning), 0) << "nothing is reported";
}

// Payment needs both the rewarded placement and the Finished result. The expected lines show two
// stages: a line for any placement, then a second one for the rewarded video alone. The value 7
// lies outside the named results and must take the fallback line without paying.
TEST_F(AdsTest, FinishNotificationsPayOnlyAFinishedRewardedVideo) {
  struct Case {
    const char* placement;
    ShowResult result;
    bool pays;
    std::vector<std::string> lines;
  } cases[] = {
      {"rewardedVideo", ShowResult::Finished, true, {"Reward is Finished :rewardedVideo", "Reward is finish"}},
      {"video", ShowResult::Finished, false, {"Reward is Finished :video"}},
      {"rewardedVideo", ShowResult::Skipped, false, {"Reward is skippingrewardedVideo", "Reward is skipping"}},
      {"video", ShowResult::Skipped, false, {"Reward is skippingvideo"}},
      {"rewardedVideo", ShowResult::Failed, false,
       {"The ad did not finish due to an error.rewardedVideo", "Reward is Failed"}},
      {"video", ShowResult::Failed, false, {"The ad did not finish due to an error.video"}},
      {"rewardedVideo", static_cast<ShowResult>(7), false, {"The ad did finish"}},
  };
  OrvixAdManager* m = MakeManager();
  ads.ready["rewardedVideo"] = true;
  for (const Case& c : cases) {
    int paid = 0;
    m->ShowRewardVideo([&] { ++paid; });
    // Opened after the request, so that the lines written while showing the video stay out of the
    // exact comparison below.
    eng::LogCapture lines;
    m->OnAdsDidFinish(c.placement, c.result);
    EXPECT_EQ(paid, c.pays ? 1 : 0) << c.placement << " " << static_cast<int>(c.result);
    std::vector<std::string> seen;
    for (const auto& l : lines.Lines()) seen.push_back(l.text);
    EXPECT_EQ(seen, c.lines) << c.placement << " " << static_cast<int>(c.result);
  }
}

// There is one callback slot, not a queue. Both requests reach the service, but the second
// overwrites the callback of the first, so a single finish pays the second caller.
TEST_F(AdsTest, OnlyTheLatestShowRewardVideoCallerIsPaid) {
  OrvixAdManager* m = MakeManager();
  ads.ready["rewardedVideo"] = true;
  int first = 0, second = 0;
  m->ShowRewardVideo([&] { ++first; });
  m->ShowRewardVideo([&] { ++second; });
  EXPECT_EQ(ads.Count("show rewardedVideo"), 2);
  EXPECT_EQ(LoggedTimes("OrvixAdsShowSuccess"), 2);
  m->OnAdsDidFinish("rewardedVideo", ShowResult::Finished);
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

// A refused request shows the missed-reward panel instead of a video. Its callback must not be
// paid by a later video that somebody else asked for.
TEST_F(AdsTest, ARewardAskedWhileNoneIsReadyShowsTheMissedRewardViewAndPaysNothing) {
  OrvixAdManager* m = MakeManager();
  auto* view = rt.CreateObject("Miss")->AddComponent<MissRewardView>();
  Frames(1);
  int stale = 0, latest = 0;
  m->ShowRewardVideo([&] { ++stale; });
  EXPECT_EQ(ads.Count("show rewardedVideo"), 0);
  auto* group = view->gameObject()->GetComponent<eng::CanvasGroup>();
  // The panel was created without a canvas group, so finding one here also proves that the view
  // added it when shown.
  ASSERT_NE(group, nullptr);
  EXPECT_EQ(group->alpha, 1.0f);
  ads.ready["rewardedVideo"] = true;
  m->ShowRewardVideo([&] { ++latest; });
  m->OnAdsDidFinish("rewardedVideo", ShowResult::Finished);
  EXPECT_EQ(stale, 0) << "the callback of the refused request was replaced";
  EXPECT_EQ(latest, 1);
}

TEST_F(AdsTest, NotificationsWriteTheirLines) {
  OrvixAdManager* m = MakeManager();
  m->OnAdsReady("video");
  m->OnAdsDidStart("video");
  m->OnAdsDidError("no network");
  EXPECT_TRUE(Logged("IOrvixAdsListener.OnOrvixAdsReady placementId:video"));
  EXPECT_TRUE(Logged("The ad started playing."));
  EXPECT_TRUE(log.Contains(eng::Log::Level::Warning, "no network"));
}

TEST_F(AdsTest, HideBannerKeepsIt) {
  MakeManager()->HideBanner();
  EXPECT_EQ(ads.Count("hide"), 1);
}

// Instance follows the newest manager. The older one is not removed from the service, which has
// been initialised twice and holds two listeners.
TEST_F(AdsTest, ASecondManagerTakesOverAndInitialisesAgain) {
  OrvixAdManager* first = MakeManager();
  OrvixAdManager* second = MakeManager();
  EXPECT_NE(first, second);
  EXPECT_EQ(OrvixAdManager::Instance.Get(), second);
  EXPECT_EQ(ads.Count("init g-id"), 2);
  EXPECT_EQ(ads.Count("listener"), 2);
}

// The counter lives in the preferences and is raised before it is tested, so a stored 9 becomes 10
// and starts the interstitial while a stored 8 becomes 9 and does not. It is not reset at ten: 19
// becomes 20 and shows again. An absent or negative count starts over at 1.
TEST_F(AdsTest, EveryTenthGameOverStartsTheInterstitialRoutine) {
  struct Case {
    const char* what;
    bool stored;
    int before;
    int after;
    bool inner;
  } cases[] = {
      {"absent", false, 0, 1, false}, {"the ninth", true, 8, 9, false}, {"the tenth", true, 9, 10, true},
      {"negative", true, -5, 1, false}, {"the twentieth", true, 19, 20, true},
  };
  MakeManager();
  ads.ready["video"] = true;  // the routine shows at once when it starts
  for (const Case& c : cases) {
    if (c.stored)
      eng::Prefs::SetInt(Strings::MY_GAME_TIME, c.before);
    else
      eng::Prefs::DeleteKey(Strings::MY_GAME_TIME);
    // Recorded calls pile up over the cases, so each one is judged by the difference. No frame
    // runs in this loop, hence the showing has to happen inside the call itself.
    const int shows = ads.Count("show video");
    OrvixADManager2::GameOver1Time();
    // The default of -99 matches no expected count, so a key that was never written fails the
    // check.
    EXPECT_EQ(eng::Prefs::GetInt(Strings::MY_GAME_TIME, -99), c.after) << c.what;
    EXPECT_EQ(ads.Count("show video") - shows, c.inner ? 1 : 0) << c.what;
  }
}

// The count must be stored even when there is no manager to ask for a showing.
TEST_F(AdsTest, TheTenthGameOverWithoutAManagerOnlyCounts) {
  eng::Prefs::SetInt(Strings::MY_GAME_TIME, 9);
  OrvixADManager2::GameOver1Time();
  EXPECT_EQ(eng::Prefs::GetInt(Strings::MY_GAME_TIME, 0), 10);
}

TEST_F(AdsTest, AdmobPlaceholderIsMadeOncePerScene) {
  // The instance is static and can outlast the test that made it, so it is cleared before the
  // first creation.
  AdmobController::instance.Reset();
  AdmobController::CreateInstance();
  AdmobController* first = AdmobController::instance.Get();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->gameObject()->name, "Admob");
  AdmobController::CreateInstance();
  EXPECT_EQ(AdmobController::instance.Get(), first);
  Load("B");
  EXPECT_EQ(AdmobController::instance.Get(), nullptr) << "it went with its scene";
  AdmobController::CreateInstance();
  EXPECT_NE(AdmobController::instance.Get(), nullptr);
}

// On the demo service itself: placements that never fill keep the three
// routines waiting, each resumed only at its half-second tests, and a
// showing that fails pays nothing.
using DemoServiceTest = ProfileFixture;

TEST_F(DemoServiceTest, NeverFilledPlacementsPollQuietlyAndAFailurePaysNothing) {
  eng::Runtime rt;
  rt.RegisterScene("A", nullptr);
  rt.LoadScene("A");
  rt.ApplyPendingLoad();
  eng::ads::DemoAdConfig c;
  // These two placements never become ready, while the rewarded one below is ready without delay.
  // A failure rate of 1 then makes every showing fail.
  for (const char* id : {"banner", "video"}) c.placements.push_back({.id = id, .fill = false, .length = 2});
  c.placements.push_back({.id = "rewardedVideo", .readyDelay = 0, .length = 2});
  c.failureRate = 1;
  auto* service = rt.AddSystem(std::make_unique<eng::ads::DemoAdService>(c));
  eng::LogCapture log;
  auto* m = rt.CreateObject("Ads")->AddComponent<OrvixAdManager>();
  rt.RunFrames(2);
  m->ShowInner();
  const size_t routines = rt.RoutineCount();
  // The two waits are the banner routine from Start and the video routine from ShowInner. The
  // count must be the same after 3600 frames: a wait neither ends early nor starts another.
  EXPECT_EQ(routines, 2u);
  rt.RunFrames(3600);
  EXPECT_EQ(rt.RoutineCount(), routines);
  EXPECT_EQ(service->NowPlaying(), nullptr);
  EXPECT_FALSE(service->BannerShown());
  EXPECT_EQ(log.Count(eng::Log::Level::Warning), 0);
  int paid = 0;
  ASSERT_TRUE(m->RewardIsReady());
  m->ShowRewardVideo([&] { ++paid; });
  // Enough frames for the two-second showing to run its course and the service to deliver its own
  // failure notification.
  rt.RunFrames(200);
  EXPECT_EQ(paid, 0);
  EXPECT_TRUE(log.Contains("Reward is Failed"));
}
