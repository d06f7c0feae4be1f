#include "content/PlayRunner.h"

#include <algorithm>
#include <memory>
#include <vector>

#include "content/PlaySession.h"
#include "engine/core/Runtime.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelStart.h"
#include "game/objects/Target.h"
#include "game/objects/Treasure.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/PlayerController.h"

std::string PlayResult::ToJson() const {
  return "{\"outcome\":\"" + outcome + "\",\"frame\":" + std::to_string(frame) + ",\"lives\":" +
         std::to_string(lives) + ",\"stars\":" + std::to_string(stars) + "}";
}

bool ParseTapList(const std::string& text, std::vector<int>& taps) {
  taps.clear();
  if (text.empty()) return true;
  size_t i = 0;
  while (i <= text.size()) {
    size_t comma = text.find(',', i);
    std::string part = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
    if (part.empty() || part.size() > 9 || part.find_first_not_of("0123456789") != std::string::npos) return false;
    taps.push_back(std::stoi(part));
    if (comma == std::string::npos) break;
    i = comma + 1;
  }
  std::sort(taps.begin(), taps.end());
  return true;
}

struct PlayRun::Impl {
  std::unique_ptr<PlaySession> session;
  PlayResult result;
  int goalsLoad = -1;
  std::vector<eng::Vector3> goals;
  ~Impl() { GameManager::levelFinished = nullptr; }
};

PlayRun::PlayRun() : impl_(std::make_unique<Impl>()) {}
PlayRun::~PlayRun() = default;

bool PlayRun::Start(const PlayOptions& options, std::string& error) {
  const LevelSource source =
      options.levelFile.empty() ? LevelSource::BuiltIn(options.level) : LevelSource::File(options.levelFile);
  PlaySession::Options sessionOptions;
  sessionOptions.profileDir = options.profileDir;
  impl_->session = std::make_unique<PlaySession>(sessionOptions);
  if (options.character) {
    Attributes::PurchasedPlayer(*options.character);
    Attributes::set_selectedPlayer(*options.character);
  }
  if (impl_->session->Start(source, &error) != StartResult::Started) return false;
  GameManager::levelFinished = [this](bool complete, int lives) {
    if (finished_) return;
    finished_ = true;
    impl_->result.frame = frame_;
    impl_->result.outcome = complete ? "completed" : "dead";
    impl_->result.stars = complete ? lives : 0;
  };
  return true;
}

void PlayRun::Tap(int frame) { impl_->session->TapAtFrame(frame); }

bool PlayRun::Step() {
  Impl& m = *impl_;
  m.session->Frame();
  eng::Runtime& runtime = m.session->runtime();
  // Goals stand still: look them up once per (re)load of the scene, not by
  // walking every object every frame.
  if (runtime.SceneLoadCount() != m.goalsLoad) {
    m.goalsLoad = runtime.SceneLoadCount();
    m.goals.clear();
    for (Treasure* t : runtime.FindObjectsOfType<Treasure>()) m.goals.push_back(t->transform()->Position());
    for (Target* t : runtime.FindObjectsOfType<Target>()) m.goals.push_back(t->transform()->Position());
  }
  PlayerController* player = GameManager::GetPlayer();
  if (player && player->gameObject()->ActiveSelf()) {
    eng::Vector3 p = player->transform()->Position();
    for (const eng::Vector3& g : m.goals)
      m.result.closestToGoal = std::min(m.result.closestToGoal, eng::Vector3::Distance(p, g));
  }
  ++frame_;
  return finished_;
}

PlayResult PlayRun::Result() const {
  PlayResult r = impl_->result;
  if (!finished_) {
    r.outcome = "timeout";
    r.frame = frame_;
  }
  r.lives = Attributes::lives();
  return r;
}

PlayerProbe PlayRun::Player() const {
  PlayerProbe probe;
  probe.playing = GameManager::GetState() == GameManager::State::PLAYING;
  PlayerController* p = GameManager::GetPlayer();
  if (!p) return probe;
  probe.present = p->gameObject()->ActiveSelf();
  probe.position = p->transform()->Position();
  if (p->rb2d) probe.velocity = p->rb2d->Velocity();
  probe.state = static_cast<int>(p->playerState);
  probe.ground = p->isGround;
  probe.wall = p->isTouchWall;
  probe.facingRight = p->isFacingRight;
  return probe;
}

bool RunHeadlessPlay(const PlayOptions& options, PlayResult& result, std::string& error) {
  result = PlayResult{};
  if (options.maxFrames <= 0) {
    error = "--max-frames must be positive";
    return false;
  }
  PlayRun run;
  if (!run.Start(options, error)) return false;
  for (int f : options.taps) run.Tap(f);
  while (run.Frame() < options.maxFrames && !run.Step()) {
  }
  result = run.Result();
  return true;
}
