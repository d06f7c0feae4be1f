#include "content/PlayRunner.h"

#include <algorithm>
#include <memory>

#include "content/Content.h"
#include "content/Systems.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/Runtime.h"
#include "engine/core/Screen.h"
#include "engine/input/ScriptedInput.h"
#include "engine/platform/Files.h"
#include "engine/platform/PreferenceStore.h"
#include "engine/platform/Prefs.h"
#include "engine/platform/Random.h"
#include "game/flow/Attributes.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/level/Catalogue.h"
#include "game/level/LevelData.h"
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
  std::string fileText;
  if (!options.levelFile.empty()) {
    if (!eng::Files::FileExists(options.levelFile) || !eng::Files::ReadAllText(options.levelFile, fileText)) {
      error = "cannot read level file \"" + options.levelFile + "\"";
      return false;
    }
  }
  if (options.maxFrames <= 0) {
    error = "--max-frames must be positive";
    return false;
  }

  std::unique_ptr<eng::PreferenceStore> store =
      options.profileDir.empty() ? eng::PreferenceStore::OpenInMemory() : eng::PreferenceStore::Open(options.profileDir);
  eng::PreferenceStore* previousStore = eng::Prefs::Installed();
  eng::Prefs::Install(store.get());
  // A throwaway profile is a player who has seen the welcome and the
  // tutorial already: the first tap starts the level, as replays expect.
  if (options.profileDir.empty()) eng::Prefs::SetInt(Strings::SHOW_GAME_TUTORIAL, 1);
  eng::Random::Seed(eng::Random::DefaultSeed);
  eng::Screen::Set(1280, 720);

  eng::Runtime runtime;
  eng::ScriptedInput* input = InstallHeadlessSystems(runtime);
  RegisterContent(runtime);

  // Statics that outlive scenes start as in a new run of the application.
  GameManager::isPaidLives = false;
  LevelManager::unlockLevel = -1;
  LevelManager::level = 0;
  LevelManager::data.reset();

  bool ok = true;
  if (!options.levelFile.empty()) {
    LevelManager::data = LevelData::Create(fileText);
    Scenes::Load(Scenes::GAME_PLAY);
  } else {
    auto list = eng::Resources::Load<LevelList>("LevelList");
    int count = list ? static_cast<int>(list->levels.size()) : 0;
    if (options.level < 1 || options.level > count) {
      error = "no built-in level " + std::to_string(options.level) + " (there are " + std::to_string(count) + ")";
      ok = false;
    } else {
      LevelManager::PlayLevel(options.level);
      if (!runtime.HasPendingLoad()) {
        error = "level " + std::to_string(options.level) + " cannot start: no lives and no gems";
        ok = false;
      }
    }
  }

  if (ok) {
    // A tap lands in the middle of the level area, away from every widget.
    eng::Vector2 spot{eng::Screen::Width() * 0.5f, eng::Screen::Height() * 0.6f};
    for (int f : options.taps) input->Tap(f, spot);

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
      runtime.Frame(1.0f / 60.0f);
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
  }

  eng::Prefs::Install(previousStore);
  return ok;
}
