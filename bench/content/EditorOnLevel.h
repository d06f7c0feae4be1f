#pragma once

#include <algorithm>
#include <chrono>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "bench/content/BenchLevel.h"
#include "bench/content/BenchScene.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/core/Scene.h"
#include "game/editor/LevelCheck.h"
#include "game/editor/LevelEditor.h"
#include "game/flow/Scenes.h"
#include "game/level/LevelData.h"

namespace bench {

// The editor on a level, as a maker who loaded it would have it, with its
// check; editor frames timed while waiting for the check or a replay.
struct EditorOnLevel {
  BenchScene s;
  std::vector<double> frameMs;  // every frame FramesUntil ran, wall time
  double longestCpuMs = 0;      // the most processor time one of them took

  explicit EditorOnLevel(const LevelData& level) { Open(level.ToJsonString()); }
  // A level read only once the rig's session is up (a built-in level's record
  // needs the session's catalogue).
  explicit EditorOnLevel(const std::function<LevelData()>& make) { Open(make().ToJsonString()); }
  void Open(const std::string& text) {
    LevelEditor::tempData = text;
    Scenes::Load(Scenes::LEVEL_EDITOR);
    s.rt->RunFrames(3);
  }
  LevelCheck* check() {
    eng::GameObject* c = s.rt->ActiveScene().Find("EditorUI");
    return c ? c->GetComponent<LevelCheck>() : nullptr;
  }
  // Editor frames, `gap` apart (the check's and the replays' processes run
  // meanwhile), until `done` or a minute has gone; the longest frame's wall
  // time, and the number of frames in `*frames`.
  template <class F>
  double FramesUntil(F done, int* frames, std::chrono::microseconds gap) {
    using Clock = std::chrono::steady_clock;
    double longest = 0;
    *frames = 0;
    const auto until = Clock::now() + std::chrono::seconds(60);
    while (!done() && Clock::now() < until) {
      const auto t0 = Clock::now();
      const double c0 = ThreadCpuMs();
      s.rt->RunFrames(1);
      const double ms = std::chrono::duration<double, std::milli>(Clock::now() - t0).count();
      longestCpuMs = std::max(longestCpuMs, ThreadCpuMs() - c0);
      longest = std::max(longest, ms);
      frameMs.push_back(ms);
      ++*frames;
      std::this_thread::sleep_for(gap);
    }
    return longest;
  }
  void ForgetFrames() {
    frameMs.clear();
    longestCpuMs = 0;
  }
  double MedianFrameMs() {
    if (frameMs.empty()) return 0;
    std::nth_element(frameMs.begin(), frameMs.begin() + static_cast<long>(frameMs.size() / 2), frameMs.end());
    return frameMs[frameMs.size() / 2];
  }
};

}  // namespace bench
