#pragma once

#include <sys/types.h>

#include <memory>
#include <string>

#include "content/LiveReplay.h"
#include "game/editor/LevelChecker.h"

// The editor's check in a process of its own: the editor's process forks,
// and the child searches (SearchLevel) on its own runtime, reporting its
// progress and its answer as lines through a pipe that the editor reads
// without waiting. The runtime's state is one per process (the current
// runtime, the run-wide state, the profile), so a second simulation beside
// the editor's needs a process, not a thread; the fork hands the child the
// level as it is, and Cancel ends the child and every run it started.
class LevelCheckProcess : public LevelChecker {
 public:
  ~LevelCheckProcess() override;
  void Start(const LevelData& level) override;
  void Replay(const LevelData& level, const std::vector<int>& taps) override;
  CheckReport Poll() override;
  void Cancel() override;

 private:
  // Replays go to a live replay (LiveReplay), which keeps its run's
  // snapshots for the edits that follow.
  std::unique_ptr<LiveReplay> live_;
  bool replaying_ = false;
  void Reap();
  void Fork(const LevelData& level);
  pid_t child_ = -1;
  int from_ = -1;
  std::string pending_;
  CheckReport report_;
};

// Makes LevelChecker::factory give these.
void RegisterLevelCheckProcess();
