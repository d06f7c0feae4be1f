#include "content/PlayRunner.h"

#include <algorithm>
#include <vector>

#include "content/PlaySession.h"
#include "engine/core/Runtime.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelStart.h"
#include "game/objects/Target.h"
#include "game/objects/Treasure.h"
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

bool RunHeadlessPlay(const PlayOptions& options, PlayResult& result, std::string& error) {
  result = PlayResult{};
  if (options.maxFrames <= 0) {
    error = "--max-frames must be positive";
    return false;
  }
  const LevelSource source =
      options.levelFile.empty() ? LevelSource::BuiltIn(options.level) : LevelSource::File(options.levelFile);
  PlaySession::Options sessionOptions;
  sessionOptions.profileDir = options.profileDir;
  PlaySession session(sessionOptions);
  if (session.Start(source, &error) != StartResult::Started) return false;

  for (int f : options.taps) session.TapAtFrame(f);
  eng::Runtime& runtime = session.runtime();
  bool finished = false;
  int finishFrame = 0;
  int frame = 0;
  int goalsLoad = -1;
  std::vector<eng::Vector3> goals;
  GameManager::levelFinished = [&](bool complete, int lives) {
    if (finished) return;
    finished = true;
    finishFrame = frame;
    result.outcome = complete ? "completed" : "dead";
    result.stars = complete ? lives : 0;
  };
  for (frame = 0; frame < options.maxFrames && !finished; ++frame) {
    session.Frame();
    // Goals stand still: look them up once per (re)load of the scene, not
    // by walking every object every frame.
    if (runtime.SceneLoadCount() != goalsLoad) {
      goalsLoad = runtime.SceneLoadCount();
      goals.clear();
      for (Treasure* t : runtime.FindObjectsOfType<Treasure>()) goals.push_back(t->transform()->Position());
      for (Target* t : runtime.FindObjectsOfType<Target>()) goals.push_back(t->transform()->Position());
    }
    PlayerController* player = GameManager::GetPlayer();
    if (!player || !player->gameObject()->ActiveSelf()) continue;
    eng::Vector3 p = player->transform()->Position();
    for (const eng::Vector3& g : goals) result.closestToGoal = std::min(result.closestToGoal, eng::Vector3::Distance(p, g));
  }
  GameManager::levelFinished = nullptr;
  result.frame = finished ? finishFrame : options.maxFrames;
  result.lives = Attributes::lives();
  return true;
}
