/*
 * Init hides and pauses the character, and OnOpen, run through the operation of the same name,
 * moves it to the door and shows it again. If play has not begun or is paused, the door's animator
 * is also stopped and a start-game event is left to switch it on.
 */
#include "game/objects/Door.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

Door::Door() {
  BindOperation("OnOpen", [this](const eng::Value&) { OnOpen(); });
}

void Door::Init() {
  if (PlayerController* p = GameManager::GetPlayer()) {
    p->gameObject()->SetActive(false);
    p->playerState = PlayerController::State::PAUSE;
    p->Pause(true);
  }
  GameManager::State st = GameManager::GetState();
  if (st == GameManager::State::START || st == GameManager::State::PAUSE) {
    if (eng::Animator* a = animator.Get()) a->SetEnabled(false);
    if (GameManager* gm = GameManager::instance.Get())
      gm->AddStartGameEvent(gameObject()->name, [self = eng::Ref<Door>(this)] {
        // The door is looked up through a Ref when the event runs, since it may no longer exist by
        // then.
        if (Door* d = self.Get())
          if (eng::Animator* a = d->animator.Get()) a->SetEnabled(true);
      });
  }
}

void Door::OnOpen() {
  PlayerController* p = GameManager::GetPlayer();
  if (!p) return;
  p->transform()->SetPosition(transform()->Position());
  p->gameObject()->SetActive(true);
  // Paused while the door opened (its animation is not one of the paused
  // items): the character waits in the doorway until play resumes.
  const bool paused = GameManager::GetState() == GameManager::State::PAUSE;
  p->playerState = paused ? PlayerController::State::PAUSE : PlayerController::State::PLAY;
  p->Pause(paused);
}
