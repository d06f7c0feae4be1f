#pragma once

#include <chrono>
#include <string>
#include <vector>

namespace eng {

// What frames cost, for `--stats`: the work of each game frame (everything
// Runtime::Frame does, a scene load at its start included, but not the wait
// to hand the picture to the screen) and that hand-over on its own. Off
// unless one is installed; the runtime and the renderer report to the one in
// force.
class FrameStats {
 public:
  using Clock = std::chrono::steady_clock;

  FrameStats();

  static FrameStats* Current();
  // Null stops the recording.
  static void Install(FrameStats* stats);

  // Called by Runtime::Frame around a frame.
  void BeginFrame();
  void EndFrame();
  // Called by Runtime::Draw around a drawing between frames (a held scene's
  // pictures arriving, a window uncovered): the thread is as busy as in a
  // frame and the next frame waits for it, so its work is added to the next
  // frame's.
  void BeginBetween();
  void EndBetween();
  // Drawings between frames so far, and the longest one's work in seconds.
  size_t Betweens() const { return betweens_; }
  double BetweenMax() const { return betweenMax_; }
  // One frame's work in seconds (EndFrame measures it; tests give it).
  void AddWork(double seconds);
  // Called by the renderer: seconds spent presenting a picture.
  void AddPresent(double seconds);
  // Called by the runtime as it begins to build a scene: the time from the
  // start of that frame to the next picture presented is the scene's.
  void SceneLoading(const std::string& name);
  // Scenes built and how long each took to reach the screen (seconds; a
  // scene replaced before it was shown is left out).
  struct SceneShown {
    std::string name;
    double seconds = 0;
    size_t buildFrame = 0, shownFrame = 0;  // frame numbers, 0 the first
  };
  const std::vector<SceneShown>& Scenes() const { return scenes_; }

  struct Percentiles {
    double p50 = 0, p90 = 0, p99 = 0, max = 0;  // seconds
  };
  // Nearest-rank percentiles; all zero without samples.
  static Percentiles Of(std::vector<double> samples);

  const std::vector<double>& Work() const { return work_; }
  const std::vector<double>& Present() const { return present_; }
  // Seconds from this object's creation to the first picture presented; negative before.
  double FirstPresent() const { return firstPresent_; }

  // Frames whose work the report lists one by one, from the first.
  static constexpr size_t kFirstFrames = 6;

  // One line of JSON: frames, work and present percentiles in milliseconds
  // (and the worst work after the first frame, which builds the first
  // scene, the three slowest frames as [number, ms], 0 the first, and the
  // work of each of the first kFirstFrames frames), the
  // first picture's time, each scene change after the first scene with the
  // time to its first picture and, apart, with the work of the frame that
  // built it, the worst work of the frames from that one to the one that
  // showed it and how many they were, the drawings between frames (how
  // many, the longest), plus the figures given.
  std::string Report(long texturesMade, double peakMiB) const;

 private:
  Clock::time_point created_;
  Clock::time_point frameStart_;
  bool inFrame_ = false;
  bool inBetween_ = false;
  double presentInFrame_ = 0;
  Clock::time_point betweenStart_;
  double presentInBetween_ = 0;
  double owedWork_ = 0;  // between frames, not yet added to a frame's
  size_t betweens_ = 0;
  double betweenMax_ = 0;
  double firstPresent_ = -1;
  std::vector<double> work_;
  std::vector<double> present_;
  std::vector<SceneShown> scenes_;
  std::string loading_;  // a scene built and not yet shown
  Clock::time_point loadingSince_;
  size_t loadingFrame_ = 0;
};

}  // namespace eng
