#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "content/PlaySession.h"
#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"
#include "game/flow/LevelStart.h"
#include "tests/support/StoredTaps.h"

namespace {

using test::StoredTaps;

struct Outputs {
  std::vector<uint64_t> outputs;  // a hash of the output's pixels every few frames
  long presented = 0, inPart = 0;
};

// The replay played headless with every frame drawn, as in the window; the
// output as the frames left it is read (not drawn again) every few frames.
Outputs Play(int level, const std::vector<int>& taps, bool changesOnly) {
  eng::LogCapture quiet;
  PlaySession::Options o;
  o.pictures = true;
  o.everyFrame = true;
  o.drawChangesOnly = changesOnly;
  PlaySession session(o);
  Outputs run;
  if (session.Start(LevelSource::BuiltIn(level)) != StartResult::Started) return run;
  for (int f : taps) session.TapAtFrame(f);
  eng::RenderSystem& render = *session.render();
  const int frames = taps.back() + 420;  // past the end and through its dialog
  std::vector<uint8_t> rgba;
  for (int frame = 0; frame < frames; ++frame) {
    session.Frame();
    if (frame % 7 != 6) continue;
    int w = 0, h = 0;
    if (!render.ReadOutput(rgba, w, h)) return run;
    uint64_t hash = 1469598103934665603ull;  // FNV-1a
    for (uint8_t b : rgba) hash = (hash ^ b) * 1099511628211ull;
    run.outputs.push_back(hash);
  }
  run.presented = render.FramesPresented();
  run.inPart = render.FramesDrawnInPart();
  return run;
}

// Frames drawn only where they changed (the software renderer's way), over
// a whole replay of a level and its end dialog, leave the output exactly
// as frames drawn whole do.
class ChangedAreasInPlay : public ::testing::TestWithParam<int> {};

TEST_P(ChangedAreasInPlay, TheOutputIsThatOfWholeFramesThroughoutAReplay) {
  const int level = GetParam();
  const std::vector<int> taps = StoredTaps(level);
  ASSERT_FALSE(taps.empty()) << "no stored replay for level " << level;
  const Outputs whole = Play(level, taps, false);
  const Outputs inPart = Play(level, taps, true);
  ASSERT_GT(whole.outputs.size(), 20u);
  ASSERT_EQ(inPart.outputs.size(), whole.outputs.size());
  for (size_t i = 0; i < whole.outputs.size(); ++i)
    ASSERT_EQ(inPart.outputs[i], whole.outputs[i]) << "level " << level << ", frame " << i * 7 + 6;
  EXPECT_EQ(whole.inPart, 0);
  EXPECT_EQ(inPart.presented, whole.presented);
  // Most frames that were drawn changed only in part.
  EXPECT_GT(inPart.inPart, inPart.presented / 2) << "level " << level;
}

INSTANTIATE_TEST_SUITE_P(Levels, ChangedAreasInPlay, ::testing::Values(1, 6, 12),
                         [](const ::testing::TestParamInfo<int>& info) {
                           return "Level" + std::to_string(info.param);
                         });

}  // namespace
