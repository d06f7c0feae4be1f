#include "game/objects/Target.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/flow/GameManager.h"
#include "game/player/PlayerController.h"

void Target::OnTriggerEnter2D(eng::Collider2D& other) {
  if (!other.gameObject()->GetComponent<PlayerController>()) return;
  if (GameManager::GetState() != GameManager::State::PLAYING) return;
  GameManager::instance->SetState(GameManager::State::GAMEOVER);
  if (eng::Animator* a = animator.Get()) a->SetBool("Open", true);
}
