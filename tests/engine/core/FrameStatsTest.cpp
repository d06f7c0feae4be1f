#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "engine/core/FrameStats.h"
#include "engine/core/Runtime.h"

using namespace eng;

namespace {

TEST(FrameStats, PercentilesAreNearestRank) {
  struct Case {
    std::vector<double> samples;
    double p50, p90, p99, max;
  };
  std::vector<double> hundred;
  for (int i = 100; i >= 1; --i) hundred.push_back(i);  // out of order on purpose
  const Case cases[] = {
      {{}, 0, 0, 0, 0},
      {{7}, 7, 7, 7, 7},
      {{1, 2}, 1, 2, 2, 2},
      {{5, 1, 3, 2, 4}, 3, 5, 5, 5},
      {hundred, 50, 90, 99, 100},
  };
  for (const Case& c : cases) {
    FrameStats::Percentiles p = FrameStats::Of(c.samples);
    EXPECT_EQ(p.p50, c.p50) << c.samples.size() << " samples";
    EXPECT_EQ(p.p90, c.p90) << c.samples.size() << " samples";
    EXPECT_EQ(p.p99, c.p99) << c.samples.size() << " samples";
    EXPECT_EQ(p.max, c.max) << c.samples.size() << " samples";
  }
}

class Presenting : public System {
 public:
  void Render() override {
    if (FrameStats* s = FrameStats::Current()) s->AddPresent(0.25);
  }
};

TEST(FrameStats, TheRuntimeReportsEachFrameAndPresentTimeIsNotWork) {
  FrameStats stats;
  FrameStats::Install(&stats);
  Runtime rt;
  rt.AddSystem(std::make_unique<Presenting>());
  rt.RegisterScene("Empty", nullptr);
  rt.LoadScene("Empty");
  rt.Frame(1.0f / 60);
  rt.Frame(1.0f / 60, false);  // a frame not drawn presents nothing
  rt.Frame(1.0f / 60);
  FrameStats::Install(nullptr);
  rt.Frame(1.0f / 60);  // no longer recorded
  ASSERT_EQ(stats.Work().size(), 3u);
  ASSERT_EQ(stats.Present().size(), 2u);
  // An empty frame is far below the quarter second its present is said to take.
  for (double w : stats.Work()) EXPECT_LT(w, 0.25);
  EXPECT_GE(stats.FirstPresent(), 0.0);
  const std::string report = stats.Report(12, 40.5);
  EXPECT_NE(report.find("\"frames\":3"), std::string::npos) << report;
  EXPECT_NE(report.find("\"presented\":2"), std::string::npos) << report;
  EXPECT_NE(report.find("\"present_ms\":{\"p50\":250.000"), std::string::npos) << report;
  EXPECT_NE(report.find("\"textures_made\":12"), std::string::npos) << report;
  EXPECT_NE(report.find("\"peak_mib\":40.5"), std::string::npos) << report;
}

// Busy for at least `seconds` of the stats' own clock when drawing between
// frames, then presents a picture said to take `present` seconds.
class SlowBetween : public System {
 public:
  bool betweenFrames = false;
  double seconds = 0.003, present = 0.001;
  void Render() override {
    if (betweenFrames) {
      const auto until = FrameStats::Clock::now() + std::chrono::duration<double>(seconds);
      while (FrameStats::Clock::now() < until) {
      }
    }
    if (FrameStats* s = FrameStats::Current()) s->AddPresent(present);
  }
};

TEST(FrameStats, DrawingBetweenFramesIsAddedToTheNextFramesWork) {
  FrameStats stats;
  FrameStats::Install(&stats);
  Runtime rt;
  auto system = std::make_unique<SlowBetween>();
  SlowBetween* slow = system.get();
  rt.AddSystem(std::move(system));
  rt.RegisterScene("Empty", nullptr);
  rt.LoadScene("Empty");
  rt.Frame(1.0f / 60);
  slow->betweenFrames = true;
  const auto before = FrameStats::Clock::now();
  rt.Draw();
  const double elapsed = std::chrono::duration<double>(FrameStats::Clock::now() - before).count();
  slow->betweenFrames = false;
  rt.Frame(1.0f / 60);
  rt.Frame(1.0f / 60);
  FrameStats::Install(nullptr);
  ASSERT_EQ(stats.Work().size(), 3u);
  EXPECT_EQ(stats.Betweens(), 1u);
  // Its busy time counts, its present does not.
  EXPECT_GE(stats.BetweenMax(), slow->seconds - slow->present);
  EXPECT_LE(stats.BetweenMax(), elapsed - slow->present + 1e-9);
  EXPECT_GE(stats.Work()[1], stats.BetweenMax()) << "the frame after the drawing carries its work";
  const std::string report = stats.Report(0, 0);
  EXPECT_NE(report.find("\"between_frames\":{\"count\":1,"), std::string::npos) << report;
}

TEST(FrameStats, EachSceneIsTimedToItsFirstPictureAndOneNeverShownIsLeftOut) {
  FrameStats stats;
  FrameStats::Install(&stats);
  Runtime rt;
  rt.AddSystem(std::make_unique<Presenting>());
  for (const char* name : {"Menu", "Map", "Play"}) rt.RegisterScene(name, nullptr);
  rt.LoadScene("Menu");
  rt.Frame(1.0f / 60);
  rt.LoadScene("Map");
  rt.Frame(1.0f / 60, false);  // built, not shown ...
  rt.LoadScene("Play");        // ... and replaced
  rt.Frame(1.0f / 60, false);
  rt.Frame(1.0f / 60);  // shown a frame after it was built
  rt.Frame(1.0f / 60);
  FrameStats::Install(nullptr);
  ASSERT_EQ(stats.Scenes().size(), 2u);
  EXPECT_EQ(stats.Scenes()[0].name, "Menu");
  EXPECT_EQ(stats.Scenes()[1].name, "Play");
  EXPECT_GE(stats.Scenes()[1].seconds, 0.0);
  const std::string report = stats.Report(0, 1);
  EXPECT_NE(report.find("\"scene_changes_ms\":[[\"Play\","), std::string::npos) << report;
  EXPECT_EQ(report.find("Map"), std::string::npos) << report;
}

// The frames of a scene change apart: the one that built it, and the worst
// of those until it was shown.
TEST(FrameStats, EachSceneChangeReportsItsBuildFrameAndItsWorstFrameUntilShown) {
  FrameStats stats;
  stats.SceneLoading("Menu");
  stats.AddPresent(0.001);
  stats.AddWork(0.002);  // frame 0: the menu, shown
  stats.SceneLoading("Play");
  stats.AddWork(0.006);  // 1: builds the play scene, held
  stats.AddWork(0.009);  // 2: held
  stats.AddPresent(0.001);
  stats.AddWork(0.004);  // 3: shows it
  stats.AddWork(0.020);  // 4: after: not the change's
  ASSERT_EQ(stats.Scenes().size(), 2u);
  EXPECT_EQ(stats.Scenes()[1].buildFrame, 1u);
  EXPECT_EQ(stats.Scenes()[1].shownFrame, 3u);
  const std::string report = stats.Report(0, 1);
  EXPECT_NE(report.find("\"scene_builds_ms\":[[\"Play\",6.000,9.000,3]]"), std::string::npos) << report;
}

TEST(FrameStats, TheReportNamesTheSlowestFramesByNumberAndListsTheFirstOnes) {
  struct Case {
    std::vector<double> work;  // seconds
    std::string slowest;
    std::string first;
  };
  const Case cases[] = {
      {{}, "\"slowest\":[]", "\"first\":[]"},
      {{0.002}, "\"slowest\":[[0,2.000]]", "\"first\":[2.000]"},
      {{0.001, 0.009, 0.003, 0.012, 0.004}, "\"slowest\":[[3,12.000],[1,9.000],[4,4.000]]",
       "\"first\":[1.000,9.000,3.000,12.000,4.000]"},
      // Equal frames: the earlier first.
      {{0.005, 0.005, 0.005, 0.005}, "\"slowest\":[[0,5.000],[1,5.000],[2,5.000]]",
       "\"first\":[5.000,5.000,5.000,5.000]"},
      // Only the first six frames are listed.
      {{0.001, 0.002, 0.003, 0.004, 0.005, 0.006, 0.030, 0.008}, "\"slowest\":[[6,30.000],[7,8.000],[5,6.000]]",
       "\"first\":[1.000,2.000,3.000,4.000,5.000,6.000]}"},
  };
  for (const Case& c : cases) {
    FrameStats stats;
    for (double w : c.work) stats.AddWork(w);
    const std::string report = stats.Report(0, 1);
    EXPECT_NE(report.find(c.slowest), std::string::npos) << report;
    EXPECT_NE(report.find(c.first), std::string::npos) << report;
  }
}

}  // namespace
