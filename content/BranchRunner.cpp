#include "content/BranchRunner.h"

#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/core/Runtime.h"
#include "engine/render/PictureSource.h"
#include "game/flow/LevelManager.h"
#include "game/level/LevelData.h"

bool OnlyTheCharacterMoves(const LevelData& level) {
  for (const LevelObjectData& o : level.objects) {
    const std::string_view path = o.path;
    if (path.rfind("Bricks/", 0) == 0 || path == "Traps/Spike" || path == "Objects/Door" ||
        path == "Objects/Treasure" || path == "Objects/Target")
      continue;
    return false;
  }
  return true;
}

namespace {

// One result, small enough that a write of it to the shared pipe is atomic.
struct Record {
  int32_t index;
  int32_t outcome;  // 0 completed, 1 dead, 2 timeout
  int32_t frame;
  int32_t lives;
  int32_t stars;
  float closest;
  float path;
  int32_t lastTapIdle;
  int32_t stillFrom;
  uint64_t key;
};
static_assert(sizeof(Record) <= PIPE_BUF);

bool WriteAll(int fd, const void* data, size_t n) {
  const char* p = static_cast<const char*>(data);
  while (n > 0) {
    ssize_t w = write(fd, p, n);
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0) return false;
    p += w;
    n -= static_cast<size_t>(w);
  }
  return true;
}

bool ReadAll(int fd, void* data, size_t n) {
  char* p = static_cast<char*>(data);
  while (n > 0) {
    ssize_t r = read(fd, p, n);
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    p += r;
    n -= static_cast<size_t>(r);
  }
  return true;
}

void Acquire(int fd) {
  char c;
  while (read(fd, &c, 1) < 0 && errno == EINTR) {
  }
}

void Release(int fd) {
  char c = 't';
  while (write(fd, &c, 1) < 0 && errno == EINTR) {
  }
}

uint64_t Mix(uint64_t h, int64_t v) {
  h ^= static_cast<uint64_t>(v) + 0x9e3779b97f4a7c15ull + (h << 6) + (h >> 2);
  return h;
}

int64_t Q(float v, float step) { return static_cast<int64_t>(std::lround(v / step)); }

// A batch as the zygote receives it: a flat array of ints, read into static
// storage so that taking a request uses no heap, and every run starts from
// the same process image whatever came before.
constexpr size_t kMaxRequest = 1 << 22;
int32_t gRequest[kMaxRequest];

struct Plan {
  std::vector<int> taps;
  int maxFrames;
};

class Worker {
 public:
  Worker(PlayRun& s, std::vector<Plan>& plans, int out, int tokenRead, int tokenWrite)
      : s_(s), plans_(plans), next_(plans.size(), 0), lastIdle_(plans.size(), 0), out_(out), tokenRead_(tokenRead), tokenWrite_(tokenWrite) {}

  void Explore(std::vector<int> group) {
    // Every member shares the state of this process; `next_` is the index
    // of each member's next tap.
    bool keyed = false;
    uint64_t key = 0;
    int stillSince = -1;
    eng::Vector3 stillAt{};
    for (;;) {
      int cur = s_.Frame();
      for (auto it = group.begin(); it != group.end();) {
        if (plans_[Idx(*it)].maxFrames <= cur) {
          Report(*it, keyed ? key : 0, plans_[Idx(*it)].maxFrames);
          it = group.erase(it);
        } else {
          ++it;
        }
      }
      if (group.empty()) return;
      if (Split(group)) continue;
      int next = INT_MAX;
      for (int j : group) next = std::min(next, NextTap(j));
      if (next == cur) {
        std::vector<int> now, later;
        for (int j : group) (NextTap(j) == cur ? now : later).push_back(j);
        // A tap the character cannot answer changes nothing: those members
        // stay with the others, no branch needed.
        bool apart = true;  // a tap right next to another shares its touch
        for (int j : now) {
          const auto& t = plans_[Idx(j)].taps;
          size_t k = next_[Idx(j)];
          if ((k > 0 && t[k - 1] >= cur - 1) || (k + 1 < t.size() && t[k + 1] <= cur + 1)) apart = false;
        }
        if (apart && s_.Player().TapIsIdle()) {
          for (int j : now) {
            if (next_[Idx(j)] + 1 == plans_[Idx(j)].taps.size()) lastIdle_[Idx(j)] = 1;
            ++next_[Idx(j)];
          }
          continue;
        }
        if (!later.empty()) {
          pid_t pid = fork();
          if (pid < 0) {
            std::perror("solver: fork");
            _exit(3);
          }
          if (pid > 0) {
            // The child plays on with this process's turn; this one waits
            // for another before it goes on without the tap.
            group = std::move(later);
            Acquire(tokenRead_);
            continue;
          }
          group = std::move(now);
        }
        s_.Tap(cur);
        for (int j : group) ++next_[Idx(j)];
        stillSince = -1;
        continue;
      }
      bool done = s_.Step();
      if (done) {
        for (int j : group) Report(j, keyed ? key : 0, -1);
        return;
      }
      if (next != INT_MAX) continue;
      // Every member has had all its taps: they are one run from here.
      PlayerProbe p = s_.Player();
      int f = s_.Frame();
      int last = LastTap(group[0]);
      if (!keyed && f >= last + 8 && (p.ground || p.wall || f >= last + 60 || !p.present)) {
        keyed = true;
        key = Mix(Mix(0, f), p.present);
        key = Mix(key, Q(p.position.x, 0.02f));
        key = Mix(key, Q(p.position.y, 0.02f));
        key = Mix(key, Q(p.velocity.x, 0.1f));
        key = Mix(key, Q(p.velocity.y, 0.1f));
        key = Mix(key, p.state * 8 + p.ground * 4 + p.wall * 2 + p.facingRight);
      }
      // A character that has stood still (against a wall, say) for a while
      // with no tap to come stays there: its run ends as a timeout.
      if (p.present && p.state == 0 && p.playing) {
        if (stillSince < 0 || std::fabs(p.position.x - stillAt.x) > 1e-3f || std::fabs(p.position.y - stillAt.y) > 1e-3f) {
          stillSince = f;
          stillAt = p.position;
        } else if (f - stillSince >= 30) {
          stillFrom_ = stillSince;
          for (int j : group) Report(j, keyed ? key : 0, plans_[Idx(j)].maxFrames);
          return;
        }
      } else {
        stillSince = -1;
      }
    }
  }

 private:
  static size_t Idx(int j) { return static_cast<size_t>(j); }

  // A process whose members tap at many different frames forks once for
  // each, one after the other, and takes the copy-on-write faults of every
  // fork as it plays on: a long chain for a batch to wait for. Past a dozen
  // or so such frames the group is halved instead, here, with no tap: the
  // later half (with the members that have had all their taps, which play on
  // untapped until the last tap of the group, as they would have) goes on in
  // a child, the earlier half here. Both hold the same state, so every
  // member's run is the run it would have had.
  bool Split(std::vector<int>& group) {
    constexpr size_t kSplitAt = 16;
    std::vector<int> frames;
    for (int j : group)
      if (NextTap(j) != INT_MAX) frames.push_back(NextTap(j));
    if (frames.size() < kSplitAt) return false;
    std::sort(frames.begin(), frames.end());
    frames.erase(std::unique(frames.begin(), frames.end()), frames.end());
    if (frames.size() < kSplitAt) return false;
    const int from = frames[frames.size() / 2];
    std::vector<int> early, late;
    for (int j : group) (NextTap(j) < from ? early : late).push_back(j);
    pid_t pid = fork();
    if (pid < 0) {
      std::perror("solver: fork");
      _exit(3);
    }
    if (pid == 0) {
      group = std::move(late);
      return true;
    }
    group = std::move(early);
    Acquire(tokenRead_);
    return true;
  }
  int NextTap(int j) const {
    const auto& t = plans_[Idx(j)].taps;
    size_t k = next_[Idx(j)];
    return k < t.size() ? t[k] : INT_MAX;
  }
  int LastTap(int j) const {
    const auto& t = plans_[Idx(j)].taps;
    return t.empty() ? 0 : t.back();
  }

  // `timeoutAt` >= 0: the run is reported as stopped at that frame.
  void Report(int index, uint64_t key, int timeoutAt) {
    PlayResult r = s_.Result();
    if (timeoutAt >= 0) {
      r.outcome = "timeout";
      r.frame = timeoutAt;
    }
    Record rec{};
    rec.index = index;
    rec.outcome = r.outcome == "completed" ? 0 : r.outcome == "dead" ? 1 : 2;
    rec.frame = r.frame;
    rec.lives = r.lives;
    rec.stars = r.stars;
    rec.closest = r.closestToGoal;
    rec.path = r.pathToGoal;
    rec.lastTapIdle = lastIdle_[Idx(index)];
    rec.stillFrom = stillFrom_;
    rec.key = key;
    WriteAll(out_, &rec, sizeof rec);
  }

  PlayRun& s_;
  std::vector<Plan>& plans_;
  std::vector<size_t> next_;
  std::vector<char> lastIdle_;
  int stillFrom_ = -1;
  int out_, tokenRead_, tokenWrite_;
};

// Every picture the scene's animators can show, read now: a picture is read
// from its file the first time it is shown, and read in a run it would be
// read again in every run forked after.
void LoadAnimatedPictures() {
  for (eng::Animator* a : eng::Runtime::Current().FindObjectsOfType<eng::Animator>(true))
    for (size_t i = 0; i < a->StateCount(); ++i)
      if (const eng::AnimationClip* clip = a->StateClip(i))
        for (const eng::ClipTrack& track : clip->Tracks())
          if (track.kind == eng::TrackKind::Sprite)
            for (const auto& key : track.sprites.Keys()) eng::PictureSource::Find(key.value);
}

[[noreturn]] void Zygote(const PlayOptions& level, int in, int out, int tokenRead, int tokenWrite) {
  signal(SIGCHLD, SIG_IGN);  // runs and their branches reap themselves
  // Branches whose parent run ended first come here rather than to the
  // system's first process, and are reaped here too.
  prctl(PR_SET_CHILD_SUBREAPER, 1);
  PlayRun session;
  std::string error;
  bool ok = session.Start(level, error);
  int32_t status = ok ? 0 : static_cast<int32_t>(error.size());
  WriteAll(out, &status, sizeof status);
  if (!ok) {
    WriteAll(out, error.data(), error.size());
    _exit(0);
  }
  const int32_t still = LevelManager::data && OnlyTheCharacterMoves(*LevelManager::data) ? 1 : 0;
  WriteAll(out, &still, sizeof still);
  // Frame 0 builds the scene; every run shares it. Taps start at frame 1.
  session.Step();
  LoadAnimatedPictures();
  for (;;) {
    int32_t n = 0;
    if (!ReadAll(in, &n, sizeof n) || n <= 0 || static_cast<size_t>(n) > kMaxRequest) _exit(0);
    if (!ReadAll(in, gRequest, static_cast<size_t>(n) * sizeof(int32_t))) _exit(0);
    pid_t pid = fork();
    if (pid == 0) {
      std::vector<Plan> plans;
      size_t i = 0;
      int32_t count = gRequest[i++];
      plans.reserve(static_cast<size_t>(count));
      std::vector<int> all;
      for (int32_t j = 0; j < count; ++j) {
        Plan p;
        p.maxFrames = gRequest[i++];
        int32_t taps = gRequest[i++];
        p.taps.assign(gRequest + i, gRequest + i + taps);
        i += static_cast<size_t>(taps);
        plans.push_back(std::move(p));
        all.push_back(j);
      }
      Acquire(tokenRead);
      Worker w(session, plans, out, tokenRead, tokenWrite);
      w.Explore(std::move(all));
      Release(tokenWrite);
      _exit(0);
    }
  }
}

}  // namespace

bool BranchRunner::Open(const PlayOptions& level, int jobs, std::string& error) {
  int req[2], res[2];
  if (pipe(req) != 0 || pipe(res) != 0 || pipe(tokens_) != 0) {
    error = "cannot make pipes";
    return false;
  }
  // A level process that has gone makes writes to it fail, not kill us.
  signal(SIGPIPE, SIG_IGN);
  for (int i = 0; i < std::max(1, jobs); ++i) Release(tokens_[1]);
  std::fflush(nullptr);
  zygote_ = fork();
  if (zygote_ < 0) {
    error = "cannot fork";
    return false;
  }
  if (zygote_ == 0) {
    close(req[1]);
    close(res[0]);
    Zygote(level, req[0], res[1], tokens_[0], tokens_[1]);
  }
  close(req[0]);
  close(res[1]);
  toZygote_ = req[1];
  fromRuns_ = res[0];
  int32_t status = -1;
  if (!ReadAll(fromRuns_, &status, sizeof status)) {
    error = "the level process ended";
    return false;
  }
  if (status != 0) {
    error.resize(static_cast<size_t>(status));
    ReadAll(fromRuns_, error.data(), error.size());
    return false;
  }
  int32_t still = 0;
  if (!ReadAll(fromRuns_, &still, sizeof still)) {
    error = "the level process ended";
    return false;
  }
  static_ = still != 0;
  return true;
}

std::vector<BranchRunner::Outcome> BranchRunner::Run(const std::vector<Job>& batch) {
  const auto started = std::chrono::steady_clock::now();
  std::vector<Outcome> out(batch.size());
  if (batch.empty()) return out;
  std::vector<int32_t> req{static_cast<int32_t>(batch.size())};
  for (const Job& j : batch) {
    for (size_t i = 0; i < j.taps.size(); ++i)
      if (j.taps[i] < 1 || (i > 0 && j.taps[i] <= j.taps[i - 1])) {
        std::fprintf(stderr, "solver: taps must rise from frame 1\n");
        std::exit(3);
      }
    req.push_back(j.maxFrames);
    req.push_back(static_cast<int32_t>(j.taps.size()));
    for (int t : j.taps) req.push_back(t);
  }
  int32_t n = static_cast<int32_t>(req.size());
  if (!WriteAll(toZygote_, &n, sizeof n) || !WriteAll(toZygote_, req.data(), req.size() * sizeof(int32_t))) {
    std::fprintf(stderr, "solver: the level process is gone\n");
    std::exit(3);
  }
  std::vector<bool> got(batch.size(), false);
  size_t left = batch.size();
  while (left > 0) {
    pollfd p{fromRuns_, POLLIN, 0};
    int ready = poll(&p, 1, 300000);
    Record rec{};
    if (ready <= 0 || !ReadAll(fromRuns_, &rec, sizeof rec) || rec.index < 0 ||
        static_cast<size_t>(rec.index) >= batch.size() || got[static_cast<size_t>(rec.index)]) {
      std::fprintf(stderr, "solver: a run was lost\n");
      std::exit(3);
    }
    got[static_cast<size_t>(rec.index)] = true;
    --left;
    Outcome& o = out[static_cast<size_t>(rec.index)];
    o.result.outcome = rec.outcome == 0 ? "completed" : rec.outcome == 1 ? "dead" : "timeout";
    o.result.frame = rec.frame;
    o.result.lives = rec.lives;
    o.result.stars = rec.stars;
    o.result.closestToGoal = rec.closest;
    o.result.pathToGoal = rec.path;
    o.key = rec.key;
    o.lastTapIdle = rec.lastTapIdle != 0;
    o.stillFrom = rec.stillFrom;
  }
  played_ += static_cast<long>(batch.size());
  if (std::getenv("SOLVER_TRACE_BATCHES")) {
    int longest = 0;
    for (const Job& j : batch) longest = std::max(longest, std::min(j.maxFrames, out[&j - batch.data()].result.frame));
    std::fprintf(stderr, "batch of %zu in %.1f ms, longest run %d frames\n", batch.size(),
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - started).count(), longest);
  }
  return out;
}

BranchRunner::~BranchRunner() {
  if (toZygote_ >= 0) {
    int32_t zero = 0;
    WriteAll(toZygote_, &zero, sizeof zero);
    close(toZygote_);
  }
  if (fromRuns_ >= 0) close(fromRuns_);
  for (int fd : tokens_)
    if (fd >= 0) close(fd);
  if (zygote_ > 0) waitpid(zygote_, nullptr, 0);
}
