#pragma once

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Templates.h"
#include "game/flow/RunState.h"

class PlayerController;
class PlayCharacter;
class PlayHud;
class LevelItem;

// The controller of the play scene: the play state machine, the character
// in play, the items that pause with the game and the start-game listeners.
class GameManager : public eng::Component {
 public:
  enum class State { START = 0, PLAYING = 1, PAUSE = 2, GAMEOVER = 3, TUTORIAL = 4, NOT_AVAILABLE = 5 };

  // Run-wide (RunState): set when a controller is created and never
  // cleared; a controller whose scene is gone reads as absent.
  static inline eng::Ref<GameManager>& instance = RunState::Current().gameManager;
  static inline bool& isShowTutorial = RunState::Current().isShowTutorial;
  static inline bool& isPaidLives = RunState::Current().isPaidLives;

  State state = State::START;
  // The character in play (a PlayerController, game/player).
  eng::Ref<PlayCharacter> player;
  // Named start-game listeners, in the order their names were first added.
  std::vector<std::pair<std::string, std::function<void()>>> onGameStartListener;
  // The play scene's interface (a HUDController, game/ui).
  eng::Ref<PlayHud> hud;
  std::vector<eng::Prefab> players;
  eng::Prefab tutorialPrefab;
  // The registered level objects (Items, game/objects), paused with the game.
  std::vector<eng::Ref<LevelItem>> items;
  bool isComplete = false;
  // The level cannot be played (LevelManager::unplayable): nothing starts,
  // no life is taken, the interface says why.
  bool unplayable = false;

  static State GetState();
  static PlayCharacter* GetCharacter();
  // The character in play as its own type, for the code that builds on
  // both (the character's type is complete wherever it is used).
  template <class P = PlayerController>
  static P* GetPlayer() {
    return static_cast<P*>(GetCharacter());
  }
  static bool IsPlayerTag(const std::string& tag);

  void SetState(State newState);
  void StartGame();
  void CloseInfoPanel();
  void Pause(bool isPause);
  void FinishLevel(bool isComplete);
  void PlayNextLevel();
  void ReloadGameScene();
  void PayAndReplay();
  void BackToLevelEditor();
  void BackToMainMenu();
  void SwitchPlayer();
  void AddStartGameEvent(const std::string& name, std::function<void()> action);
  void RemoveOnStartGameEvent(const std::string& name);
  void ShowAdmobBanner(bool isShow);

  // A hook the advertising subsystem fills so that the play scene can ask
  // for its controller object without this class knowing it.
  static inline std::function<void()> ensureAdController;
  // Told each time the game-over dialog opens (the last life is gone); the
  // advertising subsystem counts these.
  static inline std::function<void()> onGameOver;
  // Told at the start of every FinishLevel, with the lives at that moment:
  // how tools and tests watch a level's outcome (run-wide, see RunState).
  static inline std::function<void(bool isComplete, int lives)>& levelFinished = RunState::Current().levelFinished;

  void Awake() override;
  void Start() override;
  void Update() override;
  // A pause or resume asked during the last frame takes effect here.
  void FixedUpdate() override;

 private:
  std::optional<bool> pendingPause_;
  bool inFixedStep_ = false;
  void PauseItems(bool isPause, bool levelEnds = false);
};
