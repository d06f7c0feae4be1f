/*
 * Sends the touching object "Dead" with the effect as a number, unless it is NONE.
 */
#include "game/objects/TrapComponent.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void TrapComponent::OnTriggerEnter2D(eng::Collider2D& other) {
  if (effect == Trap::Effect::NONE) return;
  other.gameObject()->SendMessage("Dead", static_cast<int>(effect), eng::SendMessageOptions::RequireReceiver);
}
