/*
 * An entering object that has a PlayerController dies as burning and the animator is switched on;
 * AnimationEvent later destroys this whole object.
 */
#include "game/objects/Explode.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/physics/Collider2D.h"
#include "game/player/PlayerController.h"

void Explode::OnTriggerEnter2D(eng::Collider2D& other) {
  PlayerController* player = other.gameObject()->GetComponent<PlayerController>();
  if (!player) return;
  player->Dead(PlayerController::BURNING_DEAD);
  if (eng::Animator* a = animator.Get()) a->SetEnabled(true);
}

void Explode::AnimationEvent() { eng::Runtime::Current().Destroy(gameObject()); }
