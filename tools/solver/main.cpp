// Finds tap frames that take the character from the door to the treasure:
// a beam search, ordered by how near the character came to the goal, over
// runs of the real play scene, headless. Runs branch from the states they
// share (BranchRunner), and a found replay counts only once a fresh run from
// frame 0 completes it.
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "content/BranchRunner.h"
#include "content/LevelSearch.h"
#include "content/PlayRunner.h"
#include "engine/core/Log.h"

namespace {

const char* kUsage =
    "usage: solver LEVEL [options]       find a replay for built-in level LEVEL\n"
    "       solver FILE [options]        find a replay for a level file\n"
    "       solver --all [options]       every built-in level, with a table\n"
    "       solver LEVEL --check F1,...  how forgiving a replay is\n"
    "       solver --measure [LEVEL...] [--replays FILE]\n"
    "                                    difficulty of stored replays, one line each\n"
    "options: --beam B --depth D --step S --window W --min-gap G --horizon H\n"
    "         --candidates C --extra-depth E --fair F --spread S --max-frames M\n"
    "         --jitter J --trials T --jobs N (processes; default: every core)\n"
    "         --no-settle --quiet --no-report (no fairness line for one level)\n"
    "Prints \"NNN: F1,F2,...\" for a solved level or \"NNN: unsolved\".\n";

using Job = BranchRunner::Job;

// Frames of standing still worth a tap in a level where nothing else moves.
constexpr int kStillTaps = 16;
using Outcome = BranchRunner::Outcome;

std::string Join(const std::vector<int>& v) {
  std::string s;
  for (size_t i = 0; i < v.size(); ++i) s += (i ? "," : "") + std::to_string(v[i]);
  return s;
}

bool Completes(const PlayResult& r) { return r.outcome == "completed" && r.stars == 3; }

struct Settings {
  int beam = 10;
  int spread = 8;  // frames between the last taps of two tries in the beam
  int depth = 30;
  int step = 2;
  int window = 100;
  // No two taps closer than this: a person's quickest double tap takes about
  // a tenth of a second, and two jumps in consecutive frames stack.
  int minGap = 8;
  int horizon = 600;
  int candidates = 8;  // replays to compare before choosing one
  int fairFrames = 7;  // the narrowest tap window a fair replay may have
  int extraDepth = 2;  // taps beyond the first replay found to keep looking
  bool settle = true;
  int jitter = 2;
  int trials = 200;
  int maxFrames = 2400;  // a level takes well under 40 s
  bool quiet = false;
  bool report = true;  // the fairness line of a level solved alone
};

// The search and the measures of one level, on one BranchRunner.
class Solver {
 public:
  Solver(BranchRunner& runner, const Settings& s, std::string label) : r_(runner), s_(s), label_(std::move(label)) {}

  Job MakeJob(const std::vector<int>& taps) const {
    Job j;
    j.taps = taps;
    // A character still on its way this long after the last tap is stuck.
    j.maxFrames = taps.empty() ? s_.maxFrames : std::min(s_.maxFrames, taps.back() + s_.horizon);
    return j;
  }

  // A run is a function of its taps and its frame limit alone, so a list
  // played before (a window measured again after a neighbour stayed put, the
  // replay chosen measured once more) is answered from what it gave then.
  std::vector<PlayResult> RunAll(const std::vector<std::vector<int>>& lists) {
    std::vector<Job> jobs;
    std::set<std::pair<std::vector<int>, int>> fresh;
    for (size_t k = 0; k < lists.size(); ++k) {
      Job j = MakeJob(lists[k]);
      auto key = std::make_pair(j.taps, j.maxFrames);
      if (played_.count(key)) continue;
      if (fresh.insert(key).second) jobs.push_back(std::move(j));
    }
    std::vector<Outcome> res = r_.Run(jobs);
    for (size_t k = 0; k < jobs.size(); ++k) played_[{jobs[k].taps, jobs[k].maxFrames}] = res[k].result;
    std::vector<PlayResult> out;
    out.reserve(lists.size());
    for (const auto& t : lists) {
      Job j = MakeJob(t);
      out.push_back(played_.at({j.taps, j.maxFrames}));
    }
    memoAsked_ += static_cast<long>(lists.size());
    memoPlayed_ += static_cast<long>(jobs.size());
    return out;
  }
  PlayResult Run(const std::vector<int>& taps) { return RunAll({taps})[0]; }

  // The taps with tap i moved by `by` frames; empty when it would pass a
  // neighbour. Moving the first tap (the door) moves the whole replay, as a
  // player reacts to what the character does, not to the clock.
  std::vector<int> Shifted(std::vector<int> taps, size_t i, int by) const {
    if (i == 0) {
      if (taps[0] + by < 1) return {};
      for (int& f : taps) f += by;
      return taps;
    }
    taps[i] += by;
    if (taps[i] < taps[i - 1] + s_.minGap || (i + 1 < taps.size() && taps[i] + s_.minGap > taps[i + 1])) return {};
    return taps;
  }

  struct Window {
    int lo = 0, hi = 0;
    int Width() const { return hi - lo + 1; }
  };

  // For every tap of every list (the others held), or only tap `only`: the
  // run of shifts within +-reach that contains 0 and at which the replay
  // still completes. Shifts are tried outward in a few rounds, each side
  // only as long as every shift nearer to 0 completed: the shifts past the
  // first failure on a side cannot change the window. With `capped`, a tap
  // stops growing once its window is as wide as the narrowest window found
  // so far in its list: enough to know the list's narrowest width.
  std::vector<std::vector<Window>> WindowsMany(const std::vector<std::vector<int>>& many, int reach,
                                               size_t only = SIZE_MAX, bool capped = false) {
    struct Side {
      size_t list, tap;
      int dir;          // -1 or +1
      bool open = true;
    };
    std::vector<Side> sides;
    std::vector<std::vector<Window>> out(many.size());
    for (size_t l = 0; l < many.size(); ++l) {
      out[l].assign(many[l].size(), Window{});
      for (size_t i = 0; i < many[l].size(); ++i) {
        if (only != SIZE_MAX && i != only) continue;
        sides.push_back({l, i, -1});
        sides.push_back({l, i, +1});
      }
    }
    // The width of a tap's window so far, and the narrowest closed window
    // of each list.
    auto width = [&](size_t l, size_t i) { return out[l][i].Width(); };
    auto closed = [&](size_t a) { return !sides[a].open && !sides[a ^ 1].open; };
    for (int from = 1; from <= reach;) {
      const int to = std::min(reach, from == 1 ? 6 : from + 5 + (from > 7 ? 2 : 0));
      std::vector<int> capOf(many.size(), 1 << 20);
      if (capped)
        for (size_t a = 0; a < sides.size(); a += 2)
          if (closed(a)) capOf[sides[a].list] = std::min(capOf[sides[a].list], width(sides[a].list, sides[a].tap));
      std::vector<std::vector<int>> lists;
      struct Slot {
        size_t side;
        int shift;
      };
      std::vector<Slot> slots;
      for (size_t a = 0; a < sides.size(); ++a) {
        Side& sd = sides[a];
        if (!sd.open) continue;
        if (capped && width(sd.list, sd.tap) >= capOf[sd.list]) {
          sd.open = false;
          continue;
        }
        for (int d = from; d <= to; ++d) {
          std::vector<int> t = Shifted(many[sd.list], sd.tap, sd.dir * d);
          if (t.empty()) break;  // past a neighbour: the side ends here
          lists.push_back(std::move(t));
          slots.push_back({a, d});
        }
      }
      std::vector<PlayResult> res = RunAll(lists);
      // Slots of a side are in rising distance: the side grows up to its
      // first failure and closes there, or at a shift it could not make.
      for (size_t a = 0; a < sides.size(); ++a) {
        Side& sd = sides[a];
        if (!sd.open) continue;
        int reached = from - 1;
        bool failed = false;
        for (size_t k = 0; k < slots.size(); ++k) {
          if (slots[k].side != a || failed) continue;
          if (Completes(res[k]) && slots[k].shift == reached + 1) {
            reached = slots[k].shift;
          } else {
            failed = true;
          }
        }
        if (reached < to) failed = true;
        if (sd.dir < 0)
          out[sd.list][sd.tap].lo = -reached;
        else
          out[sd.list][sd.tap].hi = reached;
        if (failed) sd.open = false;
      }
      from = to + 1;
    }
    return out;
  }
  std::vector<Window> Windows(const std::vector<int>& taps, int reach) { return WindowsMany({taps}, reach)[0]; }

  std::vector<int> NarrowestMany(const std::vector<std::vector<int>>& many, int reach) {
    std::vector<int> n;
    for (const auto& ws : WindowsMany(many, reach, SIZE_MAX, true)) {
      int m = 1 << 20;
      for (const Window& w : ws) m = std::min(m, w.Width());
      n.push_back(m);
    }
    return n;
  }
  int Narrowest(const std::vector<int>& taps, int reach) { return NarrowestMany({taps}, reach)[0]; }

  // Drops the taps that change nothing (a tap in mid-air away from walls, a
  // jump the character did not need), from the last tap back.
  void PruneMany(std::vector<std::vector<int>>& many) {
    // Every removal from the lists as given, in one batch first: most
    // replays need all their taps, and then each round below is answered
    // from it instead of waiting for a batch of its own.
    std::vector<std::vector<int>> each;
    for (const auto& t : many)
      for (size_t i = 1; i < t.size(); ++i) {
        each.push_back(t);
        each.back().erase(each.back().begin() + static_cast<long>(i));
      }
    RunAll(each);
    size_t longest = 0;
    for (const auto& t : many) longest = std::max(longest, t.size());
    for (size_t i = longest; i-- > 1;) {
      std::vector<std::vector<int>> lists;
      std::vector<size_t> which;
      for (size_t l = 0; l < many.size(); ++l) {
        if (i >= many[l].size()) continue;
        std::vector<int> fewer = many[l];
        fewer.erase(fewer.begin() + static_cast<long>(i));
        lists.push_back(fewer);
        which.push_back(l);
      }
      std::vector<PlayResult> res = RunAll(lists);
      for (size_t k = 0; k < which.size(); ++k)
        if (Completes(res[k])) many[which[k]] = lists[k];
    }
  }

  // Moves every tap, in order, to the middle of its window, so that a stored
  // replay does not sit on the edge of what works. The first tap only opens
  // the door; it stays where it is.
  void SettleMany(std::vector<std::vector<int>>& many) {
    size_t longest = 0;
    for (const auto& t : many) longest = std::max(longest, t.size());
    for (int pass = 0; pass < 2; ++pass)
      for (size_t i = 1; i < longest; ++i) {
        std::vector<std::vector<Window>> ws = WindowsMany(many, 20, i);
        std::vector<std::vector<int>> lists;
        std::vector<size_t> which;
        for (size_t l = 0; l < many.size(); ++l) {
          if (i >= many[l].size()) continue;
          int mid = (ws[l][i].lo + ws[l][i].hi) / 2;
          if (mid == 0) continue;
          std::vector<int> moved = many[l];
          moved[i] += mid;
          lists.push_back(moved);
          which.push_back(l);
        }
        std::vector<PlayResult> res = RunAll(lists);
        for (size_t k = 0; k < which.size(); ++k)
          if (Completes(res[k])) many[which[k]] = lists[k];
      }
  }

  // Share of replays that still complete when every tap moves by Gaussian
  // noise of `sigma` frames (rounded); the door tap's noise moves them all.
  double NoiseShare(const std::vector<int>& taps, double sigma, int trials, unsigned seed) {
    std::mt19937 rng(seed);
    std::normal_distribution<double> noise(0.0, sigma);
    std::vector<std::vector<int>> lists;
    for (int k = 0; k < trials; ++k) {
      std::vector<int> t = taps;
      int door = static_cast<int>(std::lround(noise(rng)));
      for (size_t j = 0; j < t.size(); ++j)
        t[j] = std::max(1, t[j] + door + (j ? static_cast<int>(std::lround(noise(rng))) : 0));
      std::sort(t.begin(), t.end());
      t.erase(std::unique(t.begin(), t.end()), t.end());
      lists.push_back(t);
    }
    int ok = 0;
    for (const PlayResult& r : RunAll(lists)) ok += Completes(r);
    return trials ? static_cast<double>(ok) / trials : 0.0;
  }

  // Fairness of a replay: each tap's window, how often a single tap shifted
  // by +-1 or +-2 frames still completes, and how often a replay with every
  // tap shifted at random by up to `jitter` frames completes.
  void Report(const std::vector<int>& taps) {
    std::vector<Window> ws = Windows(taps, 20);
    int single = 0, singleOk = 0, narrowest = 1 << 20;
    std::string windows;
    for (size_t i = 0; i < taps.size(); ++i) {
      narrowest = std::min(narrowest, ws[i].Width());
      windows += (i ? " " : "") + std::to_string(taps[i]) + "[" + std::to_string(ws[i].lo) + ",+" +
                 std::to_string(ws[i].hi) + "]";
      for (int s : {-2, -1, 1, 2}) {
        ++single;
        if (!Shifted(taps, i, s).empty() && s >= ws[i].lo && s <= ws[i].hi) ++singleOk;
      }
    }
    std::mt19937 rng(12345);
    std::uniform_int_distribution<int> shift(-s_.jitter, s_.jitter);
    std::vector<std::vector<int>> lists;
    for (int k = 0; k < s_.trials; ++k) {
      std::vector<int> t = taps;
      int door = shift(rng);
      for (size_t j = 0; j < t.size(); ++j) t[j] = std::max(1, t[j] + door + (j ? shift(rng) : 0));
      std::sort(t.begin(), t.end());
      t.erase(std::unique(t.begin(), t.end()), t.end());
      lists.push_back(t);
    }
    int jointOk = 0;
    for (const PlayResult& r : RunAll(lists)) jointOk += Completes(r);
    std::fprintf(stderr,
                 "%s fairness: windows %s; narrowest %d frames; single +-1/2 shifts %d/%d; all taps +-%d at random "
                 "%d/%d\n",
                 label_.c_str(), windows.c_str(), narrowest, singleOk, single, s_.jitter, jointOk, s_.trials);
  }

  // Pulls each tap, and every tap after it, as early as the replay still
  // completes: a character that stood at a wall with nothing moving waited
  // for no reason. One batch per tap.
  std::vector<int> Compress(std::vector<int> taps) {
    for (size_t i = 1; i < taps.size(); ++i) {
      int room = taps[i] - taps[i - 1] - s_.minGap;
      std::vector<std::vector<int>> lists;
      for (int d = room; d >= 4; d -= 4) {
        std::vector<int> t = taps;
        for (size_t j = i; j < t.size(); ++j) t[j] -= d;
        lists.push_back(t);
      }
      std::vector<PlayResult> res = RunAll(lists);
      // The earliest run of pulls that complete, and the middle of it, so
      // the tap does not land on the edge of what works.
      size_t first = 0;
      while (first < res.size() && !Completes(res[first])) ++first;
      if (first == res.size()) continue;
      size_t last = first;
      while (last + 1 < res.size() && Completes(res[last + 1])) ++last;
      taps = lists[(first + last + 1) / 2];
    }
    return taps;
  }

  struct Found {
    std::vector<int> taps;
    int narrowest = 0;
    int frame = 0;
  };

  // The search. Every replay found is pruned and settled. A fair one (every
  // tap has a window of at least `fairFrames`) beats an unfair one, so a
  // lucky path through a one-frame gap loses to the plain way; among fair
  // ones the quicker finish wins, among unfair ones the wider narrowest
  // window. Empty when nothing was found.
  std::vector<int> Solve() {
    std::vector<Found> found;
    // Replays found at one depth are pruned, settled and measured together.
    auto add = [&](std::vector<std::vector<int>> firsts) {
      PruneMany(firsts);
      // Replays whose taps are all within a few frames of a kept one are the
      // same way through: settling them would find the same replay again.
      std::vector<std::vector<int>> distinct;
      for (const auto& c : firsts) {
        bool same = false;
        auto near = [&](const std::vector<int>& k) {
          if (k.size() != c.size()) return false;
          for (size_t i = 0; i < k.size(); ++i)
            if (std::abs(k[i] - c[i]) > 3) return false;
          return true;
        };
        for (const auto& k : distinct) same = same || near(k);
        for (const Found& g : found) same = same || near(g.taps);
        if (!same) distinct.push_back(c);
      }
      firsts = std::move(distinct);
      if (firsts.empty()) return;
      if (s_.settle) SettleMany(firsts);
      std::vector<int> narrowest = NarrowestMany(firsts, 12);
      std::vector<PlayResult> runs = RunAll(firsts);
      for (size_t k = 0; k < firsts.size(); ++k) {
        Found f{firsts[k], narrowest[k], runs[k].frame};
        bool again = false;
        for (const Found& g : found) again = again || g.taps == f.taps;
        if (again) continue;
        if (!s_.quiet)
          std::fprintf(stderr, "%s candidate %s narrowest %d\n", label_.c_str(), Join(f.taps).c_str(), f.narrowest);
        found.push_back(f);
      }
    };
    using Try = SearchTry;
    std::vector<Try> frontier{{{10}, Run({10}), -1}};
    if (Completes(frontier[0].result)) add({frontier[0].taps});
    std::set<uint64_t> seenStates;
    int firstFound = found.empty() ? -1 : 0;
    for (int d = 0; d < s_.depth && static_cast<int>(found.size()) < s_.candidates; ++d) {
      // Once a fair replay is found, deeper ones (more taps) rarely beat it;
      // without one, look a little further.
      bool fair = false;
      for (const Found& f : found) fair = fair || f.narrowest >= s_.fairFrames;
      if (firstFound >= 0 && d > firstFound + (fair ? 0 : s_.extraDepth)) break;
      std::vector<Job> jobs;
      std::vector<size_t> parent;
      for (size_t p = 0; p < frontier.size(); ++p) {
        const Try& t = frontier[p];
        int last = t.taps.back();
        int end = t.result.frame;
        // A death is answered just before it happens; a character that is
        // stuck (against a wall, say) anywhere after the last tap, sparser.
        int from = std::max(last + s_.minGap, end - s_.window);
        int stride = s_.step;
        if (t.result.outcome == "timeout") {
          from = last + s_.minGap;
          stride = s_.step * 2;
          // Standing still, only the hazards' phase changes: a few of their
          // cycles of waiting are enough. Where nothing but the character
          // moves, a tap after a few frames of standing is the tap of any
          // later frame.
          if (t.stillFrom >= 0) end = std::min(end, t.stillFrom + (r_.Static() ? kStillTaps : 480));
        }
        std::vector<int> frames;
        // Earlier answers too, sparser: a jump onto a plank long before the
        // fall at the end of the road.
        for (int f = last + s_.minGap; f < from; f += stride * 3) frames.push_back(f);
        for (int f = from; f < end; f += stride) frames.push_back(f);
        for (int f : frames) {
          std::vector<int> taps = t.taps;
          taps.push_back(f);
          jobs.push_back(MakeJob(taps));
          parent.push_back(p);
        }
      }
      std::vector<Outcome> res = r_.Run(jobs);
      std::vector<Try> next;
      std::vector<std::vector<int>> completed;
      for (size_t k = 0; k < jobs.size(); ++k) {
        const PlayResult& n = res[k].result;
        const PlayResult& pr = frontier[parent[k]].result;
        if (res[k].lastTapIdle) continue;
        // A tap that left the same death at the same frame changed nothing.
        if (n.outcome == "dead" && pr.outcome == "dead" && n.frame == pr.frame && n.pathToGoal == pr.pathToGoal)
          continue;
        if (Completes(n)) {
          if (firstFound < 0) firstFound = d;
          if (static_cast<int>(found.size() + completed.size()) < s_.candidates) completed.push_back(jobs[k].taps);
          continue;
        }
        // Another try already reached this state at this frame: its future
        // is the same.
        if (res[k].key != 0 && !seenStates.insert(res[k].key).second) continue;
        next.push_back({jobs[k].taps, n, res[k].stillFrom});
      }
      if (!completed.empty()) add(completed);
      if (next.empty()) break;
      std::stable_sort(next.begin(), next.end(), [](const Try& a, const Try& b) { return a.Score() > b.Score(); });
      // Stuck tries are spread much wider, to keep a hop at the wall in the beam.
      frontier = KeepVaried(next, s_.beam, s_.spread, std::max(s_.spread, 40));
      if (!s_.quiet)
        std::fprintf(stderr, "%s depth %d best %s to goal %.2f frame %d (%ld runs)\n", label_.c_str(), d + 1,
                     Join(frontier[0].taps).c_str(), frontier[0].result.pathToGoal, frontier[0].result.frame,
                     r_.Played());
    }
    if (found.empty()) return {};
    auto best = std::max_element(found.begin(), found.end(), [&](const Found& a, const Found& b) {
      bool fa = a.narrowest >= s_.fairFrames, fb = b.narrowest >= s_.fairFrames;
      if (fa != fb) return fb;
      if (!fa && a.narrowest != b.narrowest) return a.narrowest < b.narrowest;
      if (a.frame != b.frame) return a.frame > b.frame;
      return a.taps.size() > b.taps.size();
    });
    // The chosen replay without its needless waits, settled again; kept only
    // if it stays as fair.
    std::vector<int> quick = Compress(best->taps);
    if (quick != best->taps) {
      std::vector<std::vector<int>> one{quick};
      if (s_.settle) SettleMany(one);
      if (Completes(Run(one[0])) && Narrowest(one[0], 12) >= std::min(best->narrowest, 12)) best->taps = one[0];
    }
    fewestTaps_ = static_cast<int>(best->taps.size());
    for (const Found& f : found) fewestTaps_ = std::min(fewestTaps_, static_cast<int>(f.taps.size()));
    return best->taps;
  }
  int FewestTaps() const { return fewestTaps_; }

 private:
  std::map<std::pair<std::vector<int>, int>, PlayResult> played_;
  long memoAsked_ = 0, memoPlayed_ = 0;

 public:
  long MemoAsked() const { return memoAsked_; }
  long MemoPlayed() const { return memoPlayed_; }

 private:
  BranchRunner& r_;
  const Settings& s_;
  std::string label_;
  int fewestTaps_ = 0;
};

int CoreCount() {
  long n = sysconf(_SC_NPROCESSORS_ONLN);
  return n > 0 ? static_cast<int>(n) : 1;
}

// A fresh run from frame 0, in this process, outside the branch runner.
bool Verified(const PlayOptions& level, const std::vector<int>& taps, PlayResult& r) {
  PlayOptions o = level;
  o.taps = taps;
  o.maxFrames = 7200;
  std::string error;
  return RunHeadlessPlay(o, r, error) && Completes(r);
}

int BuiltInCount() {
  PlayOptions probe;
  probe.level = 100000;
  PlayResult r;
  std::string error;
  RunHeadlessPlay(probe, r, error);
  // "no built-in level N (there are K)"
  auto at = error.find("there are ");
  return at == std::string::npos ? 0 : std::atoi(error.c_str() + at + 10);
}

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// Solves one level; prints its line; fills the table row.
struct Row {
  std::string label;
  std::vector<int> taps;
  bool ok = false;
  int frame = 0;
  int narrowest = 0;
  double seconds = 0;
  long runs = 0;
};

Row SolveOne(const PlayOptions& level, const std::string& label, const Settings& s, int jobs, bool report) {
  Row row;
  row.label = label;
  auto t0 = std::chrono::steady_clock::now();
  BranchRunner runner;
  std::string error;
  if (!runner.Open(level, jobs, error)) {
    std::fprintf(stderr, "solver: %s\n", error.c_str());
    std::exit(2);
  }
  Solver solver(runner, s, label);
  row.taps = solver.Solve();
  PlayResult r;
  if (!row.taps.empty() && !Verified(level, row.taps, r)) {
    std::fprintf(stderr, "%s: %s did not complete when played again from frame 0 (%s)\n", label.c_str(),
                 Join(row.taps).c_str(), r.ToJson().c_str());
    row.taps.clear();
  }
  row.ok = !row.taps.empty();
  if (row.ok) {
    row.frame = r.frame;
    row.narrowest = solver.Narrowest(row.taps, 12);
    if (report) solver.Report(row.taps);
  }
  row.runs = runner.Played();
  if (std::getenv("SOLVER_TRACE_BATCHES")) std::fprintf(stderr, "memo: asked %ld played %ld\n", solver.MemoAsked(), solver.MemoPlayed());
  row.seconds = Seconds(t0);
  return row;
}

// "NNN: F1,F2,..." lines of a replay file.
std::vector<std::pair<int, std::vector<int>>> LoadReplays(const std::string& path) {
  std::vector<std::pair<int, std::vector<int>>> out;
  FILE* f = std::fopen(path.c_str(), "r");
  if (!f) return out;
  char line[4096];
  while (std::fgets(line, sizeof line, f)) {
    std::string l = line;
    while (!l.empty() && (l.back() == '\n' || l.back() == '\r')) l.pop_back();
    auto colon = l.find(':');
    if (l.empty() || l[0] == '#' || colon == std::string::npos) continue;
    std::string taps = l.substr(colon + 1);
    taps.erase(0, taps.find_first_not_of(' '));
    std::vector<int> t;
    if (ParseTapList(taps, t)) out.push_back({std::atoi(l.c_str()), t});
  }
  std::fclose(f);
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  Settings s;
  PlayOptions base;
  bool all = false, measure = false;
  int jobs = CoreCount();
  std::string check, replays = "tests/replays/replays.txt";
  std::vector<int> levels;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    bool more = i + 1 < argc;
    if (a == "--help" || a == "-h") {
      std::fputs(kUsage, stdout);
      return 0;
    } else if (a == "--all") all = true;
    else if (a == "--measure") measure = true;
    else if (a == "--beam" && more) s.beam = std::atoi(argv[++i]);
    else if (a == "--depth" && more) s.depth = std::atoi(argv[++i]);
    else if (a == "--step" && more) s.step = std::max(1, std::atoi(argv[++i]));
    else if (a == "--window" && more) s.window = std::atoi(argv[++i]);
    else if (a == "--file" && more) base.levelFile = argv[++i];
    else if (a == "--max-frames" && more) s.maxFrames = std::max(60, std::atoi(argv[++i]));
    else if (a == "--check" && more) check = argv[++i];
    else if (a == "--jitter" && more) s.jitter = std::max(0, std::atoi(argv[++i]));
    else if (a == "--trials" && more) s.trials = std::max(0, std::atoi(argv[++i]));
    else if (a == "--no-settle") s.settle = false;
    else if (a == "--quiet") s.quiet = true;
    else if (a == "--no-report") s.report = false;
    else if (a == "--fair" && more) s.fairFrames = std::max(1, std::atoi(argv[++i]));
    else if (a == "--spread" && more) s.spread = std::max(1, std::atoi(argv[++i]));
    else if (a == "--candidates" && more) s.candidates = std::max(1, std::atoi(argv[++i]));
    else if (a == "--extra-depth" && more) s.extraDepth = std::max(0, std::atoi(argv[++i]));
    else if (a == "--horizon" && more) s.horizon = std::max(60, std::atoi(argv[++i]));
    else if (a == "--min-gap" && more) s.minGap = std::max(1, std::atoi(argv[++i]));
    else if (a == "--jobs" && more) jobs = std::max(1, std::atoi(argv[++i]));
    else if (a == "--replays" && more) replays = argv[++i];
    else if (!a.empty() && a.find_first_not_of("0123456789") == std::string::npos) levels.push_back(std::atoi(a.c_str()));
    else if (!a.empty() && a[0] != '-' && std::filesystem::exists(a)) base.levelFile = a;
    else {
      std::fprintf(stderr, "solver: unknown argument \"%s\"\n%s", a.c_str(), kUsage);
      return 2;
    }
  }
  eng::Log::SetEcho(false);

  if (measure) {
    // One line per stored replay: fewest taps of the replay, its narrowest
    // tap window, and its share of wins under timing noise.
    auto stored = LoadReplays(replays);
    std::printf("# level taps narrowest sigma1 sigma2 frame seconds\n");
    for (auto& [level, taps] : stored) {
      if (!levels.empty() && std::find(levels.begin(), levels.end(), level) == levels.end()) continue;
      auto t0 = std::chrono::steady_clock::now();
      PlayOptions o;
      o.level = level;
      BranchRunner runner;
      std::string error;
      if (!runner.Open(o, jobs, error)) {
        std::fprintf(stderr, "solver: %s\n", error.c_str());
        return 2;
      }
      char label[16];
      std::snprintf(label, sizeof label, "%03d", level);
      Solver solver(runner, s, label);
      PlayResult r = solver.Run(taps);
      int narrowest = Completes(r) ? solver.Narrowest(taps, 20) : 0;
      double s1 = solver.NoiseShare(taps, 1.0, std::max(200, s.trials), 1000u + static_cast<unsigned>(level));
      double s2 = solver.NoiseShare(taps, 2.0, std::max(200, s.trials), 2000u + static_cast<unsigned>(level));
      std::printf("%03d %zu %d %.3f %.3f %d %.2f\n", level, taps.size(), narrowest, s1, s2, r.frame, Seconds(t0));
      std::fflush(stdout);
    }
    return 0;
  }

  if (!check.empty()) {
    if (levels.size() == 1) base.level = levels[0];
    std::vector<int> taps;
    if (!ParseTapList(check, taps)) {
      std::fprintf(stderr, "solver: --check wants F1,F2,...\n");
      return 2;
    }
    char label[16];
    std::snprintf(label, sizeof label, "%03d", base.level);
    BranchRunner runner;
    std::string error;
    if (!runner.Open(base, jobs, error)) {
      std::fprintf(stderr, "solver: %s\n", error.c_str());
      return 2;
    }
    Solver solver(runner, s, label);
    PlayResult r;
    bool ok = Verified(base, taps, r);
    std::printf("%s: %s %s\n", label, Join(taps).c_str(), r.ToJson().c_str());
    if (ok) solver.Report(taps);
    return ok ? 0 : 1;
  }

  if (all) {
    int count = BuiltInCount();
    levels.clear();
    for (int n = 1; n <= count; ++n) levels.push_back(n);
    s.quiet = true;
  }
  if (levels.empty() && base.levelFile.empty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  std::vector<Row> rows;
  auto t0 = std::chrono::steady_clock::now();
  if (!base.levelFile.empty()) {
    Row row = SolveOne(base, std::filesystem::path(base.levelFile).stem().string(), s, jobs, s.report);
    std::printf("%s: %s\n", row.label.c_str(), row.ok ? Join(row.taps).c_str() : "unsolved");
    return row.ok ? 0 : 1;
  }
  int failed = 0;
  for (size_t k = 0; k < levels.size(); ++k) {
    PlayOptions o = base;
    o.level = levels[k];
    char label[16];
    std::snprintf(label, sizeof label, "%03d", levels[k]);
    Row row = SolveOne(o, label, s, jobs, !all && s.report);
    std::printf("%s: %s\n", label, row.ok ? Join(row.taps).c_str() : "unsolved");
    std::fflush(stdout);
    if (all)
      std::fprintf(stderr, "[%zu/%zu] %s %s in %.2f s\n", k + 1, levels.size(), label, row.ok ? "solved" : "UNSOLVED",
                   row.seconds);
    if (!all) std::fprintf(stderr, "%s: %ld runs in %.2f s\n", label, row.runs, row.seconds);
    failed += !row.ok;
    rows.push_back(row);
  }
  if (all) {
    std::vector<double> times;
    std::fprintf(stderr, "\nlevel  result    taps  frames  narrowest  runs     seconds\n");
    for (const Row& r : rows) {
      std::fprintf(stderr, "%-6s %-9s %4zu  %6d  %9d  %7ld  %7.2f\n", r.label.c_str(), r.ok ? "solved" : "UNSOLVED",
                   r.taps.size(), r.frame, r.narrowest, r.runs, r.seconds);
      times.push_back(r.seconds);
    }
    std::sort(times.begin(), times.end());
    std::fprintf(stderr, "%zu levels, %d unsolved; median %.2f s, worst %.2f s, total %.1f s\n", rows.size(), failed,
                 times.empty() ? 0.0 : times[times.size() / 2], times.empty() ? 0.0 : times.back(), Seconds(t0));
  }
  return failed ? 1 : 0;
}
