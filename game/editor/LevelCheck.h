#pragma once

#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/editor/LevelChecker.h"

namespace eng {
class GameObject;
class Text;
}  // namespace eng
class PathOverlay;
struct LevelProof;

// The editor's Check: runs the search for winning taps on a copy of the
// editor's level (LevelChecker, its own simulation), polls it once a frame
// so the editor keeps drawing, shows how far it got and ends with what it
// found: "Can be won: N taps" with the path drawn, "No way found" with the
// nearest point to the treasure marked, or why the level cannot start.
// A level proven this way gives the run its path (RunState::provenPaths),
// so attempts at it are measured along that path.
class LevelCheck : public eng::Component {
 public:
  eng::Ref<eng::GameObject> strip;  // the status strip, shown from a check on
  eng::Ref<eng::Text> status;
  eng::Ref<eng::Text> actionLabel;  // "Cancel" while running, "OK" after
  eng::Ref<PathOverlay> overlay;

  // The newest check of the running editor.
  static inline eng::Ref<LevelCheck> instance;
  void Awake() override { instance = this; }

  // The Check button.
  void Check();
  // A level imported with a proof: the taps are replayed on the editor's
  // content (now the imported level) beside the editor; a proof for other
  // content or whose taps do not win is refused, and the level stays.
  void VerifyImported(const LevelProof& proof);
  // The strip's button: cancels a running check, or closes the answer.
  void CancelOrClose();
  void Update() override;
  void OnDestroy() override;
  const CheckReport& Report() const { return report_; }
  // Once a check has won: the level's content now, replayed with the
  // proven taps whenever it changes (a drag in progress too). Won: they
  // still win; NoWay: where the character now dies; Running: the replay of
  // the latest change is on its way.
  const CheckReport& Live() const { return live_; }
  bool HasProof() const { return !provenTaps_.empty(); }
  // An imported proof's or a won test play's taps are being replayed.
  bool Verifying() const { return verifying_; }

 private:
  void ShowAnswer();
  void FollowEdits();
  void ShowLive();
  void FinishVerify();
  void LookAtTestPlay();
  std::unique_ptr<LevelChecker> checker_;
  std::unique_ptr<LevelChecker> replayer_;
  CheckReport live_;
  std::vector<int> provenTaps_;
  LevelPath provenPath_;
  std::string liveHash_;
  bool verifying_ = false;  // the live replay is an imported proof's or a test play's
  bool provingPlay_ = false;  // the replay is a won test play's
  bool stripDue_ = false;     // its answer is to be shown
  bool lookedForTestPlay_ = false;  // the way of a test play is drawn once
  CheckReport report_;
  int frames_ = 0;
  std::string checkedHash_;  // the content the running check is about
  std::shared_ptr<LevelData> checkedRecord_;
};
