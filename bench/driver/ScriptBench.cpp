#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/PlayRunner.h"
#include "content/PlaySession.h"
#include "driver/FrameClock.h"
#include "driver/ScriptRunner.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "engine/render/RenderSystem.h"
#include "game/level/LevelData.h"

namespace {

// A level that is played for the whole minute: the character runs from the
// door into a wall and stays there, the treasure is out of reach on a high
// shelf, and saws, flyers and spike balls move about above.
class MinuteLevel {
 public:
  MinuteLevel() {
    char pattern[] = "/tmp/qf-bench-XXXXXX";
    if (const char* made = ::mkdtemp(pattern)) folder_ = made;
    LevelData data;
    auto add = [&](const char* path, int col, int row, eng::Vector3 target = {}, int mode = 0) {
      LevelObjectData o;
      o.path = path;
      o.pos = {-4.68f + 0.72f * col, 2.52f - 0.72f * row, 0};
      o.scale = {1, 1, 1};
      o.target = target;
      o.movingMode = static_cast<MovingMode>(mode);
      data.objects.push_back(o);
    };
    for (int c = 0; c < 14; ++c) add("Bricks/Ground", c, 7);
    add("Objects/Door", 1, 6);
    for (int r = 4; r <= 6; ++r) add("Bricks/Block", 11, r);
    add("Bricks/Block", 13, 1);
    add("Objects/Treasure", 13, 0);
    for (int c : {3, 6, 9}) add("Traps/Saw", c, 1);
    add("Traps/Flyer", 4, 3);
    add("Traps/Flyer", 8, 3);
    add("Traps/SpikeBall", 2, 2, {-4.68f + 0.72f * 6, 2.52f - 0.72f * 2, 0}, 0);
    add("Traps/SpikeBall", 10, 2, {-4.68f + 0.72f * 10, 2.52f - 0.72f * 1, 0}, 1);
    path_ = folder_ + "/minute.json";
    eng::Files::WriteAllText(path_, data.ToJsonString());
  }
  ~MinuteLevel() {
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  const std::string& Path() const { return path_; }

 private:
  std::string folder_;
  std::string path_;
};

const MinuteLevel& Level() {
  static MinuteLevel level;
  return level;
}

constexpr int kFrames = 3600;
// The first frame builds the scene; a tap at frame 10 opens the door, as
// `--taps 10` does; the rest of the minute is waited out.
const char* const kScript = "wait 9\ntap 640 432\nwait 3588\n";

// `quillfen --headless --play-file minute.json --taps 10 --max-frames 3600`.
void BM_PlayCommandMinute(benchmark::State& state) {
  eng::Log::SetEcho(false);
  for (auto _ : state) {
    PlayOptions o;
    o.levelFile = Level().Path();
    o.taps = {10};
    o.maxFrames = kFrames;
    PlayResult r;
    std::string error;
    if (!RunHeadlessPlay(o, r, error) || r.outcome != "timeout" || r.frame != kFrames) {
      state.SkipWithError(("the minute did not run out: " + r.ToJson() + " " + error).c_str());
      return;
    }
  }
}
BENCHMARK(BM_PlayCommandMinute)->Unit(benchmark::kMillisecond);

// The same minute from a script, through the frame loop's hooks as the app
// runs it. With `appRender`, also the app's headless render system, which
// draws nothing until a screenshot asks.
void ScriptedMinute(benchmark::State& state, bool appRender) {
  eng::Log::SetEcho(false);
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  for (auto _ : state) {
    PlaySession session;
    eng::Runtime& rt = session.runtime();
    if (appRender) {
      eng::RenderSystem::Options ro;
      ro.headless = true;
      ro.drawEveryFrame = false;
      eng::RenderSystem::Install(rt, ro);
    }
    FrameClock::Install(rt, FrameClock::DefaultStart());
    std::string error;
    if (session.Start(LevelSource::File(Level().Path()), &error) != StartResult::Started) {
      state.SkipWithError(error.c_str());
      return;
    }
    script::Script s = script::ParseScript(kScript);
    ScriptHost host;
    host.runtime = &rt;
    host.input = &session.input();
    host.clock = rt.GetSystem<FrameClock>();
    std::string last;
    ScriptRunner runner(std::move(s.commands), host, [&](const std::string& line) { last = line; });
    eng::FrameLoop loop(rt);
    loop.SetHooks({[&] { return runner.BeforeFrame(); }, [&] { runner.AfterFrame(); }});
    while (!loop.Stopped()) loop.Tick(eng::FrameLoop::kFrame);
    runner.Finish();
    if (runner.Frames() != kFrames || runner.Failed()) {
      state.SkipWithError(("the script did not run the minute: " + last).c_str());
      return;
    }
  }
}

void BM_ScriptMinute(benchmark::State& state) { ScriptedMinute(state, false); }
BENCHMARK(BM_ScriptMinute)->Unit(benchmark::kMillisecond);

void BM_ScriptMinuteWithAppRender(benchmark::State& state) { ScriptedMinute(state, true); }
BENCHMARK(BM_ScriptMinuteWithAppRender)->Unit(benchmark::kMillisecond);

// What the driver alone adds to a frame: 3,600 empty frames of a bare
// runtime through the frame loop, with a waiting script's hooks (range 1) and
// without any (range 0).
void BM_EmptyMinuteHooks(benchmark::State& state) {
  eng::Log::SetEcho(false);
  const bool hooked = state.range(0) != 0;
  for (auto _ : state) {
    eng::Runtime rt;
    eng::ScriptedInput input;
    script::Script s = script::ParseScript("wait 3599\n");
    ScriptHost host;
    host.runtime = &rt;
    host.input = &input;
    ScriptRunner runner(std::move(s.commands), host, [](const std::string&) {});
    eng::FrameLoop loop(rt);
    if (hooked) {
      loop.SetHooks({[&] { return runner.BeforeFrame(); }, [&] { runner.AfterFrame(); }});
      while (!loop.Stopped()) loop.Tick(eng::FrameLoop::kFrame);
    } else {
      while (loop.FramesRun() < kFrames) loop.Tick(eng::FrameLoop::kFrame, kFrames - loop.FramesRun());
    }
    benchmark::DoNotOptimize(loop.FramesRun());
  }
}
BENCHMARK(BM_EmptyMinuteHooks)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
