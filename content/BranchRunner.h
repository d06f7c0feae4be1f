#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/PlayRunner.h"

struct LevelData;

// True when nothing in the level moves or keeps time but the character:
// bricks, spikes, the door and the goal only. There a character standing
// still is in the same state whatever the frame, so a tap after a few
// frames of standing does what a tap a second later would do.
bool OnlyTheCharacterMoves(const LevelData& level);

// Plays many tap lists of one level at once. One process sets the level up
// and waits; every batch is played by processes forked from it, and a run
// forks again wherever two tap lists part, so the frames the lists share are
// played once and the state each branch starts from is the exact state of
// the run it left (the child has the whole process, bit for bit). Up to
// `jobs` processes play at a time; results come back through a pipe and are
// handed out in the order of the batch, so the answers do not depend on
// which process finished first. Two shortcuts keep runs short: a tap the
// character cannot answer (in mid-air away from walls) makes no branch, and
// a character that has stood still for 30 frames with no tap to come is
// reported as a timeout at its limit (a moving hazard could still reach it
// later; only completed runs count, and a found replay is played again from
// frame 0).
class BranchRunner {
 public:
  struct Job {
    std::vector<int> taps;  // sorted, each >= 1
    int maxFrames = 2400;
  };
  struct Outcome {
    PlayResult result;
    // The character's state, quantised, some frames after the last tap
    // (once it stands or clings again, or 60 frames on), with that frame:
    // two runs with the same key go on alike. 0: the run ended first.
    uint64_t key = 0;
    // The last tap came when the character could not answer it (in mid-air
    // away from walls): the run is the run without it.
    bool lastTapIdle = false;
    // A run cut short because the character stood still from this frame on
    // with no tap to come (reported as a timeout); -1 otherwise.
    int stillFrom = -1;
  };

  BranchRunner() = default;
  ~BranchRunner();
  BranchRunner(const BranchRunner&) = delete;
  BranchRunner& operator=(const BranchRunner&) = delete;

  // Sets the level up in a waiting process; false with a message when the
  // level cannot start.
  bool Open(const PlayOptions& level, int jobs, std::string& error);
  std::vector<Outcome> Run(const std::vector<Job>& batch);
  // The level set up, as OnlyTheCharacterMoves says.
  bool Static() const { return static_; }
  // Plays run so far (tap lists), for the progress line.
  long Played() const { return played_; }

 private:
  int toZygote_ = -1;
  int fromRuns_ = -1;
  int tokens_[2] = {-1, -1};
  int zygote_ = -1;
  long played_ = 0;
  bool static_ = false;
};
