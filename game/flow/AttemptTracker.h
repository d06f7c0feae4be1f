#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"

class PathFollower;
struct LevelPath;

// Beside the play controller: counts an attempt each time a level starts
// to be played, follows the character along the level's proven path (or
// the straight line from door to treasure) and keeps the best progress in
// the profile when the attempt ends. A built-in level is known by its
// number, any other by its content hash. A new best shows a toast once, as
// the character passes the old one.
class AttemptTracker : public eng::Component {
 public:
  // The profile key of the level (Attributes::LevelKey); empty: a scene
  // without a level to track.
  std::string levelKey;

  void Start() override;
  void Update() override;
  // The play controller's FinishLevel, before its dialogs open.
  void Finish(bool completed);

  // Progress of this attempt, 0..100.
  int Percent() const;
  // "Attempt N · best P %", from the profile.
  std::string Summary() const;
  // What Summary will say once an attempt failing now has been finished.
  std::string SummaryIfFailedNow() const;

  // The key and the path of the level in LevelManager::data.
  static std::string KeyOfCurrentLevel();
  AttemptTracker();
  ~AttemptTracker() override;

 private:
  void CountTap();
  std::unique_ptr<PathFollower> follower_;
  bool counted_ = false;
  bool finished_ = false;
  bool toasted_ = false;
  int bestBefore_ = 0;
  std::string hash_;
  std::shared_ptr<LevelPath> way_;
  int frames_ = 0;
  // The attempt's taps off the interface, as frames of its scene (frame 0
  // is the scene's first), paused frames left out: the taps that replay it.
  std::vector<int> taps_;
  int frame_ = -1;
};
