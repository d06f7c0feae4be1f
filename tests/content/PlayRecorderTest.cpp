// A person's run recorded in the window replays headless with --taps to the
// same outcome at the same frame.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "content/PlayRecorder.h"
#include "content/PlayRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/platform/Files.h"
#include "tests/content/PlayRig.h"
#include "tests/support/TempDir.h"

namespace {

// Plays built-in level `level` the window's way (a 144 Hz frame clock) with
// one list of taps per attempt, in frames of play counted from the frame its
// scene loads in; pauses the attempt given for 50 frames at its frame 40.
std::vector<std::string> RecordAttempts(int level, const std::vector<std::vector<int>>& attempts,
                                        const std::string& file, int pauseAttempt = -1) {
  PlayRig rig;
  PlayRecorder* recorder = PlayRecorder::Install(rig.runtime(), file);
  EXPECT_EQ(LevelStart::Start(LevelSource::BuiltIn(level)), StartResult::Started);
  eng::FrameLoop loop(rig.runtime());
  int load = rig.runtime().SceneLoadCount();
  int attempt = -1;
  int loadFrame = 0;
  for (int tick = 0; tick < 20000 && recorder->Lines().size() < attempts.size(); ++tick) {
    const int before = rig.input().Frame();
    loop.Tick(tick == 0 ? 0 : 1.0 / 144);
    if (rig.input().Frame() == before) continue;  // no frame ran in this tick
    if (rig.runtime().SceneLoadCount() != load) {
      load = rig.runtime().SceneLoadCount();
      ++attempt;
      loadFrame = before;  // the frame the scene loaded in
      if (attempt < static_cast<int>(attempts.size()))
        for (int f : attempts[attempt])
          rig.input().Tap(loadFrame + f + (attempt == pauseAttempt && f > 40 ? 50 : 0), {640, 430});
    }
    if (attempt == pauseAttempt && rig.input().Frame() == loadFrame + 40) {
      rig.gm()->Pause(true);
      rig.Frame(50);
      rig.gm()->Pause(false);
    }
  }
  return recorder->Lines();
}

}  // namespace

TEST(PlayRecorder, EachAttemptReplaysHeadlessToTheSameOutcomeAtTheSameFrame) {
  eng::LogCapture quiet;
  test::TempDir tmp;
  const std::string file = eng::Files::JoinPath(tmp.Path(), "run.txt");
  // Level 2: a jump too early lands on the spikes; then the stored replay.
  const std::vector<std::vector<int>> attempts = {{10, 115}, {10}, {10, 142}};
  std::vector<std::string> lines = RecordAttempts(2, attempts, file);
  ASSERT_EQ(lines.size(), 3u);
  std::string text;
  ASSERT_TRUE(eng::Files::ReadAllText(file, text));
  EXPECT_EQ(text, lines[0] + "\n" + lines[1] + "\n" + lines[2] + "\n") << "the file holds every line";
  const char* outcomes[] = {"dead", "dead", "completed"};
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(lines[i]);
    nlohmann::json line = nlohmann::json::parse(lines[i]);
    EXPECT_EQ(line["level"], 2);
    EXPECT_EQ(line["outcome"], outcomes[i]);
    EXPECT_FALSE(line.contains("exact"));
    PlayOptions o;
    o.level = line["level"];
    ASSERT_TRUE(ParseTapList(line["taps"], o.taps));
    EXPECT_EQ(o.taps, attempts[i]);
    PlayResult headless;
    std::string error;
    ASSERT_TRUE(RunHeadlessPlay(o, headless, error)) << error;
    EXPECT_EQ(headless.outcome, line["outcome"]);
    EXPECT_EQ(headless.frame, line["frame"]);
  }
}

TEST(PlayRecorder, APausedAttemptLeavesThePauseOutAndReplaysTheSame) {
  eng::LogCapture quiet;
  test::TempDir tmp;
  const std::string file = eng::Files::JoinPath(tmp.Path(), "run.txt");
  std::vector<std::string> lines = RecordAttempts(2, {{10, 142}}, file, 0);
  ASSERT_EQ(lines.size(), 1u);
  nlohmann::json line = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(line["outcome"], "completed");
  EXPECT_FALSE(line.contains("exact"));
  // The taps after the pause keep their frames of play, and the run replays.
  EXPECT_EQ(line["taps"], "10,142");
  PlayOptions o;
  o.level = 2;
  ASSERT_TRUE(ParseTapList(line["taps"], o.taps));
  PlayResult headless;
  std::string error;
  ASSERT_TRUE(RunHeadlessPlay(o, headless, error)) << error;
  EXPECT_EQ(headless.outcome, "completed");
  EXPECT_EQ(headless.frame, line["frame"]);
}

TEST(PlayRecorder, AnAttemptLeftBeforeItsEndIsUnfinished) {
  eng::LogCapture quiet;
  test::TempDir tmp;
  const std::string file = eng::Files::JoinPath(tmp.Path(), "run.txt");
  {
    PlayRig rig;
    PlayRecorder::Install(rig.runtime(), file);
    ASSERT_EQ(LevelStart::Start(LevelSource::BuiltIn(3)), StartResult::Started);
    rig.input().Tap(10, {640, 430});
    rig.Frame(100);
  }
  std::string text;
  ASSERT_TRUE(eng::Files::ReadAllText(file, text));
  nlohmann::json line = nlohmann::json::parse(text);
  EXPECT_EQ(line["level"], 3);
  EXPECT_EQ(line["outcome"], "unfinished");
  EXPECT_EQ(line["taps"], "10");
}
