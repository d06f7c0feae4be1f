/*
 * Turns a person's play into JSON lines that can be replayed as taps. Update follows the runtime's
 * scene load count: a new load opens an attempt, and the updates after it count frames and note
 * taps. The finished-level callback, the next scene load or the component's destruction closes the
 * attempt, whichever comes first. Finish clears the attempt flag, so a later closer adds no second
 * line for it.
 */
#include "content/PlayRecorder.h"

#include <nlohmann/json.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Files.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"

PlayRecorder* PlayRecorder::Install(eng::Runtime& runtime, const std::string& path, const std::string& levelFile) {
  eng::GameObject* obj = runtime.PersistentScene().CreateObject("PlayRecorder");
  auto* r = obj->AddComponent<PlayRecorder>();
  r->path = path;
  r->levelFile = levelFile;
  // The callback sits in a static that can outlast this component, so it goes through a Ref and
  // checks it at each call. Whatever handler was there before still runs, after the line is
  // recorded.
  eng::Ref<PlayRecorder> self(r);
  auto previous = GameManager::levelFinished;
  GameManager::levelFinished = [self, previous](bool complete, int lives) {
    if (PlayRecorder* p = self.Get()) p->Finish(complete ? "completed" : "dead");
    if (previous) previous(complete, lives);
  };
  return r;
}

void PlayRecorder::Update() {
  eng::Runtime& rt = eng::Runtime::Current();
  if (rt.SceneLoadCount() != load_) {
    // A new scene: the attempt before it was left unfinished (a reload after
    // a death has ended it already).
    if (attempt_) Finish("unfinished");
    load_ = rt.SceneLoadCount();
    attempt_ = rt.ActiveSceneName() == Scenes::GAME_PLAY;
    exact_ = true;
    started_ = false;
    frame_ = 0;
    taps_.clear();
    level_ = LevelManager::level;
  } else if (attempt_) {
    // Returning here also skips the tap check, so a tap that begins during a pause is not
    // recorded.
    GameManager* gm = GameManager::instance.Get();
    // Paused frames are left out: a pause holds whole frames.
    if (gm && gm->state == GameManager::State::PAUSE) return;
    ++frame_;
  }
  if (!attempt_) return;
  GameManager* gm = GameManager::instance.Get();
  const bool down = eng::Input::GetMouseButtonDown(0) || eng::Input::AnyTouchBegan();
  bool overUi = false;
  if (eng::EventSystem* es = eng::EventSystem::Current()) {
    overUi = es->IsPointerOverGameObject();
    if (!overUi && eng::Input::TouchCount() > 0) overUi = es->IsPointerOverGameObject(eng::Input::GetTouch(0).fingerId);
  }
  if (down && !overUi) taps_.push_back(frame_);
  // Play that began without a tap of ours (this frame's or, seen before the
  // play controller's step, the last one's) began through a dialog.
  if (gm && !started_ && gm->state == GameManager::State::PLAYING) {
    started_ = true;
    // With the last tap at frame 10, play first seen at frame 10 or 11 counts as started by it; at
    // frame 12 the gap is 2 and the line gets "exact":false.
    if (taps_.empty() || frame_ - taps_.back() > 1) exact_ = false;
  }
}

void PlayRecorder::OnDestroy() {
  if (attempt_) Finish("unfinished");
}

void PlayRecorder::Finish(const std::string& outcome) {
  if (!attempt_) return;
  attempt_ = false;
  nlohmann::ordered_json line;
  if (levelFile.empty())
    line["level"] = level_;
  else
    line["file"] = levelFile;
  line["outcome"] = outcome;
  line["frame"] = frame_;
  std::string taps;
  for (size_t i = 0; i < taps_.size(); ++i) {
    if (i) taps += ',';
    taps += std::to_string(taps_[i]);
  }
  line["taps"] = taps;
  if (!exact_) line["exact"] = false;
  lines_.push_back(line.dump());
  Write();
}

void PlayRecorder::Write() {
  if (path.empty()) return;
  std::string text;
  for (const std::string& l : lines_) text += l + "\n";
  // The file is rewritten whole from every line so far, so after a failed write the next attempt's
  // end tries them all again.
  if (!eng::Files::WriteAllText(path, text)) eng::Log::Warning("Cannot write the record " + path);
}
