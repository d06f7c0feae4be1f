/*
 * Whatever enters is sent "Dead", with no check that it is the character.
 */
#include "game/objects/FallZone.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "game/player/DeathEffect.h"

void FallZone::OnTriggerEnter2D(eng::Collider2D& other) {
  other.gameObject()->SendMessage("Dead", static_cast<int>(DeathEffect::DEAD));
}
