/*
 * Runs the search for a level's solution in a forked child, so the editor keeps drawing while it
 * works. The child sends progress lines and then one answer line through a pipe; Poll gathers them
 * into report_ without blocking, unless lockstep is set. Replays go to live_ instead, and Poll
 * answers from there until Cancel clears replaying_. Each way out of a check passes through Reap,
 * which closes the pipe and collects the child.
 */
#include "content/LevelCheckProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "content/CheckAnswer.h"
#include "content/LevelSearch.h"
#include "content/PlayRunner.h"
#include "engine/core/Log.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "game/level/LevelData.h"

namespace {

void WriteLine(int fd, const std::string& line) { check_answer::WriteAll(fd, line + "\n"); }

[[noreturn]] void Child(const std::shared_ptr<LevelData>& level, int out) {
  // Its own group, so that Cancel ends the runs it forks too.
  setpgid(0, 0);
  // The editor's interface came along with the fork: its canvases would
  // take the runs' taps for presses on the editor's panels.
  for (eng::Canvas* c : eng::Canvas::ActiveRootCanvases()) c->gameObject()->SetActive(false);
  // Disabling one event system may make another the current one, so this repeats until none is
  // left; the bound of 64 keeps it from looping forever.
  for (int i = 0; i < 64 && eng::EventSystem::Current(); ++i) eng::EventSystem::Current()->SetEnabled(false);
  eng::LogCapture quiet;
  LevelSearchResult r = SearchLevel(level, LevelSearchLimits{}, [out](int depth, long runs) {
    WriteLine(out, "P " + std::to_string(depth) + " " + std::to_string(runs));
  });
  switch (r.kind) {
    case LevelSearchResult::Kind::Won:
      WriteLine(out, check_answer::Won(r.taps, r.path, r.tapPoints));
      break;
    case LevelSearchResult::Kind::NoWay:
      WriteLine(out, check_answer::NoWay(r.taps, r.furthest, r.path, r.tapPoints));
      break;
    case LevelSearchResult::Kind::Failed:
      WriteLine(out, "F " + r.message);
      break;
  }
  close(out);
  // Nothing of the editor's process that the child inherited may run down.
  _exit(0);
}

}  // namespace

LevelCheckProcess::~LevelCheckProcess() { Cancel(); }

void LevelCheckProcess::Start(const LevelData& level) {
  Cancel();
  Fork(level);
}

// A running search is killed first, but live_ is kept and used again for the next replay.
void LevelCheckProcess::Replay(const LevelData& level, const std::vector<int>& taps) {
  if (child_ > 0) {
    kill(-child_, SIGKILL);
    kill(child_, SIGKILL);
    Reap();
  }
  if (!live_) live_ = std::make_unique<LiveReplay>();
  replaying_ = true;
  live_->Replay(level, taps);
}

void LevelCheckProcess::Fork(const LevelData& level) {
  report_ = CheckReport{};
  pending_.clear();
  int fds[2];
  if (pipe(fds) != 0) {
    report_.kind = CheckReport::Kind::Failed;
    report_.message = "cannot make a pipe";
    return;
  }
  auto copy = std::make_shared<LevelData>(level);
  // Output still buffered here would be copied into the child and could be written twice.
  std::fflush(nullptr);
  pid_t pid = fork();
  if (pid < 0) {
    close(fds[0]);
    close(fds[1]);
    report_.kind = CheckReport::Kind::Failed;
    report_.message = "cannot start the check";
    return;
  }
  if (pid == 0) {
    close(fds[0]);
    Child(copy, fds[1]);
  }
  // Also from here, so a Cancel straight after the fork finds the group.
  setpgid(pid, pid);
  // While the parent held its own write end, read would never report the end of the pipe after the
  // child is gone.
  close(fds[1]);
  fcntl(fds[0], F_SETFL, fcntl(fds[0], F_GETFL) | O_NONBLOCK);
  child_ = pid;
  from_ = fds[0];
  report_.kind = CheckReport::Kind::Running;
}

CheckReport LevelCheckProcess::Poll() {
  if (replaying_ && live_) return live_->Poll();
  bool ended = from_ < 0;
  char buf[4096];
  // Read until the pipe is empty (n < 0, more may come later) or at its end (n == 0, every writer
  // has closed it).
  while (!ended) {
    ssize_t n = read(from_, buf, sizeof buf);
    if (n > 0) {
      pending_.append(buf, static_cast<size_t>(n));
      continue;
    }
    if (n < 0 && errno == EINTR) continue;
    ended = n == 0;
    // In lockstep a frame waits for the next line of the check.
    if (!ended && lockstep && pending_.find('\n') == std::string::npos) {
      pollfd p{from_, POLLIN, 0};
      if (::poll(&p, 1, 60000) > 0) continue;
    }
    break;
  }
  size_t nl;
  // Only whole lines are taken: from "P 3 120\nW 4" depth becomes 3 and runs 120, while "W 4"
  // waits in pending_ for its rest.
  while ((nl = pending_.find('\n')) != std::string::npos) {
    std::string line = pending_.substr(0, nl);
    pending_.erase(0, nl + 1);
    if (line.size() < 2) continue;
    std::string body = line.substr(2);
    switch (line[0]) {
      case 'P': {
        long depth = 0, runs = 0;
        if (std::sscanf(body.c_str(), "%ld %ld", &depth, &runs) == 2) {
          report_.depth = static_cast<int>(depth);
          report_.runs = runs;
        }
        break;
      }
      case 'W':
      case 'N':
        check_answer::Read(line[0], body, report_);
        break;
      case 'F':
        report_.kind = CheckReport::Kind::Failed;
        report_.message = body;
        break;
      default:
        break;
    }
    // In lockstep each call handles at most one line, so the remaining ones stay for later calls
    // even after the child has ended.
    if (lockstep) break;
  }
  if (ended && from_ >= 0) Reap();
  // Lines still waiting may hold the answer, so failure is declared only once none is left and the
  // report still says Running.
  if (ended && pending_.find('\n') == std::string::npos && report_.kind == CheckReport::Kind::Running) {
    report_.kind = CheckReport::Kind::Failed;
    report_.message = "the check ended without an answer";
  }
  return report_;
}

// Both the group and the child are signalled, since the group may not exist yet. A report that
// already holds an answer keeps its kind; only a running one becomes Cancelled.
void LevelCheckProcess::Cancel() {
  if (live_) live_->Cancel();
  replaying_ = false;
  if (child_ > 0) {
    kill(-child_, SIGKILL);
    kill(child_, SIGKILL);
  }
  bool wasRunning = report_.kind == CheckReport::Kind::Running;
  Reap();
  pending_.clear();
  if (wasRunning) report_.kind = CheckReport::Kind::Cancelled;
}

void LevelCheckProcess::Reap() {
  if (from_ >= 0) close(from_);
  from_ = -1;
  if (child_ > 0) {
    // The child's group: its own runs end with it once it is gone, but make
    // sure nothing of the check outlives it.
    kill(-child_, SIGKILL);
    // Until it is waited for, the child's pid cannot be given to another process, so the kill has
    // to come before this.
    while (waitpid(child_, nullptr, 0) < 0 && errno == EINTR) {
    }
  }
  child_ = -1;
}

void RegisterLevelCheckProcess() {
  LevelChecker::factory = [] { return std::make_unique<LevelCheckProcess>(); };
}
