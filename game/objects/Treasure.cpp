/*
 * Ends the level in two steps: the character's contact marks the game complete and starts the
 * animator, and the later AnimationEvent reports the win through FinishLevel.
 */
#include "game/objects/Treasure.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/GameManager.h"
#include "game/flow/PlayHud.h"
#include "game/flow/GameSound.h"
#include "game/player/PlayerController.h"
#include "game/ui/SoundManager.h"

void Treasure::Init() {
  // The sound switch takes it over in CheckGameState when haveSound is set.
  GameSound::Follow(sound.Get());
}

void Treasure::OnTriggerEnter2D(eng::Collider2D& other) {
  // Setting GAMEOVER below makes this test fail for later contacts, so the ending starts once.
  if (GameManager::GetState() != GameManager::State::PLAYING) return;
  PlayerController* p = GameManager::GetPlayer();
  if (!p || p->playerState != PlayerController::State::PLAY) return;
  if (!GameManager::IsPlayerTag(other.gameObject()->tag)) return;
  GameManager* gm = GameManager::instance.Get();
  // Set before SetState, so whatever reacts to GAMEOVER already sees the level as complete.
  gm->isComplete = true;
  gm->SetState(GameManager::State::GAMEOVER);
  if (PlayHud* h = gm->hud.Get()) h->LevelCompleteComing();
  if (eng::Animator* a = animator.Get()) a->SetEnabled(true);
}

void Treasure::AnimationEvent() {
  if (GameManager* gm = GameManager::instance.Get()) gm->FinishLevel(true);
  haveSound = false;
}
