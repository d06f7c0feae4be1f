/*
 * The character's touch ends play at once and starts the opening, and the OnOpened operation later
 * finishes the level. The reached_ flag carries the touch from the first step to the second.
 */
#include "game/objects/Target.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayHud.h"
#include "game/player/PlayerController.h"

Target::Target() {
  BindOperation("OnOpened", [this](const eng::Value&) { OnOpened(); });
}

void Target::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject()->GetComponent<PlayerController>()) return;
  // The state is set to GAMEOVER below, so touching again while the target opens does nothing.
  if (GameManager::GetState() != GameManager::State::PLAYING) return;
  GameManager* gm = GameManager::instance.Get();
  if (!gm) return;
  reached_ = true;
  gm->isComplete = true;
  gm->SetState(GameManager::State::GAMEOVER);
  if (PlayHud* h = gm->hud.Get()) h->LevelCompleteComing();
  if (eng::Animator* a = animator.Get()) a->SetBool("Open", true);
}

void Target::OnOpened() {
  // Only the target the character reached finishes the level, once.
  if (!reached_) return;
  reached_ = false;
  if (GameManager* gm = GameManager::instance.Get()) gm->FinishLevel(true);
}
