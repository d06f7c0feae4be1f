/*
 * Measures one play of a level and hands the result to the profile and the run state. Start fixes
 * the level's key, its path follower and the best so far; Update feeds the character's position to
 * the follower and samples the way walked; Finish stores the outcome once. An empty levelKey makes
 * Update and Finish return at once, and finished_ does the same after the first Finish.
 */
#include "game/flow/AttemptTracker.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/PlayCharacter.h"
#include "game/flow/PlayHud.h"
#include "game/level/LevelData.h"
#include "game/level/LevelHash.h"
#include "game/level/LevelPath.h"

namespace {

// A built-in level with no path in the list falls through to the run's proven paths, found by
// content hash; null means neither source has one.
std::shared_ptr<const LevelPath> PathOf(const LevelData& data, int builtIn) {
  if (builtIn > 0) {
    if (auto list = eng::Resources::Load<LevelPathList>("LevelPaths"))
      if (auto path = list->Of(builtIn)) return path;
  }
  auto& proven = RunState::Current().provenPaths;
  auto it = proven.find(LevelContentHash(data));
  return it != proven.end() ? it->second : nullptr;
}

// The built-in level the record is, or 0.
int BuiltInNumber(const LevelData& data) {
  int n = LevelManager::level;
  if (!LevelManager::IsBuiltInLevel(n)) return 0;
  auto builtIn = LevelManager::BuiltInRecord(n);
  // The number alone is not enough, since a play-test keeps the number of the last built-in level;
  // the records must be equal too.
  return builtIn && *builtIn == data ? n : 0;
}

}  // namespace

// Defined here because the header only forward-declares PathFollower, and unique_ptr needs the
// complete type to delete it.
AttemptTracker::AttemptTracker() = default;
AttemptTracker::~AttemptTracker() = default;

std::string AttemptTracker::KeyOfCurrentLevel() {
  if (!LevelManager::data) return {};
  int n = BuiltInNumber(*LevelManager::data);
  return n ? Attributes::LevelKey(n) : Attributes::CustomLevelKey(LevelContentHash(*LevelManager::data));
}

void AttemptTracker::Start() {
  GameManager* gm = GameManager::instance.Get();
  const auto& data = LevelManager::data;
  // Leaving levelKey empty is what switches the tracking off.
  if (!data || (gm && gm->unplayable)) return;
  int n = BuiltInNumber(*data);
  levelKey = n ? Attributes::LevelKey(n) : Attributes::CustomLevelKey(LevelContentHash(*data));
  if (auto path = PathOf(*data, n)) {
    follower_ = std::make_unique<PathFollower>(path);
  } else {
    // If several objects share a path, the last in the list sets the point.
    eng::Vector2 door, treasure;
    for (const LevelObjectData& o : data->objects) {
      if (o.path == "Objects/Door") door = {o.pos.x, o.pos.y};
      if (o.path == "Objects/Treasure") treasure = {o.pos.x, o.pos.y};
    }
    follower_ = std::make_unique<PathFollower>(door, treasure);
  }
  // Read before this attempt can store anything, so the toast compares with the earlier best.
  bestBefore_ = Attributes::GetBestProgress(levelKey);
  hash_ = LevelContentHash(*data);
  way_ = std::make_shared<LevelPath>();
}

void AttemptTracker::Update() {
  if (levelKey.empty() || finished_) return;
  // Comes before the PLAYING check, so frames before play and the tap that starts it are counted
  // too.
  CountTap();
  if (GameManager::GetState() != GameManager::State::PLAYING) return;
  // Counted on the first playing frame: a level left before play costs no attempt, and a resume
  // adds none.
  if (!counted_) {
    counted_ = true;
    Attributes::AddAttempt(levelKey);
  }
  PlayCharacter* c = GameManager::GetCharacter();
  if (!c || !c->gameObject()->ActiveInHierarchy()) return;
  eng::Vector3 p = c->transform()->Position();
  follower_->Follow({p.x, p.y});
  // Keeps every third followed frame (0, 3, 6 and so on); Finish adds the last position, which
  // this sampling may miss.
  if (frames_++ % 3 == 0) way_->points.push_back({p.x, p.y});
  // With a best of 40 the toast comes at 41 or more; with none stored there is no toast.
  if (!toasted_ && bestBefore_ > 0 && Percent() > bestBefore_) {
    toasted_ = true;
    GameManager* gm = GameManager::instance.Get();
    if (PlayHud* h = gm ? gm->hud.Get() : nullptr) h->ShowToast("New best!");
  }
}

void AttemptTracker::Finish(bool completed) {
  if (levelKey.empty() || finished_) return;
  finished_ = true;
  // An attempt that ends without the character reaching the treasure never
  // reads as the whole way.
  int percent = completed ? 100 : std::min(99, Percent());
  Attributes::SetBestProgress(levelKey, percent);
  if (PlayCharacter* c = GameManager::GetCharacter()) {
    eng::Vector3 p = c->transform()->Position();
    way_->points.push_back({p.x, p.y});
  }
  // The run state shares way_ rather than copying it; finished_ keeps Update from adding points to
  // it afterwards.
  RunState::Current().lastAttempt = {hash_, way_, completed, taps_};
}

void AttemptTracker::CountTap() {
  // Counted as a headless replay counts them: a paused frame holds still.
  if (frame_ >= 0 && GameManager::GetState() == GameManager::State::PAUSE) return;
  // Starts at -1, so the first call makes frame 0, even if the game is paused then.
  ++frame_;
  if (!eng::Input::GetMouseButtonDown(0) && !eng::Input::AnyTouchBegan()) return;
  if (eng::EventSystem* es = eng::EventSystem::Current()) {
    if (es->IsPointerOverGameObject()) return;
    if (eng::Input::TouchCount() > 0 && es->IsPointerOverGameObject(eng::Input::GetTouch(0).fingerId)) return;
  }
  taps_.push_back(frame_);
}

int AttemptTracker::Percent() const { return follower_ ? follower_->Percent() : 0; }

namespace {
std::string SummaryOf(int attempts, int best) {
  // The two bytes are the UTF-8 middle dot; the space after them also ends the hex escape, which
  // would otherwise take in the "b" of "best".
  return "Attempt " + std::to_string(attempts) + " \xC2\xB7 best " + std::to_string(best) + " %";
}
}  // namespace

std::string AttemptTracker::Summary() const {
  if (levelKey.empty()) return {};
  return SummaryOf(Attributes::GetAttempts(levelKey), Attributes::GetBestProgress(levelKey));
}

std::string AttemptTracker::SummaryIfFailedNow() const {
  if (levelKey.empty()) return {};
  const int best = Attributes::GetBestProgress(levelKey);
  // Before Finish, a stored best of 40 and progress of 55 give 55, the value Finish(false) would
  // store. Afterwards the profile already holds it.
  return SummaryOf(Attributes::GetAttempts(levelKey), finished_ ? best : std::max(best, std::min(99, Percent())));
}
