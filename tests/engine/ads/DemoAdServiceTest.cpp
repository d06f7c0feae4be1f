/*
 * Drives the ad service with simulated time and checks its queries and its notifications.
 * Initialize starts the ready delays, Show asks for a placement, and Advance moves the clock and
 * carries a showing on to its start, end or failure. Recorder keeps the notifications as text, so
 * a test runs some frames and then looks for an exact line.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ads/DemoAdService.h"
#include "engine/core/Object.h"

using eng::ads::AdService;
using eng::ads::DemoAdConfig;
using eng::ads::DemoAdService;
using eng::ads::ShowResult;

namespace {

// Every notification as one line, in the order it arrived.
struct Recorder : eng::ads::AdsListener {
  std::vector<std::string> lines;
  void OnAdsReady(const std::string& p) override { lines.push_back("ready " + p); }
  void OnAdsDidError(const std::string& m) override { lines.push_back("error " + m); }
  void OnAdsDidStart(const std::string& p) override { lines.push_back("start " + p); }
  void OnAdsDidFinish(const std::string& p, ShowResult r) override {
    // The result is written as its number: 0 for a failed showing, 1 for a skipped one, 2 for one
    // that ran to its end.
    lines.push_back("finish " + p + " " + std::to_string(static_cast<int>(r)));
  }
  bool Has(const std::string& line) const {
    for (const auto& l : lines)
      if (l == line) return true;
    return false;
  }
};

// The run times in the tests are chosen around these values, and the seed test reaches
// rewardedVideo as placements[2], so the order matters too.
DemoAdConfig Config() {
  DemoAdConfig c;
  c.placements = {{.id = "banner", .readyDelay = 1.0f},
                  {.id = "video", .readyDelay = 2.0f, .length = 6.0f, .skipAfter = 3.0f},
                  {.id = "rewardedVideo", .readyDelay = 3.0f, .length = 10.0f, .skipAfter = 0},
                  {.id = "empty", .readyDelay = 0.5f, .fill = false, .length = 5.0f}};
  return c;
}

// 1/60 s frames for `seconds`.
void RunFor(DemoAdService& s, float seconds) {
  // Adding 0.5 rounds to the nearest frame, since the cast drops the fraction and could lose one:
  // 0.95 s gives 57 frames and the remaining 0.05 s gives 3, together 60.
  for (int i = 0, n = static_cast<int>(seconds * 60.0f + 0.5f); i < n; ++i) s.Advance(1.0f / 60.0f);
}

struct Fixture {
  DemoAdService service{Config()};
  Recorder rec;
  Fixture() {
    service.AddListener(&rec);
    service.Initialize("game", true);
  }
};

}  // namespace

TEST(DemoAdService, InstallsItselfWhileAlive) {
  {
    DemoAdService s(Config());
    EXPECT_EQ(AdService::Current(), &s);
  }
  EXPECT_EQ(AdService::Current(), nullptr);
}

TEST(DemoAdService, PlacementsBecomeReadyAfterTheirDelays) {
  struct Case {
    const char* placement;
    float notYet, ready;
  } cases[] = {{"banner", 0.95f, 1.0f}, {"video", 1.95f, 2.0f}, {"rewardedVideo", 2.95f, 3.0f}};
  for (const Case& c : cases) {
    Fixture f;
    RunFor(f.service, c.notYet);
    EXPECT_FALSE(f.service.IsReady(c.placement)) << c.placement;
    RunFor(f.service, c.ready - c.notYet);
    EXPECT_TRUE(f.service.IsReady(c.placement)) << c.placement;
    EXPECT_TRUE(f.rec.Has(std::string("ready ") + c.placement));
  }
}

TEST(DemoAdService, NothingIsReadyBeforeInitialisationOrWithoutFill) {
  DemoAdService s(Config());
  // Five seconds is well past the banner's delay of 1, so it is the missing Initialize that holds
  // it back.
  RunFor(s, 5);
  EXPECT_FALSE(s.IsReady("banner"));
  s.Initialize("g", false);
  RunFor(s, 60);
  EXPECT_FALSE(s.IsReady("empty"));
  EXPECT_FALSE(s.IsReady("no such placement"));
  EXPECT_TRUE(s.IsReady("banner"));
}

TEST(DemoAdService, AVideoRunsItsLengthThenFinishesAndIsReadyAgainAfterItsDelay) {
  Fixture f;
  RunFor(f.service, 3);
  f.service.Show("rewardedVideo");
  EXPECT_FALSE(f.service.IsReady("rewardedVideo"));
  f.service.Advance(1.0f / 60.0f);
  EXPECT_TRUE(f.rec.Has("start rewardedVideo"));
  ASSERT_NE(f.service.NowPlaying(), nullptr);
  // One frame plus 9.9 s is 595 frames, short of the 600 that make 10 s; the next 12 pass the end.
  RunFor(f.service, 9.9f);
  EXPECT_FALSE(f.rec.Has("finish rewardedVideo 2"));
  RunFor(f.service, 0.2f);
  EXPECT_TRUE(f.rec.Has("finish rewardedVideo 2"));
  EXPECT_EQ(f.service.NowPlaying(), nullptr);
  EXPECT_FALSE(f.service.IsReady("rewardedVideo")) << "the delay counts from the end of the showing";
  RunFor(f.service, 3.05f);
  EXPECT_TRUE(f.service.IsReady("rewardedVideo"));
}

TEST(DemoAdService, SkipOnlyOnceTheVideoAllowsIt) {
  // A skipAfter of 0 allows a skip at once, even with no frame run since Show, while video opens
  // at 3 s: 2.9 is refused and 3.05 accepted.
  struct Case {
    const char* placement;
    float at;
    bool skips;
  } cases[] = {
      {"rewardedVideo", 0.0f, true}, {"rewardedVideo", 9.5f, true},
      {"video", 2.9f, false},        {"video", 3.05f, true},
  };
  for (const Case& c : cases) {
    Fixture f;
    RunFor(f.service, 3);
    f.service.Show(c.placement);
    RunFor(f.service, c.at);
    EXPECT_EQ(f.service.Skip(), c.skips) << c.placement << " at " << c.at;
    f.service.Advance(1.0f / 60.0f);
    EXPECT_EQ(f.rec.Has(std::string("finish ") + c.placement + " 1"), c.skips) << c.placement << " at " << c.at;
    EXPECT_EQ(f.service.NowPlaying() == nullptr, c.skips);
  }
}

TEST(DemoAdService, ShowsThatCannotPlayFailWithAnError) {
  // In the last row 10 s is enough for the 3 s delay, so the failure rate of 1 alone stops the
  // showing.
  struct Case {
    const char* what;
    float failureRate;
    float wait;
    const char* placement;
  } cases[] = {
      {"not ready yet", 0, 1, "rewardedVideo"},
      {"no fill", 0, 10, "empty"},
      {"unknown placement", 0, 10, "nope"},
      {"every showing fails", 1, 10, "rewardedVideo"},
  };
  for (const Case& c : cases) {
    DemoAdConfig config = Config();
    config.failureRate = c.failureRate;
    DemoAdService s(config);
    Recorder rec;
    s.AddListener(&rec);
    s.Initialize("g", false);
    RunFor(s, c.wait);
    s.Show(c.placement);
    s.Advance(1.0f / 60.0f);
    EXPECT_TRUE(rec.Has(std::string("finish ") + c.placement + " 0")) << c.what;
    EXPECT_FALSE(rec.Has(std::string("start ") + c.placement)) << c.what;
    bool error = false;
    // rfind with position 0 can match only at the start, so this is a prefix test and the wording
    // of the error is left open.
    for (const auto& l : rec.lines) error = error || l.rfind("error ", 0) == 0;
    EXPECT_TRUE(error) << c.what;
    EXPECT_EQ(s.NowPlaying(), nullptr) << c.what;
  }
}

TEST(DemoAdService, AHeldPlacementIsNotOfferedUntilReleased) {
  Fixture f;
  bool hold = true;
  // hold is captured by reference, so changing the variable takes effect without a second SetHold.
  // The placement loads while held, which is why it is ready below with no further Advance.
  f.service.SetHold([&](const std::string& p) { return hold && p == "video"; });
  RunFor(f.service, 3);
  EXPECT_FALSE(f.service.IsReady("video"));
  EXPECT_TRUE(f.service.IsReady("rewardedVideo"));
  hold = false;
  EXPECT_TRUE(f.service.IsReady("video"));
}

TEST(DemoAdService, BannerShowsOnlyWhenReadyAndHides) {
  Fixture f;
  f.service.ShowBanner("banner");
  EXPECT_FALSE(f.service.BannerShown());
  RunFor(f.service, 1);
  f.service.SetBannerPosition(eng::ads::BannerPosition::BottomCenter);
  f.service.ShowBanner("banner");
  EXPECT_TRUE(f.service.BannerShown());
  EXPECT_TRUE(f.service.IsReady("banner")) << "a banner stays loaded";
  f.service.HideBanner(false);
  EXPECT_FALSE(f.service.BannerShown());
  EXPECT_EQ(f.service.BannerPlacement(), "banner");
}

namespace {
struct ObjectListener : eng::Object, Recorder {
  static inline int calls = 0;
  void OnAdsReady(const std::string&) override { ++calls; }
};
}  // namespace

TEST(DemoAdService, ADestroyedObjectListenerIsNeverCalled) {
  DemoAdService s(Config());
  Recorder kept;
  auto* gone = new ObjectListener;
  ObjectListener::calls = 0;
  s.AddListener(gone);
  s.AddListener(&kept);
  s.Initialize("g", false);
  // Deleted without being removed from the service first, and before the banner is ready at 1 s.
  // The line in kept shows that the notification did go out.
  delete gone;
  RunFor(s, 1.1f);
  EXPECT_EQ(ObjectListener::calls, 0);
  EXPECT_TRUE(kept.Has("ready banner"));
  EXPECT_EQ(s.ListenerCount(), 1u);
}

TEST(DemoAdService, TheSameSeedFailsTheSameShowings) {
  auto outcomes = [] {
    DemoAdConfig c = Config();
    c.failureRate = 0.5f;
    c.seed = 7;
    c.placements[2].readyDelay = 0;
    DemoAdService s(c);
    Recorder rec;
    s.AddListener(&rec);
    s.Initialize("g", false);
    std::string out;
    for (int i = 0; i < 20; ++i) {
      s.Advance(1.0f / 60.0f);
      s.Show("rewardedVideo");
      s.Advance(1.0f / 60.0f);
      out += s.NowPlaying() ? 'p' : 'f';
      // Clears a playing video for the next round, which skipAfter 0 permits at once; after a
      // failure there is nothing to skip.
      s.Skip();
    }
    return out;
  };
  const std::string a = outcomes();
  EXPECT_EQ(a, outcomes());
  // Both letters must occur, or a service that ignores the rate would pass by giving the same
  // letter throughout.
  EXPECT_NE(a.find('p'), std::string::npos);
  EXPECT_NE(a.find('f'), std::string::npos);
}
