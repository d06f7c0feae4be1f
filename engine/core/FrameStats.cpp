/*
 * Measures how long frames and screen presents take and turns the record into one line of JSON.
 * Begin and End calls bracket a stretch of work on a steady clock, and presents reported inside it
 * are subtracted, so waiting for the screen is not counted as work. Work done between frames is
 * held in `owedWork_` until the next EndFrame. SceneLoading opens a pending scene that the next
 * AddPresent closes. Report only reads what has gathered.
 */
#include "engine/core/FrameStats.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace eng {

namespace {
FrameStats* g_current = nullptr;

double Seconds(FrameStats::Clock::duration d) { return std::chrono::duration<double>(d).count(); }
}  // namespace

FrameStats::FrameStats() : created_(Clock::now()) {
  // An hour of frames without growing.
  work_.reserve(216000);
  // 216000 is 60 frames a second for 3600 seconds; reserving up front keeps a reallocation out of
  // the frames being measured.
  present_.reserve(216000);
}

FrameStats* FrameStats::Current() { return g_current; }

void FrameStats::Install(FrameStats* stats) { g_current = stats; }

void FrameStats::BeginFrame() {
  frameStart_ = Clock::now();
  inFrame_ = true;
  presentInFrame_ = 0;
}

void FrameStats::EndFrame() {
  if (!inFrame_) return;
  inFrame_ = false;
  // A frame spanning 10 ms with 7 ms of presenting and 2 ms owed is recorded as 5 ms. The clamp
  // covers only this frame's own part, so owed work is kept even if the reported present time
  // exceeds the span.
  AddWork(std::max(0.0, Seconds(Clock::now() - frameStart_) - presentInFrame_) + owedWork_);
  owedWork_ = 0;
}

void FrameStats::BeginBetween() {
  // Inside a frame the drawing is already part of that frame's span; leaving `inBetween_` false
  // makes the matching EndBetween do nothing, so it is not counted twice.
  if (inFrame_) return;
  betweenStart_ = Clock::now();
  inBetween_ = true;
  presentInBetween_ = 0;
}

void FrameStats::EndBetween() {
  if (!inBetween_) return;
  inBetween_ = false;
  const double work = std::max(0.0, Seconds(Clock::now() - betweenStart_) - presentInBetween_);
  // Several drawings before one frame add up here, while `betweenMax_` keeps the longest single
  // one.
  owedWork_ += work;
  ++betweens_;
  betweenMax_ = std::max(betweenMax_, work);
}

void FrameStats::AddWork(double seconds) { work_.push_back(seconds); }

void FrameStats::SceneLoading(const std::string& name) {
  loading_ = name;
  // A second call before a present overwrites the pending scene, which is how a scene replaced
  // before it was shown gets no entry.
  loadingSince_ = inFrame_ ? frameStart_ : Clock::now();
  loadingFrame_ = work_.size();  // this frame's, or the next one's between frames
}

void FrameStats::AddPresent(double seconds) {
  present_.push_back(seconds);
  if (!loading_.empty()) {
    // EndFrame has not yet pushed the current frame, so the size is its number; between frames it
    // is the next frame's, where that drawing's work will land. Built in frame 10 and presented in
    // frame 12, a scene stores 10 and 12.
    scenes_.push_back({loading_, Seconds(Clock::now() - loadingSince_), loadingFrame_, work_.size()});
    // Without this, every later present would record the same scene again.
    loading_.clear();
  }
  if (inFrame_) presentInFrame_ += seconds;
  if (inBetween_) presentInBetween_ += seconds;
  if (firstPresent_ < 0) firstPresent_ = Seconds(Clock::now() - created_);
}

// Takes a copy because sorting would destroy the frame order that the histories are indexed by.
FrameStats::Percentiles FrameStats::Of(std::vector<double> samples) {
  Percentiles p;
  if (samples.empty()) return p;
  std::sort(samples.begin(), samples.end());
  auto rank = [&](double q) {
    const size_t n = samples.size();
    // With 10 samples, q = 0.50 gives rank 5 (index 4) and q = 0.99 gives ceil(9.9) = 10, the
    // largest. The clamp keeps the rank within 1 to n before 1 is taken off.
    size_t i = static_cast<size_t>(std::ceil(q * static_cast<double>(n)));
    return samples[std::clamp<size_t>(i, 1, n) - 1];
  };
  p.p50 = rank(0.50);
  p.p90 = rank(0.90);
  p.p99 = rank(0.99);
  p.max = samples.back();
  return p;
}

std::string FrameStats::Report(long texturesMade, double peakMiB) const {
  const Percentiles w = Of(work_), pr = Of(present_);
  // The first frame builds the first scene: apart, the rest of the run's worst.
  const double later = work_.size() > 1 ? *std::max_element(work_.begin() + 1, work_.end()) : 0.0;
  // The slowest frames by number (0 is the first), to find what a hitch is.
  std::vector<size_t> order(work_.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  const size_t shown = std::min<size_t>(3, order.size());
  // Equal times put the earlier frame first, so the order is repeatable: work of 5, 9, 9, 2 ms
  // lists frames 1, 2, 0.
  std::partial_sort(order.begin(), order.begin() + static_cast<long>(shown), order.end(),
                    [&](size_t a, size_t b) { return work_[a] > work_[b] || (work_[a] == work_[b] && a < b); });
  std::string slowest = "[";
  for (size_t k = 0; k < shown; ++k) {
    char item[48];
    std::snprintf(item, sizeof item, "%s[%zu,%.3f]", k ? "," : "", order[k], work_[order[k]] * 1e3);
    slowest += item;
  }
  slowest += "]";
  // A level's start, frame by frame: the build and the frames that prepare it.
  std::string first = "[";
  for (size_t k = 0; k < std::min<size_t>(kFirstFrames, work_.size()); ++k) {
    char item[24];
    std::snprintf(item, sizeof item, "%s%.3f", k ? "," : "", work_[k] * 1e3);
    first += item;
  }
  first += "]";
  // The first scene's time is the launch's (first_present_ms).
  std::string changes = "[";
  for (size_t k = 1; k < scenes_.size(); ++k) {
    char item[96];
    std::snprintf(item, sizeof item, "%s[\"%.40s\",%.1f]", k > 1 ? "," : "", scenes_[k].name.c_str(),
                  scenes_[k].seconds * 1e3);
    changes += item;
  }
  changes += "]";
  std::string builds = "[";
  for (size_t k = 1; k < scenes_.size(); ++k) {
    const SceneShown& sc = scenes_[k];
    double build = 0, worst = 0;
    // The shown frame may not have ended yet when the report is made, so the bound on `work_`
    // stops the loop at the frames recorded so far.
    for (size_t f = sc.buildFrame; f <= sc.shownFrame && f < work_.size(); ++f) {
      if (f == sc.buildFrame) build = work_[f];
      worst = std::max(worst, work_[f]);
    }
    char item[128];
    std::snprintf(item, sizeof item, "%s[\"%.40s\",%.3f,%.3f,%zu]", k > 1 ? "," : "", sc.name.c_str(), build * 1e3,
                  worst * 1e3, sc.shownFrame - sc.buildFrame + 1);
    builds += item;
  }
  builds += "]";
  // `slowest` and `first` hold at most 3 and 6 short items, so they can go through a fixed buffer.
  // The two scene lists grow with the run and are joined as strings instead.
  char buf[1024];
  std::snprintf(buf, sizeof buf,
                "{\"frames\":%zu,\"work_ms\":{\"p50\":%.3f,\"p90\":%.3f,\"p99\":%.3f,\"max\":%.3f,"
                "\"max_after_first\":%.3f,\"slowest\":%s,\"first\":%s},"
                "\"presented\":%zu,\"present_ms\":{\"p50\":%.3f,\"p90\":%.3f,\"p99\":%.3f,\"max\":%.3f},"
                "\"first_present_ms\":%.1f,\"scene_changes_ms\":",
                work_.size(), w.p50 * 1e3, w.p90 * 1e3, w.p99 * 1e3, w.max * 1e3, later * 1e3, slowest.c_str(), first.c_str(), present_.size(), pr.p50 * 1e3,
                pr.p90 * 1e3, pr.p99 * 1e3, pr.max * 1e3, firstPresent_ < 0 ? -1.0 : firstPresent_ * 1e3);
  char tail[160];
  std::snprintf(tail, sizeof tail, ",\"between_frames\":{\"count\":%zu,\"max_ms\":%.3f},\"peak_mib\":%.1f,\"textures_made\":%ld}",
                betweens_, betweenMax_ * 1e3, peakMiB, texturesMade);
  return buf + changes + ",\"scene_builds_ms\":" + builds + tail;
}

}  // namespace eng
