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
  work_.push_back(std::max(0.0, Seconds(Clock::now() - frameStart_) - presentInFrame_));
}

void FrameStats::AddPresent(double seconds) {
  present_.push_back(seconds);
  if (inFrame_) presentInFrame_ += seconds;
  if (firstPresent_ < 0) firstPresent_ = Seconds(Clock::now() - created_);
}

FrameStats::Percentiles FrameStats::Of(std::vector<double> samples) {
  Percentiles p;
  if (samples.empty()) return p;
  std::sort(samples.begin(), samples.end());
  auto rank = [&](double q) {
    const size_t n = samples.size();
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
  char buf[640];
  std::snprintf(buf, sizeof buf,
                "{\"frames\":%zu,\"work_ms\":{\"p50\":%.3f,\"p90\":%.3f,\"p99\":%.3f,\"max\":%.3f,"
                "\"max_after_first\":%.3f},"
                "\"presented\":%zu,\"present_ms\":{\"p50\":%.3f,\"p90\":%.3f,\"p99\":%.3f,\"max\":%.3f},"
                "\"first_present_ms\":%.1f,\"peak_mib\":%.1f,\"textures_made\":%ld}",
                work_.size(), w.p50 * 1e3, w.p90 * 1e3, w.p99 * 1e3, w.max * 1e3, later * 1e3, present_.size(), pr.p50 * 1e3,
                pr.p90 * 1e3, pr.p99 * 1e3, pr.max * 1e3, firstPresent_ < 0 ? -1.0 : firstPresent_ * 1e3, peakMiB,
                texturesMade);
  return buf;
}

}  // namespace eng
