#include "game/flow/RunState.h"
#include "game/flow/GameManager.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/input/Input.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/EventSystem.h"
#include "game/flow/AttemptTracker.h"
#include "game/flow/Attributes.h"
#include "game/flow/LevelManager.h"
#include "game/flow/Scenes.h"
#include "game/flow/Strings.h"
#include "game/flow/LevelItem.h"
#include "game/flow/PlayCharacter.h"
#include "game/flow/PlayHud.h"

using State = GameManager::State;

GameManager::State GameManager::GetState() {
  GameManager* gm = instance.Get();
  return gm ? gm->state : State::NOT_AVAILABLE;
}

PlayCharacter* GameManager::GetCharacter() {
  GameManager* gm = instance.Get();
  return gm ? gm->player.Get() : nullptr;
}

bool GameManager::IsPlayerTag(const std::string& tag) {
  PlayCharacter* p = GetCharacter();
  return p && p->gameObject()->tag == tag;
}

void GameManager::Awake() {
  instance = this;
  if (ensureAdController) ensureAdController();
  SwitchPlayer();
  int shown = eng::Prefs::GetInt(Strings::SHOW_GAME_TUTORIAL, 0);
  isShowTutorial = shown == 0;
  eng::Prefs::SetInt(Strings::SHOW_GAME_TUTORIAL, 1);
}

void GameManager::Start() {
  PauseItems(true);
  // The level assembly ran before (its object comes first in the scene).
  LevelManager* lm = LevelManager::instance.Get();
  if (!lm || lm->unplayable.empty()) return;
  unplayable = true;
  if (PlayCharacter* p = player.Get()) p->gameObject()->SetActive(false);
  // The first-run welcome waits for a level that can be played.
  if (isShowTutorial) eng::Prefs::SetInt(Strings::SHOW_GAME_TUTORIAL, 0);
  if (PlayHud* h = hud.Get()) h->ShowUnplayable(lm->unplayable);
}

void GameManager::Update() {
  bool buttonDown = eng::Input::GetMouseButtonDown(0);
  if (!buttonDown && !eng::Input::AnyTouchBegan()) return;
  eng::EventSystem* es = eng::EventSystem::Current();
  bool overUi = es && es->IsPointerOverGameObject();
  if (!overUi && es && eng::Input::TouchCount() > 0) overUi = es->IsPointerOverGameObject(eng::Input::GetTouch(0).fingerId);
  // Any press on the interface clicks; only the primary pointer going down
  // on the level area starts play, so a tap on a button never does.
  if (overUi) {
    if (PlayHud* h = hud.Get()) h->PlayButtonSFX();
  }
  if (state == State::START && buttonDown && !overUi) StartGame();
}

void GameManager::SetState(State newState) {
  state = newState;
  PlayCharacter* p = player.Get();
  // The one pause rule of level objects: they run only while playing.
  if (newState != State::PLAYING) PauseItems(true, newState == State::GAMEOVER);
  switch (newState) {
    case State::PLAYING: {
      // A resume gives the character back the state the pause found.
      if (p) p->OnPlayState(newState);
      PauseItems(false);
      // Walk a copy: neither listeners nor items may change these lists
      // while they are walked, but a copy keeps a careless one harmless.
      auto listeners = onGameStartListener;
      for (auto& [name, action] : listeners)
        if (action) action();
      break;
    }
    case State::PAUSE:
    case State::GAMEOVER:
      if (p) p->OnPlayState(newState);
      break;
    case State::TUTORIAL:
      if (tutorialPrefab.IsSet()) eng::Runtime::Current().Instantiate(tutorialPrefab);
      break;
    case State::START:
    case State::NOT_AVAILABLE:
      break;
  }
}

void GameManager::StartGame() {
  if (unplayable) return;
  SetState(State::PLAYING);
  if (PlayHud* h = hud.Get()) h->SetLifeText();
}

void GameManager::CloseInfoPanel() {
  if (unplayable) return;
  if (isShowTutorial) {
    SetState(State::TUTORIAL);
    isShowTutorial = false;
  } else {
    StartGame();
  }
}

void GameManager::Pause(bool isPause) {
  // A level that has ended stays ended: resuming it would restart play.
  if (state == State::GAMEOVER || unplayable) return;
  // Asked during a frame (a button, the back key, a dialog's closing
  // animation), it waits for the start of the next physics step: every
  // frame is then played or held as a whole, as headless frames are, and a
  // paused run replays exactly.
  if (eng::Runtime::HasCurrent() && eng::Runtime::Current().InFrame() && !inFixedStep_) {
    pendingPause_ = isPause;
    return;
  }
  pendingPause_.reset();
  // SetState holds or lets go the items.
  SetState(isPause ? State::PAUSE : State::PLAYING);
  if (PlayHud* h = hud.Get()) h->ShowPause(isPause);
}

void GameManager::FixedUpdate() {
  if (!pendingPause_) return;
  const bool isPause = *pendingPause_;
  pendingPause_.reset();
  inFixedStep_ = true;
  Pause(isPause);
  inFixedStep_ = false;
}

void GameManager::FinishLevel(bool completed) {
  if (levelFinished) levelFinished(completed, Attributes::lives());
  if (AttemptTracker* t = gameObject()->GetComponent<AttemptTracker>()) t->Finish(completed);
  PlayHud* h = hud.Get();
  if (completed) {
    if (h) h->ShowLevelComplete(Attributes::lives());
    // A play-test keeps the number of the last built-in level played; its
    // stars and the levels it would unlock are not the editor level's to earn.
    if (!RunState::Current().IsPlayTest()) {
      Attributes::SetStars(LevelManager::level, Attributes::lives());
      Attributes::set_highest_level(LevelManager::level + 1);
    }
    Attributes::set_lives(3);
  } else {
    Attributes::set_lives(Attributes::lives() - 1);
    if (Attributes::lives() > 0) {
      Scenes::Reload();
    } else {
      if (h) {
        h->SetLifeText();
        h->ShowGameOver();
      }
      if (onGameOver) onGameOver();
    }
  }
}

void GameManager::PlayNextLevel() {
  int n = LevelManager::level;
  if (LevelManager::IsShowUnlockNewLevel())
    LevelManager::UnlockLevel(n + 1);
  else
    LevelManager::PlayLevel(n + 1);
}

void GameManager::ReloadGameScene() {
  PlayHud* h = hud.Get();
  if (Attributes::lives() > 0) {
    Scenes::Reload();
  } else if (Attributes::gems() <= 0) {
    if (h) h->ShowToast("Not enough gems!");
  } else if (h) {
    h->ShowLivesPurchase();
  }
}

void GameManager::PayAndReplay() {
  Attributes::PayLives(3);
  if (Attributes::lives() > 0) Scenes::Reload();
}

void GameManager::BackToLevelEditor() { Scenes::Load(Scenes::LEVEL_EDITOR); }

void GameManager::BackToMainMenu() { Scenes::Load(Scenes::MAIN_MENU); }

void GameManager::SwitchPlayer() {
  int k = eng::Prefs::GetInt(Strings::SELECTED_PLAYER, 0);
  if (k <= 0 || k > static_cast<int>(players.size())) return;
  auto& rt = eng::Runtime::Current();
  if (PlayCharacter* old = player.Get()) rt.Destroy(old->gameObject());
  eng::GameObject* obj = rt.Instantiate(players[static_cast<size_t>(k - 1)]);
  player = obj ? obj->GetComponent<PlayCharacter>() : nullptr;
}

void GameManager::AddStartGameEvent(const std::string& name, std::function<void()> action) {
  for (auto& [n, a] : onGameStartListener)
    if (n == name) {
      a = std::move(action);
      return;
    }
  onGameStartListener.emplace_back(name, std::move(action));
}

void GameManager::RemoveOnStartGameEvent(const std::string& name) {
  for (auto it = onGameStartListener.begin(); it != onGameStartListener.end(); ++it)
    if (it->first == name) {
      onGameStartListener.erase(it);
      return;
    }
}

void GameManager::ShowAdmobBanner(bool) {}

void GameManager::PauseItems(bool isPause, bool levelEnds) {
  // Items that destroyed themselves (an explosion) leave the list here, so
  // pausing never reaches a dead object.
  std::erase_if(items, [](const eng::Ref<LevelItem>& r) { return !r; });
  auto copy = items;
  for (auto& r : copy)
    if (LevelItem* it = r.Get())
      if (!(levelEnds && it->playsOutWhenLevelEnds)) it->Pause(isPause);
}
