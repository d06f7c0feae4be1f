#include "game/editor/LevelCheck.h"

#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Text.h"
#include "game/editor/LevelEditor.h"
#include "game/editor/LevelProof.h"
#include "game/editor/PathOverlay.h"
#include "game/flow/RunState.h"
#include "game/level/LevelData.h"
#include "game/level/LevelHash.h"
#include "game/level/LevelPath.h"

std::string CheckReport::Text() const {
  switch (kind) {
    case Kind::Idle:
      return "";
    case Kind::Running:
      return "Checking... " + std::to_string(runs) + " runs, " + std::to_string(depth) + " taps deep";
    case Kind::Won:
      return "Can be won: " + std::to_string(taps.size()) + (taps.size() == 1 ? " tap" : " taps");
    case Kind::NoWay:
      return "No way found";
    case Kind::NoDoor:
      return "Cannot start: no door";
    case Kind::NoTreasure:
      return "Cannot start: no treasure";
    case Kind::Cancelled:
      return "Check cancelled";
    case Kind::Failed:
      return "Check failed: " + message;
  }
  return "";
}

void LevelCheck::Check() {
  LevelEditor* editor = LevelEditor::instance.Get();
  if (!editor) return;
  std::shared_ptr<LevelData> record = editor->BuildRecord();
  if (checker_) checker_->Cancel();
  if (PathOverlay* o = overlay.Get()) o->Hide();
  report_ = CheckReport{};
  provenTaps_.clear();
  if (replayer_) replayer_->Cancel();
  verifying_ = provingPlay_ = stripDue_ = false;
  live_ = CheckReport{};
  bool door = false, treasure = false;
  for (const LevelObjectData& o : record->objects) {
    door = door || o.path == "Objects/Door";
    // A target is a level's goal as much as a treasure is.
    treasure = treasure || o.path == "Objects/Treasure" || o.path == "Objects/Target";
  }
  if (eng::GameObject* s = strip.Get()) s->SetActive(true);
  if (!door || !treasure) {
    report_.kind = door ? CheckReport::Kind::NoTreasure : CheckReport::Kind::NoDoor;
    ShowAnswer();
    return;
  }
  if (!LevelChecker::factory) {
    report_.kind = CheckReport::Kind::Failed;
    report_.message = "no checker";
    ShowAnswer();
    return;
  }
  checkedHash_ = LevelContentHash(*record);
  checkedRecord_ = record;
  checker_ = LevelChecker::factory();
  checker_->Start(*record);
  report_ = checker_->Poll();
  frames_ = 0;
  if (eng::Text* a = actionLabel.Get()) a->SetText("Cancel");
  if (report_.Finished()) ShowAnswer();
}

void LevelCheck::VerifyImported(const LevelProof& proof) {
  LevelEditor* editor = LevelEditor::instance.Get();
  if (!editor) return;
  if (checker_) checker_->Cancel();
  report_ = CheckReport{};
  provenTaps_.clear();
  if (PathOverlay* o = overlay.Get()) o->Hide();
  if (eng::GameObject* s = strip.Get()) s->SetActive(true);
  if (eng::Text* a = actionLabel.Get()) a->SetText("OK");
  std::shared_ptr<LevelData> record = editor->BuildRecord();
  if (LevelContentHash(*record) != proof.hash) {
    if (eng::Text* t = status.Get()) t->SetText("Proof refused: it is not this level's");
    return;
  }
  if (!LevelChecker::factory) return;
  if (!replayer_) replayer_ = LevelChecker::factory();
  checkedHash_ = proof.hash;
  liveHash_ = proof.hash;
  verifying_ = true;
  if (eng::Text* t = status.Get()) t->SetText("Checking the proof...");
  replayer_->Replay(*record, proof.taps);
  live_ = replayer_->Poll();
  if (live_.Finished()) FinishVerify();
}

void LevelCheck::FinishVerify() {
  verifying_ = false;
  const bool play = provingPlay_;
  provingPlay_ = false;
  if (live_.kind != CheckReport::Kind::Won) {
    // A test play that a replay does not win again (it began through a
    // dialog, say) proves nothing; its way stays drawn.
    if (play) {
      live_ = CheckReport{};
      return;
    }
    if (eng::Text* t = status.Get()) t->SetText("Proof refused: its taps do not win");
    return;
  }
  report_ = live_;
  if (play) {
    // Shown once no finger is on the screen: the press that came back from
    // the play scene must not land on the strip's button.
    stripDue_ = true;
    if (eng::Text* a = actionLabel.Get()) a->SetText("OK");
  }
  if (eng::Text* t = status.Get()) t->SetText(play ? report_.Text() : "Proof checked: " + report_.Text());
  RunState::Current().provenPaths[checkedHash_] = std::make_shared<const LevelPath>(report_.path);
  RunState::Current().provenTaps[checkedHash_] = report_.taps;
  provenTaps_ = report_.taps;
  provenPath_ = report_.path;
  ShowLive();
}

void LevelCheck::CancelOrClose() {
  if (report_.kind == CheckReport::Kind::Running && checker_) {
    checker_->Cancel();
    report_ = checker_->Poll();
    report_.kind = CheckReport::Kind::Cancelled;
    ShowAnswer();
    return;
  }
  if (eng::GameObject* s = strip.Get()) s->SetActive(false);
}

void LevelCheck::FollowEdits() {
  if (verifying_ && replayer_) {
    live_ = replayer_->Poll();
    if (live_.Finished()) FinishVerify();
    return;
  }
  LevelEditor* editor = LevelEditor::instance.Get();
  if (!editor || provenTaps_.empty()) return;
  if (live_.kind == CheckReport::Kind::Running && replayer_) {
    live_ = replayer_->Poll();
    if (live_.Finished()) ShowLive();
  }
  std::shared_ptr<LevelData> record = editor->BuildRecord();
  std::string hash = LevelContentHash(*record);
  if (hash == liveHash_) return;
  liveHash_ = hash;
  if (hash == checkedHash_) {
    // Back to the content that was proven (an undo, a drag put back): the
    // replay on its way is passed by (its run stays for the next edit).
    live_ = CheckReport{};
    live_.kind = CheckReport::Kind::Won;
    live_.taps = provenTaps_;
    live_.path = provenPath_;
    live_.tapPoints = report_.tapPoints;
    ShowLive();
    return;
  }
  if (!replayer_ && LevelChecker::factory) replayer_ = LevelChecker::factory();
  if (!replayer_) return;
  // A newer change replaces a replay still on its way.
  replayer_->Replay(*record, provenTaps_);
  live_ = replayer_->Poll();
  if (live_.Finished()) ShowLive();
}

void LevelCheck::ShowLive() {
  PathOverlay* o = overlay.Get();
  if (!o) return;
  eng::Vector2 end = live_.path.points.empty() ? live_.furthest : live_.path.points.back();
  if (live_.kind == CheckReport::Kind::Won)
    o->Show(live_.path, live_.tapPoints, end, true);
  else if (live_.kind == CheckReport::Kind::NoWay)
    o->ShowBroken(live_.path, live_.tapPoints, live_.furthest, provenPath_);
}

void LevelCheck::LookAtTestPlay() {
  LevelEditor* editor = LevelEditor::instance.Get();
  if (!editor) return;
  std::shared_ptr<LevelData> record = editor->BuildRecord();
  const std::string hash = LevelContentHash(*record);
  RunState& run = RunState::Current();
  // Content proven before the test play stays proven: its path follows the
  // edits again.
  auto proven = run.provenTaps.find(hash);
  if (proven != run.provenTaps.end()) {
    checkedHash_ = liveHash_ = hash;
    provenTaps_ = proven->second;
    if (auto path = run.provenPaths.find(hash); path != run.provenPaths.end() && path->second)
      provenPath_ = *path->second;
    // The live replays of the edits to come start from this content's run.
    if (LevelChecker::factory) {
      if (!replayer_) replayer_ = LevelChecker::factory();
      replayer_->Replay(*record, provenTaps_);
    }
  }
  const RunState::Attempt& last = run.lastAttempt;
  if (last.hash != hash) return;
  PathOverlay* o = overlay.Get();
  if (o && last.path && last.path->points.size() >= 2) o->Show(*last.path, {}, last.path->points.back(), last.won);
  // A won test play proves the level once its taps, replayed from frame 0
  // on a level of their own, win again.
  if (!last.won || last.taps.empty() || !provenTaps_.empty() || !LevelChecker::factory) return;
  if (!replayer_) replayer_ = LevelChecker::factory();
  checkedHash_ = liveHash_ = hash;
  verifying_ = true;
  provingPlay_ = true;
  replayer_->Replay(*record, last.taps);
  live_ = replayer_->Poll();
  if (live_.Finished()) FinishVerify();
}

void LevelCheck::Update() {
  // After a test play: the way the character went in its last attempt, on
  // the content it played (the editor has rebuilt itself by now).
  if (!lookedForTestPlay_) {
    lookedForTestPlay_ = true;
    LookAtTestPlay();
  }
  if (stripDue_ && !eng::Input::GetMouseButton(0) && !eng::Input::GetMouseButtonUp(0) && eng::Input::TouchCount() == 0) {
    stripDue_ = false;
    if (eng::GameObject* s = strip.Get()) s->SetActive(true);
  }
  if (report_.kind != CheckReport::Kind::Running || !checker_) {
    FollowEdits();
    return;
  }
  report_ = checker_->Poll();
  ++frames_;
  if (report_.Finished()) {
    ShowAnswer();
    return;
  }
  // The dots move every few frames: the check is alive.
  static const char* const kDots[] = {"", ".", "..", "..."};
  if (eng::Text* t = status.Get())
    t->SetText("Checking" + std::string(kDots[(frames_ / 12) % 4]) + "  " + std::to_string(report_.depth) +
               " taps deep, " + std::to_string(report_.runs) + " runs");
}

void LevelCheck::ShowAnswer() {
  if (eng::Text* t = status.Get()) t->SetText(report_.Text());
  if (eng::Text* a = actionLabel.Get()) a->SetText("OK");
  PathOverlay* o = overlay.Get();
  if (report_.kind == CheckReport::Kind::Won) {
    RunState::Current().provenPaths[checkedHash_] = std::make_shared<const LevelPath>(report_.path);
    RunState::Current().provenTaps[checkedHash_] = report_.taps;
    provenTaps_ = report_.taps;
    provenPath_ = report_.path;
    liveHash_ = checkedHash_;
    // The live replays of the edits to come start from this content's run.
    if (checkedRecord_ && LevelChecker::factory) {
      if (!replayer_) replayer_ = LevelChecker::factory();
      replayer_->Replay(*checkedRecord_, provenTaps_);
    }
    eng::Vector2 end = report_.path.points.empty() ? eng::Vector2{} : report_.path.points.back();
    if (o) o->Show(report_.path, report_.tapPoints, end, true);
  } else if (report_.kind == CheckReport::Kind::NoWay) {
    if (o) o->Show(report_.path, report_.tapPoints, report_.furthest, false);
  }
}

void LevelCheck::OnDestroy() {
  if (checker_) checker_->Cancel();
  if (replayer_) replayer_->Cancel();
}
