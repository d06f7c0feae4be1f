/*
 * Searches a level for winning taps by playing it many times over, and traces single plays frame
 * by frame. SearchLevel starts from one tap at frame 10 and lengthens the tries it keeps by one
 * tap per depth, playing each batch through a BranchRunner; Score ranks the results and KeepVaried
 * picks the next frontier. A win is thinned by WithoutNeedlessTaps on the same runner and then
 * replayed by TraceReplay, which drives a ReplayTracer. Tap lists are expected in ascending frame
 * order.
 */
#include "content/LevelSearch.h"

#include <algorithm>
#include <cstdio>
#include <set>
#include <thread>

#include "content/BranchRunner.h"
#include "content/PlayRunner.h"
#include "engine/core/Runtime.h"
#include "game/objects/Target.h"
#include "game/objects/Treasure.h"

namespace {

// No two taps closer than this (a person's quickest double tap).
constexpr int kMinGap = 8;
// A death is answered in the frames before it, every kStep frames; earlier
// frames sparser.
constexpr int kWindow = 100;
constexpr int kStep = 2;
// Caps a job at its last tap plus this many frames, or at maxFrames if that comes sooner: a last
// tap at 100 is played to frame 700 at most.
constexpr int kHorizon = 600;
// A character standing still is given a few of the hazards' cycles of
// waiting; where nothing else moves (BranchRunner::Static), a few frames.
constexpr int kStillWait = 480;
constexpr int kStillTaps = 16;

using Try = SearchTry;

}  // namespace

ReplayTrace TraceReplay(const std::shared_ptr<LevelData>& level, const std::vector<int>& taps, int maxFrames) {
  ReplayTracer tracer;
  if (tracer.Start(level, taps, maxFrames))
    while (!tracer.Step()) {
    }
  return tracer.Result();
}

bool ReplayTracer::Start(const std::shared_ptr<LevelData>& level, const std::vector<int>& taps, int maxFrames) {
  PlayOptions o;
  o.record = level;
  std::string error;
  taps_ = taps;
  maxFrames_ = maxFrames;
  if (!run_.Start(o, error)) {
    trace_.outcome = "unplayable";
    return false;
  }
  started_ = true;
  for (int f : taps) run_.Tap(f);
  return true;
}

// A run that never started counts as done, so loops over Step end at once.
bool ReplayTracer::Done() const { return !started_ || run_.Finished() || run_.Frame() >= maxFrames_; }

bool ReplayTracer::Step() {
  if (Done()) return true;
  const int frame = run_.Frame();
  run_.Step();
  // `frame` was read before the step, so this passes every tap due by the frame just played. Two
  // taps passed before the character is next present leave a single tap point.
  while (nextTap_ < taps_.size() && taps_[nextTap_] <= frame) {
    ++nextTap_;
    tapped_ = true;
  }
  // Goal positions are taken once, after the first step that finds any; a goal that moves later is
  // still measured from where it was then.
  if (goals_.empty()) {
    for (Treasure* t : eng::Runtime::Current().FindObjectsOfType<Treasure>()) goals_.push_back(t->transform()->Position());
    for (Target* t : eng::Runtime::Current().FindObjectsOfType<Target>()) goals_.push_back(t->transform()->Position());
  }
  PlayerProbe p = run_.Player();
  if (p.present) {
    eng::Vector2 at{p.position.x, p.position.y};
    if (tapped_) trace_.tapPoints.push_back(at);
    tapped_ = false;
    for (const eng::Vector3& g : goals_) {
      float d = eng::Vector3::Distance(p.position, g);
      if (d < nearest_) {
        nearest_ = d;
        trace_.nearest = at;
      }
    }
    // A point is kept only if it lies at least 0.05 from the last one kept, and then only on every
    // third frame or when the run finishes.
    bool moved = trace_.path.points.empty() || eng::Vector2::Distance(trace_.path.points.back(), at) >= 0.05f;
    if (p.playing && moved && (run_.Frame() % 3 == 0 || run_.Finished())) trace_.path.points.push_back(at);
  }
  return Done();
}

ReplayTrace ReplayTracer::Result() const {
  ReplayTrace t = trace_;
  if (!started_) return t;
  PlayResult r = run_.Result();
  t.outcome = r.outcome;
  t.frame = r.frame;
  PlayerProbe p = run_.Player();
  char buf[160];
  std::snprintf(buf, sizeof buf, "%d %a %a %a %a", r.frame, static_cast<double>(p.position.x),
                static_cast<double>(p.position.y), static_cast<double>(p.velocity.x),
                static_cast<double>(p.velocity.y));
  t.finalState = buf;
  return t;
}

std::vector<int> WithoutNeedlessTaps(BranchRunner& runner, std::vector<int> taps, int maxFrames) {
  auto without = [](std::vector<int> t, size_t i) {
    t.erase(t.begin() + static_cast<long>(i));
    return t;
  };
  auto job = [&](const std::vector<int>& t) {
    BranchRunner::Job j;
    j.taps = t;
    j.maxFrames = std::min(maxFrames, t.back() + kHorizon);
    return j;
  };
  // Every removal from the list as given, in one batch first: most wins
  // need all their taps, and then that batch is the only one.
  std::vector<BranchRunner::Job> batch;
  // Runs from the last index down to 1, so index 0 is never removed and the shortened list is
  // never empty, which job's t.back() relies on.
  for (size_t i = taps.size(); i-- > 1;) batch.push_back(job(without(taps, i)));
  std::vector<BranchRunner::Outcome> first = runner.Run(batch);
  bool changed = false;
  // `k` walks the batch in the order it was built. Once a tap has gone, those outcomes describe
  // other lists: with {10, 50, 90}, if {10, 50} wins, the batch's {10, 90} no longer applies and
  // {10} is played instead.
  for (size_t k = 0, i = taps.size(); i-- > 1; ++k) {
    std::vector<int> t = without(taps, i);
    const bool wins = changed ? runner.Run({job(t)})[0].result.outcome == "completed"
                              : first[k].result.outcome == "completed";
    if (wins) {
      taps = std::move(t);
      changed = true;
    }
  }
  return taps;
}

LevelSearchResult SearchLevel(const std::shared_ptr<LevelData>& level, const LevelSearchLimits& limits,
                              const std::function<void(int, long)>& progress) {
  LevelSearchResult out;
  BranchRunner runner;
  PlayOptions o;
  o.record = level;
  o.maxFrames = limits.maxFrames;
  // hardware_concurrency may return 0 when the count is unknown, hence the floor of one.
  int jobs = limits.jobs > 0 ? limits.jobs : static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  if (!runner.Open(o, jobs, out.message)) return out;
  auto job = [&](const std::vector<int>& taps) {
    BranchRunner::Job j;
    j.taps = taps;
    j.maxFrames = std::min(limits.maxFrames, taps.back() + kHorizon);
    return j;
  };
  std::vector<int> won;
  std::vector<Try> frontier;
  {
    auto first = runner.Run({job({10})});
    frontier.push_back({{10}, first[0].result, first[0].stillFrom});
    if (first[0].result.outcome == "completed") won = {10};
  }
  Try best = frontier[0];
  std::set<uint64_t> seen;
  for (int d = 0; d < limits.depth && won.empty() && !frontier.empty(); ++d) {
    std::vector<BranchRunner::Job> batch;
    std::vector<size_t> parent;
    for (size_t p = 0; p < frontier.size(); ++p) {
      const Try& t = frontier[p];
      int last = t.taps.back(), end = t.result.frame;
      // For a last tap at 10 and a death at 200, this gives 100: the sparse loop adds 18, 24, ...
      // 96 and the dense one 100, 102, ... 198.
      int from = std::max(last + kMinGap, end - kWindow), stride = kStep;
      if (t.result.outcome == "timeout") {
        // Starting right after the gap leaves the sparse loop empty. With a last tap at 10,
        // stillFrom 50 and a static level, the frames are 18, 22, ... 62.
        from = last + kMinGap;
        stride = kStep * 2;
        if (t.stillFrom >= 0) end = std::min(end, t.stillFrom + (runner.Static() ? kStillTaps : kStillWait));
      }
      std::vector<int> frames;
      for (int f = last + kMinGap; f < from; f += stride * 3) frames.push_back(f);
      for (int f = from; f < end; f += stride) frames.push_back(f);
      for (int f : frames) {
        std::vector<int> taps = t.taps;
        taps.push_back(f);
        batch.push_back(job(taps));
        parent.push_back(p);
      }
    }
    std::vector<BranchRunner::Outcome> res = runner.Run(batch);
    std::vector<Try> next;
    for (size_t k = 0; k < batch.size(); ++k) {
      const PlayResult& n = res[k].result;
      const PlayResult& pr = frontier[parent[k]].result;
      if (res[k].lastTapIdle) continue;
      // Same death frame and same distance left as the parent: the added tap gained nothing, so
      // the try is dropped.
      if (n.outcome == "dead" && pr.outcome == "dead" && n.frame == pr.frame && n.pathToGoal == pr.pathToGoal) continue;
      if (n.outcome == "completed") {
        won = batch[k].taps;
        break;
      }
      // A key of 0 is never treated as a duplicate; other keys are remembered across all depths.
      if (res[k].key != 0 && !seen.insert(res[k].key).second) continue;
      next.push_back({batch[k].taps, n, res[k].stillFrom});
    }
    if (progress) progress(d + 1, runner.Played());
    std::stable_sort(next.begin(), next.end(), [](const Try& a, const Try& b) { return a.Score() > b.Score(); });
    // Must come before KeepVaried, which moves tries out of `next`. The best is held apart because
    // a later depth may do worse.
    if (!next.empty() && next[0].Score() > best.Score()) best = next[0];
    frontier = KeepVaried(next, limits.beam, 8, 40);
  }
  if (!won.empty()) {
    won = WithoutNeedlessTaps(runner, won, limits.maxFrames);
    // The proof: a fresh play scene from frame 0.
    ReplayTrace proof = TraceReplay(level, won, limits.maxFrames);
    if (proof.outcome == "completed") {
      out.kind = LevelSearchResult::Kind::Won;
      out.taps = won;
      out.path = proof.path;
      out.tapPoints = proof.tapPoints;
      return out;
    }
    // `kind` is still Failed here, its default.
    out.message = "the taps found did not win again from the start";
    return out;
  }
  ReplayTrace tried = TraceReplay(level, best.taps, limits.maxFrames);
  out.kind = LevelSearchResult::Kind::NoWay;
  out.taps = best.taps;
  out.path = tried.path;
  out.furthest = tried.nearest;
  out.tapPoints = tried.tapPoints;
  return out;
}

double SearchTry::Score() const {
  // Distance dominates: the bonus of 100 is worth 0.1 of pathToGoal. At equal distance a death at
  // frame 2400 earns only 24, so the timeout still ranks higher.
  if (result.outcome == "timeout") return -result.pathToGoal * 1000.0 + 100.0 - taps.back() * 0.001;
  return -result.pathToGoal * 1000.0 + result.frame * 0.01;
}

std::vector<SearchTry> KeepVaried(std::vector<SearchTry>& sorted, int beam, int spread, int stuckSpread) {
  std::vector<SearchTry> kept;
  for (SearchTry& n : sorted) {
    if (static_cast<int>(kept.size()) >= beam) break;
    int sp = n.result.outcome == "timeout" ? stuckSpread : spread;
    bool near = false;
    for (const SearchTry& k : kept)
      if (k.taps.size() == n.taps.size() && std::equal(k.taps.begin(), k.taps.end() - 1, n.taps.begin()) &&
          std::abs(k.taps.back() - n.taps.back()) < sp)
        near = true;
    if (!near) kept.push_back(std::move(n));
  }
  return kept;
}
