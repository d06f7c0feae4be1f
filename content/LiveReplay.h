#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "game/editor/LevelChecker.h"
#include "game/level/LevelData.h"

// How an edited level differs from the level a live replay was played on,
// entry by entry: entries of the base changed in place (same kind), taken
// away, and entries added (a kind changed in place is one taken away and
// one added). Entries are matched by their place: the editor keeps its
// objects in order, takes one out where it was and adds at the end.
struct LevelEdit {
  std::vector<size_t> changed;  // indices into the base (and the edited level)
  std::vector<size_t> removed;  // indices into the base
  std::vector<size_t> added;    // indices into the edited level
  bool Empty() const { return changed.empty() && removed.empty() && added.empty(); }
};
LevelEdit DiffLevels(const LevelData& base, const LevelData& edited);

// Kinds that hold still and keep no state of their place until something
// reaches them (bricks, spikes): an edit of one can be made in a held run
// and the run goes on as if the level had always been so. Anything else
// (doors, goals, moving hazards, guns) is played again from frame 0.
bool EditableInPlace(const std::string& path);

// The space an entry can take up, generously: any such kind's shapes at
// its scale, turned any way (for a kind the level has no object of yet).
eng::Rect EntryReach(const LevelObjectData& entry);

// The first frame at which an edit can matter to a run: the first frame
// whose moving shapes (`movers[f]`: where everything that moves or can move
// acted during frame f), grown by `margin`, meet one of `regions`; -1 if
// none ever does (the edited run is the run as it was).
int FirstFrameInReach(const std::vector<std::vector<eng::Rect>>& movers, const std::vector<eng::Rect>& regions,
                      float margin);

// The editor's live path: the proven taps played on the edited level. The
// first Replay plays them from frame 0 on a level in a process of its own
// (a server), which keeps snapshots of its run every kSnapshotEvery frames
// (processes forked from it, each holding the run as it was at its frame,
// bit for bit) and the bounds of every moving thing each frame. A later
// Replay with the same taps sends the edited level to the server, which
// answers at once when the edit is out of reach of everything that moves,
// and otherwise re-simulates from the last snapshot before the first frame
// at which anything that moves comes within reach of the edited objects'
// old or new places, with the edit made there; an edit of a kind that
// cannot be made in a held run is played from frame 0. Requests queue up
// behind the one being answered, and only the newest of them is played.
class LiveReplay : public LevelChecker {
 public:
  static constexpr int kSnapshotEvery = 20;
  // How far beyond its shapes a moving thing can act during a frame, on
  // top of the box it sweeps from one frame to the next: the character's
  // probes for ground and wall reach 0.12 past its box and Box2D pairs
  // shapes whose boxes, fattened by 0.1, meet; a moving hazard looks a unit
  // ahead of its place for the ground.
  static constexpr float kNear = 0.3f;
  static constexpr float kLookAhead = 1.1f;

  ~LiveReplay() override;
  void Start(const LevelData& level) override;
  void Replay(const LevelData& level, const std::vector<int>& taps) override;
  CheckReport Poll() override;
  void Cancel() override;

  // Where the answer of the latest replay came from, for tests and
  // benchmarks: -2 the base run, -1 the run as it was (out of reach),
  // 0 a run from frame 0, N > 0 the snapshot at frame N.
  int AnsweredFrom() const { return from_; }
  // ReplayTrace::finalState of the run that answered.
  const std::string& FinalState() const { return finalState_; }

 private:
  void Send(const LevelData& level);
  void Flush();
  pid_t server_ = -1;
  int toServer_ = -1;
  int fromServer_ = -1;
  std::vector<int> taps_;
  long seq_ = 0;
  int from_ = -2;
  std::string pending_;  // read from the server, not yet a whole line
  std::string outbox_;   // requests the pipe has not taken yet
  bool partial_ = false;  // the first of them is half written
  CheckReport report_;
  std::string finalState_;
};
