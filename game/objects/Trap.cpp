/*
 * Passes a contact on as "Dead" with the effect's number; NONE sends nothing.
 */
#include "game/objects/Trap.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

void Trap::OnTriggerEnter2D(eng::Collider2D& other) {
  if (effect == Effect::NONE) return;
  other.gameObject()->SendMessage("Dead", static_cast<int>(effect), eng::SendMessageOptions::DontRequireReceiver);
}
