#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "content/PlaySession.h"
#include "content/scenes/GamePlayHud.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/ui/DialogsAhead.h"
#include "game/ui/HUDController.h"
#include "tests/support/StoredTaps.h"

namespace {

using test::StoredTaps;

struct EndRun {
  int openFrame = -1;             // the frame whose work opened the dialog
  int readiedFrame = -1;          // the frame the game told the HUD the end comes
  long picturesInOpenFrame = -1;  // rasterized or read from disk in that frame
  long textsOnFrames = -1;        // texts made at once from that frame to the dialog's rest
  std::vector<uint64_t> outputs;  // the output's pixels, every frame from the opening on
  float panelScaleOnOpen = -1;    // the panel's scale as the opening frame was drawn
};

uint64_t Hash(const std::vector<uint8_t>& rgba) {
  uint64_t hash = 1469598103934665603ull;  // FNV-1a
  for (uint8_t b : rgba) hash = (hash ^ b) * 1099511628211ull;
  return hash;
}

// A replay played headless with every frame drawn, as in the window. With
// `ahead`, once the game has told the HUD that the end comes, the HUD is
// told again with the device making pictures beside the frame, as in the
// window (here only while it asks, so that every other frame is drawn
// exactly as before), and what it asked for is waited for.
EndRun Play(int level, const std::vector<int>& taps, int lives, int pauseAt, const std::string& dialog, bool ahead) {
  eng::LogCapture quiet;
  PlaySession::Options o;
  o.pictures = true;
  o.everyFrame = true;
  PlaySession session(o);
  EndRun run;
  Attributes::set_lives(lives);
  // As a record, so that the lives are the case's own (a built-in level
  // started from the map buys lives with gems first).
  if (session.Start(LevelSource::Record(LevelManager::BuiltInRecord(level), level)) != StartResult::Started) return run;
  for (int f : taps) session.TapAtFrame(f);
  if (pauseAt >= 0) {
    session.Frame();  // laid out
    eng::GameObject* button = session.runtime().ActiveScene().Find(hud::kPauseButton);
    if (!button) return run;
    const eng::Rect r = eng::RectTransform::Of(button)->ScreenRect();
    session.TapAtFrame(pauseAt, {r.x + r.width / 2, r.y + r.height / 2});
  }
  eng::RenderSystem& render = *session.render();
  eng::RenderDevice& device = render.Device();
  std::vector<uint8_t> rgba;
  long texts = 0;
  for (int frame = 0; frame < taps.back() + 1500; ++frame) {
    const eng::RenderDevice::Stats before = device.GetStats();
    const long textsBefore = eng::Text::TotalMadeAtOnce();
    session.Frame();
    eng::Scene& scene = session.runtime().ActiveScene();
    eng::GameObject* hudObj = scene.Find("HUD");
    auto* hud = hudObj ? hudObj->GetComponent<HUDController>() : nullptr;
    DialogsAhead* readied = hud ? hud->ahead.Get() : nullptr;
    eng::GameObject* d = scene.Find(dialog);
    if (run.readiedFrame < 0 && readied && readied->ReadyCalls() > 0 && d && !d->ActiveSelf()) {
      run.readiedFrame = frame;
      if (ahead) {
        device.SetFinishMovingLater(true);
        if (dialog == hud::kGameOverDialog)
          hud->GameOverComing();
        else if (dialog == hud::kLevelCompleteDialog)
          hud->LevelCompleteComing();
        else
          readied->Ready(*d);  // the press on the pause button
        device.SetFinishMovingLater(false);
        device.FinishPreparing();
      }
    }
    if (run.openFrame < 0 && d && d->ActiveSelf()) {
      run.openFrame = frame;
      run.picturesInOpenFrame =
          device.GetStats().rasterized - before.rasterized + device.GetStats().fromDisk - before.fromDisk;
      texts = eng::Text::TotalMadeAtOnce() - textsBefore;
      if (eng::Transform* panel = d->transform().Find("Panel")) run.panelScaleOnOpen = panel->LocalScale().x;
    } else if (run.openFrame >= 0) {
      texts += eng::Text::TotalMadeAtOnce() - textsBefore;
    }
    if (run.openFrame >= 0) {
      int w = 0, h = 0;
      if (!render.ReadOutput(rgba, w, h)) return run;
      run.outputs.push_back(Hash(rgba));
      if (frame == run.openFrame + 20) break;  // the opening is 0.24 s
    }
  }
  run.textsOnFrames = texts;
  return run;
}

struct Case {
  const char* name;
  int level;
  int lives;         // at the start
  int dropLastTaps;  // taps left out of the stored replay
  int pauseAt;       // a tap on the pause button beginning at this frame; -1 none
  const char* dialog;
  int lead;                    // frames at least from the warning to the opening (a scripted tap
                               // lets go a frame after it presses; a finger holds on longer)
  bool opensAfterItsAnimator;  // by an event of an animator that runs after the dialog's
};

class EndDialogsAhead : public ::testing::TestWithParam<Case> {};

// The frame a level ends on, and the frames of its dialog popping in, lay
// out and rasterize none of the dialog's text once the HUD had it made as
// the end came (the treasure opening, the last life's death; the press on
// the pause button for the pause), and the frame it opens on makes no
// panel or button face; and every one of those frames shows exactly what
// it showed without.
TEST_P(EndDialogsAhead, TheEndFramesMakeNothingAndShowTheSame) {
  const Case& c = GetParam();
  std::vector<int> taps = StoredTaps(c.level);
  ASSERT_GT(static_cast<int>(taps.size()), c.dropLastTaps) << "no stored replay for level " << c.level;
  taps.resize(taps.size() - static_cast<size_t>(c.dropLastTaps));
  const EndRun before = Play(c.level, taps, c.lives, c.pauseAt, c.dialog, false);
  const EndRun after = Play(c.level, taps, c.lives, c.pauseAt, c.dialog, true);
  ASSERT_GE(before.openFrame, 0) << c.dialog << " never opened";
  ASSERT_EQ(after.openFrame, before.openFrame);
  // The game tells the HUD some frames before the dialog opens.
  ASSERT_GE(before.readiedFrame, 0);
  EXPECT_LE(before.readiedFrame + c.lead, before.openFrame);
  EXPECT_EQ(after.readiedFrame, before.readiedFrame);
  // Without, the opening makes its text and pictures on the frame; with,
  // no text, and the panel and the button face are there (the small
  // pictures drawn at the rectangle's size are made as before).
  EXPECT_GT(before.textsOnFrames, 0);
  EXPECT_EQ(after.textsOnFrames, 0);
  EXPECT_EQ(before.picturesInOpenFrame - after.picturesInOpenFrame, 2);
  ASSERT_EQ(after.outputs.size(), before.outputs.size());
  for (size_t i = 0; i < before.outputs.size(); ++i)
    EXPECT_EQ(after.outputs[i], before.outputs[i]) << c.name << ", frame " << before.openFrame + static_cast<int>(i);
}

// A dialog that opens after its own animator has run in the frame (the
// treasure's or the target's event, which runs after the HUD's animators)
// is still drawn in its opening's first pose on that frame (the open clip
// starts the panel at 0.6 of its size), not at full size for one frame
// before it pops in. One opened before (a pause, the last death, whose
// character animates before the HUD) is one frame's step in.
TEST_P(EndDialogsAhead, TheOpeningFrameShowsTheOpeningsFirstPose) {
  const Case& c = GetParam();
  std::vector<int> taps = StoredTaps(c.level);
  ASSERT_GT(static_cast<int>(taps.size()), c.dropLastTaps) << "no stored replay for level " << c.level;
  taps.resize(taps.size() - static_cast<size_t>(c.dropLastTaps));
  const EndRun run = Play(c.level, taps, c.lives, c.pauseAt, c.dialog, false);
  ASSERT_GE(run.openFrame, 0) << c.dialog << " never opened";
  const float start = 0.6f;
  const float oneFrameIn = start + (1.06f - start) * (1.0f / 60.0f) / 0.15f;  // the first key after is 1.06 at 0.15 s
  EXPECT_NEAR(run.panelScaleOnOpen, c.opensAfterItsAnimator ? start : oneFrameIn, 1e-4f) << c.name;
}

INSTANTIATE_TEST_SUITE_P(Ends, EndDialogsAhead,
                         ::testing::Values(Case{"Level12Complete", 12, 3, 0, -1, "LevelCompleteDialog", 6, true},
                                           Case{"Level15Complete", 15, 3, 0, -1, "LevelCompleteDialog", 6, true},
                                           Case{"Level41TargetReached", 41, 3, 0, -1, "LevelCompleteDialog", 6, true},
                                           Case{"Level15LastLife", 15, 1, 1, -1, "GameOverDialog", 6, false},
                                           Case{"Level15Paused", 15, 3, 1, 60, "PauseDialog", 1, false}),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

}  // namespace
