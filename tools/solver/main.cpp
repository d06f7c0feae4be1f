// Finds tap frames that take the character from the door to the treasure,
// by a beam search over replays of the real play scene, headless.
//
//   solver LEVEL [--beam B] [--depth D]     a built-in level
//   solver --file PATH [...]                a level file
//   solver LEVEL --check F1,F2,...          how forgiving a replay is
// Prints "NNN: F1,F2,..." for a level it solved, or "NNN: unsolved". A
// found replay is then settled: each tap moves to the middle of the frames
// at which it still works (--no-settle keeps the first taps found), and a
// fairness summary goes to stderr.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/PlayRunner.h"
#include "engine/core/Log.h"

namespace {

struct Try {
  std::vector<int> taps;
  PlayResult result;
  double Score() const {
    if (result.outcome == "completed") return 1e12 - result.frame;
    // Closer to the goal first, then alive (stuck against a wall, say) over
    // dead, then longer alive; a stuck character has not lived longer for
    // waiting, so there the earlier last tap wins.
    if (result.outcome == "timeout") return -result.closestToGoal * 1000.0 + 100.0 - taps.back() * 0.001;
    return -result.closestToGoal * 1000.0 + result.frame * 0.01;
  }
};

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

bool Completes(const Try& t) { return t.result.outcome == "completed"; }

// The taps with tap i moved by `by` frames; empty when it would pass a
// neighbour. Moving the first tap (the door) moves the whole replay, as a
// player reacts to what the character does, not to the clock.
int gMinGap = 1;

std::vector<int> Shifted(std::vector<int> taps, size_t i, int by) {
  if (i == 0) {
    if (taps[0] + by < 1) return {};
    for (int& f : taps) f += by;
    return taps;
  }
  taps[i] += by;
  if (taps[i] < taps[i - 1] + gMinGap || (i + 1 < taps.size() && taps[i] + gMinGap > taps[i + 1])) return {};
  return taps;
}

// Frames around tap i (the others held) at which the replay still completes:
// the run of shifts without a failure that contains 0, within +-reach.
struct Window {
  int lo = 0, hi = 0;
};

template <class Run>
Window TapWindow(const std::vector<int>& taps, size_t i, int reach, Run&& run) {
  Window w;
  for (int dir : {-1, 1}) {
    for (int s = 1; s <= reach; ++s) {
      std::vector<int> t = Shifted(taps, i, dir * s);
      if (t.empty()) break;
      if (!Completes(run(t))) break;
      (dir < 0 ? w.lo : w.hi) = dir * s;
    }
  }
  return w;
}

// Drops the taps that change nothing (a tap in mid-air away from walls, a
// jump the character did not need).
template <class Run>
std::vector<int> Prune(std::vector<int> taps, Run&& run) {
  for (size_t i = taps.size(); i-- > 1;) {
    std::vector<int> fewer = taps;
    fewer.erase(fewer.begin() + static_cast<long>(i));
    if (Completes(run(fewer))) taps = fewer;
  }
  return taps;
}

// Moves every tap, in order, to the middle of its window, so that a stored
// replay does not sit on the edge of what works.
template <class Run>
std::vector<int> Settle(std::vector<int> taps, Run&& run) {
  // The first tap only opens the door; it stays where it is.
  for (int pass = 0; pass < 2; ++pass)
    for (size_t i = 1; i < taps.size(); ++i) {
      Window w = TapWindow(taps, i, 20, run);
      int mid = (w.lo + w.hi) / 2;
      if (mid == 0) continue;
      std::vector<int> moved = taps;
      moved[i] += mid;
      if (Completes(run(moved))) taps = moved;
    }
  return taps;
}

template <class Run>
int Narrowest(const std::vector<int>& taps, int reach, Run&& run) {
  int n = 1 << 20;
  for (size_t i = 0; i < taps.size(); ++i) {
    Window w = TapWindow(taps, i, reach, run);
    n = std::min(n, w.hi - w.lo + 1);
  }
  return n;
}

// Fairness of a replay: each tap's window, how often a single tap shifted by
// +-1 or +-2 frames still completes, and how often a replay with every tap
// shifted at random by up to `jitter` frames completes.
template <class Run>
void Report(const char* label, const std::vector<int>& taps, int jitter, int trials, Run&& run) {
  int single = 0, singleOk = 0;
  std::string windows;
  int narrowest = 1 << 20;
  for (size_t i = 0; i < taps.size(); ++i) {
    Window w = TapWindow(taps, i, 20, run);
    narrowest = std::min(narrowest, w.hi - w.lo + 1);
    windows += (i ? " " : "") + std::to_string(taps[i]) + "[" + std::to_string(w.lo) + ",+" + std::to_string(w.hi) + "]";
    for (int s : {-2, -1, 1, 2}) {
      std::vector<int> t = Shifted(taps, i, s);
      ++single;
      if (!t.empty() && Completes(run(t))) ++singleOk;
    }
  }
  std::mt19937 rng(12345);
  std::uniform_int_distribution<int> shift(-jitter, jitter);
  int jointOk = 0;
  for (int k = 0; k < trials; ++k) {
    std::vector<int> t = taps;
    int door = shift(rng);
    for (size_t j = 0; j < t.size(); ++j) t[j] = std::max(1, t[j] + door + (j ? shift(rng) : 0));
    std::sort(t.begin(), t.end());
    t.erase(std::unique(t.begin(), t.end()), t.end());
    if (Completes(run(t))) ++jointOk;
  }
  std::fprintf(stderr, "%s fairness: windows %s; narrowest %d frames; single +-1/2 shifts %d/%d; all taps +-%d at random %d/%d\n",
               label, windows.c_str(), narrowest, singleOk, single, jitter, jointOk, trials);
}

}  // namespace

int main(int argc, char** argv) {
  PlayOptions base;
  base.maxFrames = 2400;  // a level takes well under 40 s
  int beam = 10;
  int spread = 8;  // frames between the last taps of two tries in the beam
  int depth = 30;
  int step = 2;
  int window = 100;
  // No two taps closer than this: a person's quickest double tap takes about
  // a tenth of a second, and two jumps in consecutive frames stack.
  int minGap = 8;
  int horizon = 600;
  int candidates = 8;
  int fairFrames = 7;   // the narrowest tap window a fair replay may have   // replays to compare before choosing one
  int extraDepth = 2;   // taps beyond the first replay found to keep looking
  bool settle = true;
  int jitter = 2;
  int trials = 200;
  std::string check;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    if (a == "--beam" && i + 1 < argc) beam = std::atoi(argv[++i]);
    else if (a == "--depth" && i + 1 < argc) depth = std::atoi(argv[++i]);
    else if (a == "--step" && i + 1 < argc) step = std::max(1, std::atoi(argv[++i]));
    else if (a == "--window" && i + 1 < argc) window = std::atoi(argv[++i]);
    else if (a == "--file" && i + 1 < argc) base.levelFile = argv[++i];
    else if (a == "--max-frames" && i + 1 < argc) base.maxFrames = std::atoi(argv[++i]);
    else if (a == "--check" && i + 1 < argc) check = argv[++i];
    else if (a == "--jitter" && i + 1 < argc) jitter = std::max(0, std::atoi(argv[++i]));
    else if (a == "--trials" && i + 1 < argc) trials = std::max(0, std::atoi(argv[++i]));
    else if (a == "--no-settle") settle = false;
    else if (a == "--fair" && i + 1 < argc) fairFrames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--spread" && i + 1 < argc) spread = std::max(1, std::atoi(argv[++i]));
    else if (a == "--candidates" && i + 1 < argc) candidates = std::max(1, std::atoi(argv[++i]));
    else if (a == "--extra-depth" && i + 1 < argc) extraDepth = std::max(0, std::atoi(argv[++i]));
    else if (a == "--horizon" && i + 1 < argc) horizon = std::max(60, std::atoi(argv[++i]));
    else if (a == "--min-gap" && i + 1 < argc) minGap = std::max(1, std::atoi(argv[++i]));
    else base.level = std::atoi(a.c_str());
  }
  eng::Log::SetEcho(false);
  gMinGap = minGap;
  char label[32];
  std::snprintf(label, sizeof label, "%03d", base.level);

  auto run = [&](const std::vector<int>& taps) {
    Try t;
    t.taps = taps;
    PlayOptions o = base;
    o.taps = taps;
    // A character still on its way this long after the last tap is stuck.
    if (!taps.empty()) o.maxFrames = std::min(base.maxFrames, taps.back() + horizon);
    std::string error;
    if (!RunHeadlessPlay(o, t.result, error)) {
      std::fprintf(stderr, "solver: %s\n", error.c_str());
      std::exit(2);
    }
    return t;
  };

  // Every replay found is pruned and settled. A fair one (every tap has a
  // window of at least `fairFrames`) beats an unfair one, so a lucky path
  // through a one-frame gap loses to the plain way; among fair ones the
  // quicker finish wins, among unfair ones the wider narrowest window.
  struct Found {
    std::vector<int> taps;
    int narrowest = 0;
    int frame = 0;
  };
  std::vector<Found> found;
  auto add = [&](const std::vector<int>& first) {
    Found f;
    f.taps = Prune(first, run);
    if (settle) f.taps = Settle(f.taps, run);
    f.narrowest = Narrowest(f.taps, 12, run);
    f.frame = run(f.taps).result.frame;
    for (const Found& g : found)
      if (g.taps == f.taps) return;
    std::fprintf(stderr, "%s candidate %s narrowest %d\n", label, Join(f.taps).c_str(), f.narrowest);
    found.push_back(f);
  };
  auto finish = [&]() {
    if (found.empty()) {
      std::printf("%s: unsolved\n", label);
      return 1;
    }
    auto best = std::max_element(found.begin(), found.end(), [&](const Found& a, const Found& b) {
      bool fa = a.narrowest >= fairFrames, fb = b.narrowest >= fairFrames;
      if (fa != fb) return fb;
      if (!fa && a.narrowest != b.narrowest) return a.narrowest < b.narrowest;
      if (a.frame != b.frame) return a.frame > b.frame;
      return a.taps.size() > b.taps.size();
    });
    std::printf("%s: %s\n", label, Join(best->taps).c_str());
    std::fflush(stdout);
    Report(label, best->taps, jitter, trials, run);
    return 0;
  };

  if (!check.empty()) {
    std::vector<int> taps;
    if (!ParseTapList(check, taps)) {
      std::fprintf(stderr, "solver: --check wants F1,F2,...\n");
      return 2;
    }
    Try t = run(taps);
    std::printf("%s: %s %s\n", label, Join(taps).c_str(), t.result.ToJson().c_str());
    if (Completes(t)) Report(label, taps, jitter, trials, run);
    return Completes(t) ? 0 : 1;
  }

  std::vector<Try> frontier{run({10})};
  std::set<std::vector<int>> seen{{10}};
  if (Completes(frontier[0])) add(frontier[0].taps);
  int firstFound = found.empty() ? -1 : 0;
  for (int d = 0; d < depth && static_cast<int>(found.size()) < candidates; ++d) {
    if (firstFound >= 0 && d > firstFound + extraDepth) break;
    std::vector<Try> next;
    for (const Try& t : frontier) {
      int last = t.taps.back();
      int end = t.result.frame;
      // A death is answered just before it happens; a character that is
      // stuck (against a wall, say) is answered soon after the last tap.
      int from = std::max(last + minGap, end - window);
      int stride = step;
      if (t.result.outcome == "timeout") {
        // Where it got stuck is unknown: try the whole stretch, more sparsely.
        from = last + minGap;
        stride = step * 2;
      }
      for (int f = from; f < end; f += stride) {
        std::vector<int> taps = t.taps;
        taps.push_back(f);
        if (!seen.insert(taps).second) continue;
        Try n = run(taps);
        // A tap that left the same death at the same frame changed nothing.
        if (n.result.outcome == "dead" && t.result.outcome == "dead" && n.result.frame == t.result.frame &&
            n.result.closestToGoal == t.result.closestToGoal)
          continue;
        if (Completes(n)) {
          if (firstFound < 0) firstFound = d;
          if (static_cast<int>(found.size()) < candidates) add(n.taps);
          continue;
        }
        next.push_back(std::move(n));
      }
    }
    if (next.empty()) break;
    std::sort(next.begin(), next.end(), [](const Try& a, const Try& b) { return a.Score() > b.Score(); });
    // Keep the beam varied: a try whose taps differ from a kept one only by
    // a few frames of the last tap adds little. Stuck tries all look alike
    // (a hop against a wall scores as a tap in mid-air), so those are spread
    // much wider, to keep a hop at the wall in the beam for the wall jump.
    std::vector<Try> kept;
    for (Try& n : next) {
      if (static_cast<int>(kept.size()) >= beam) break;
      int sp = n.result.outcome == "timeout" ? std::max(spread, 40) : spread;
      bool near = false;
      for (const Try& k : kept)
        if (k.taps.size() == n.taps.size() && std::equal(k.taps.begin(), k.taps.end() - 1, n.taps.begin()) &&
            std::abs(k.taps.back() - n.taps.back()) < sp)
          near = true;
      if (!near) kept.push_back(std::move(n));
    }
    frontier = std::move(kept);
    std::fprintf(stderr, "%s depth %d best %s closest %.2f frame %d\n", label, d + 1, Join(frontier[0].taps).c_str(),
                 frontier[0].result.closestToGoal, frontier[0].result.frame);
  }
  return finish();
}
