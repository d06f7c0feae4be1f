/*
 * Plays one level without a window and measures how near the character gets to a goal. Start opens
 * a PlaySession and hooks the finished-level callback, Tap queues input, and each Step runs one
 * frame, then checks for an unplayable level and updates the distances. Goals and the grid of
 * steps to them are worked out again whenever the scene's load count changes. RunHeadlessPlay
 * drives the same calls in a loop until the level finishes or the frame limit is reached.
 */
#include "content/PlayRunner.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/PlaySession.h"
#include "engine/core/Runtime.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/LevelStart.h"
#include "game/objects/Target.h"
#include "game/objects/Treasure.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/player/PlayerController.h"

// The reason is free text, so the JSON library quotes and escapes it. The outcome is pasted in as
// it is and must stay a plain word.
std::string PlayResult::ToJson() const {
  std::string out = "{\"outcome\":\"" + outcome + "\",\"frame\":" + std::to_string(frame) + ",\"lives\":" +
                    std::to_string(lives) + ",\"stars\":" + std::to_string(stars);
  if (!reason.empty()) out += ",\"reason\":" + nlohmann::json(reason).dump();
  return out + "}";
}

// An empty text is a valid empty list. The result is sorted and keeps duplicates: "95,10,10" gives
// 10, 10, 95. When it returns false, `taps` may still hold the numbers read before the bad part.
bool ParseTapList(const std::string& text, std::vector<int>& taps) {
  taps.clear();
  if (text.empty()) return true;
  size_t i = 0;
  // The <= lets a trailing comma be noticed: for "10," the second round starts at 3, the text's
  // length, finds an empty part and returns false.
  while (i <= text.size()) {
    size_t comma = text.find(',', i);
    std::string part = text.substr(i, comma == std::string::npos ? std::string::npos : comma - i);
    // At most nine digits, so the largest value, 999999999, fits an int and stoi cannot go out of
    // range.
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
  // Steps from each cell of the level grid to a goal over free cells; -1
  // where no way leads (or inside bricks).
  static constexpr int kCols = 14, kRows = 11, kTop = -3;  // rows -3..7
  std::vector<int> steps;

  // Maps a world position to an index into `steps`, or -1 off the grid. Position (0.1, 0.1) is
  // column 7 and row 3, so its index is (3 + 3) * 14 + 7 = 91. Floor, unlike a plain cast, sends x
  // = -5.1 to column -1 and so off the grid.
  static int CellIndex(eng::Vector3 p) {
    int c = static_cast<int>(std::floor((p.x + 5.04f) / 0.72f));
    int r = static_cast<int>(std::floor((2.88f - p.y) / 0.72f));
    if (c < 0 || c >= kCols || r < kTop || r >= kTop + kRows) return -1;
    return (r - kTop) * kCols + c;
  }
  // A breadth-first search outwards from all goals at once, so a cell gets the step count to
  // whichever goal is nearest by path. It asks the physics world about bricks, so the scene's
  // colliders must be in place first.
  void MapSteps() {
    steps.assign(kCols * kRows, -1);
    std::vector<char> solid(steps.size(), 0);
    const int ground = eng::LayerMask::GetMask({"Ground"});
    for (int r = 0; r < kRows; ++r)
      for (int c = 0; c < kCols; ++c) {
        // Must stay the inverse of CellIndex: column 0 of the top row has its centre at (-4.68,
        // 4.68), which CellIndex maps back to 0.
        eng::Vector2 centre{-5.04f + 0.36f + c * 0.72f, 2.88f - 0.36f - (r + kTop) * 0.72f};
        solid[static_cast<size_t>(r * kCols + c)] = eng::Physics2D::OverlapPoint(centre, ground) != nullptr;
      }
    std::vector<int> queue;
    for (const eng::Vector3& g : goals) {
      int i = CellIndex(g);
      // Goals off the grid are left out, and two goals in one cell seed it once. A goal's own cell
      // is seeded even if it counts as solid.
      if (i >= 0 && steps[static_cast<size_t>(i)] < 0) {
        steps[static_cast<size_t>(i)] = 0;
        queue.push_back(i);
      }
    }
    for (size_t q = 0; q < queue.size(); ++q) {
      int i = queue[q], c = i % kCols, r = i / kCols;
      const int around[4][2] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
      for (const auto& d : around) {
        int nc = c + d[0], nr = r + d[1];
        if (nc < 0 || nc >= kCols || nr < 0 || nr >= kRows) continue;
        size_t n = static_cast<size_t>(nr * kCols + nc);
        if (solid[n] || steps[n] >= 0) continue;
        steps[n] = steps[static_cast<size_t>(i)] + 1;
        queue.push_back(static_cast<int>(n));
      }
    }
  }

  // Runs before the members are destroyed, so the handler, which holds a pointer to the PlayRun,
  // is gone before the session is torn down.
  ~Impl() { GameManager::levelFinished = nullptr; }
};

PlayRun::PlayRun() : impl_(std::make_unique<Impl>()) {}
PlayRun::~PlayRun() = default;

bool PlayRun::Start(const PlayOptions& options, std::string& error) {
  // A record wins over a level file, and a file over the built-in number.
  const LevelSource source = options.record              ? LevelSource::Record(options.record)
                             : options.levelFile.empty() ? LevelSource::BuiltIn(options.level)
                                                         : LevelSource::File(options.levelFile);
  PlaySession::Options sessionOptions;
  sessionOptions.profileDir = options.profileDir;
  impl_->session = std::make_unique<PlaySession>(sessionOptions);
  // Done once the session has installed its profile and before the level starts.
  if (options.character) {
    Attributes::PurchasedPlayer(*options.character);
    Attributes::set_selectedPlayer(*options.character);
  }
  if (impl_->session->Start(source, &error) != StartResult::Started) return false;
  // Only the first finish counts. A call during a Step comes before frame_ goes up, so a level
  // that ends in the first Step reports frame 0.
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
    m.MapSteps();
  }
  // A level that cannot be played ends the run at once: nothing starts.
  if (GameManager* gm = GameManager::instance.Get(); gm && gm->unplayable && !finished_) {
    finished_ = true;
    m.result.frame = frame_;
    m.result.outcome = "unplayable";
    if (LevelManager* lm = LevelManager::instance.Get()) m.result.reason = lm->unplayable;
  }
  PlayerController* player = GameManager::GetPlayer();
  if (player && player->gameObject()->ActiveSelf()) {
    eng::Vector3 p = player->transform()->Position();
    float straight = 1e9f;
    for (const eng::Vector3& g : m.goals) straight = std::min(straight, eng::Vector3::Distance(p, g));
    m.result.closestToGoal = std::min(m.result.closestToGoal, straight);
    int cell = Impl::CellIndex(p);
    int n = cell >= 0 ? m.steps[static_cast<size_t>(cell)] : -1;
    // Three cells from a goal and 2 units off in a straight line gives 3 * 0.72 + 0.05 * 2 = 2.26.
    // Where no way leads, the same distance gives 102, which ranks the place far behind.
    float path = n >= 0 ? n * 0.72f + 0.05f * straight : 100.0f + straight;
    m.result.pathToGoal = std::min(m.result.pathToGoal, path);
  }
  ++frame_;
  return finished_;
}

// Lives are read at the time of this call, not when the level ended, so call it while the session
// is still up.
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
  // The limit is tested before stepping, so at most maxFrames frames run, and a tap queued at or
  // past the limit is not reached.
  while (run.Frame() < options.maxFrames && !run.Step()) {
  }
  result = run.Result();
  return true;
}
