/*
 * Counts down from the value OnEnable restores; Hide then switches the object off.
 */
#include "game/ui/HideAfter.h"

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "game/ui/Toast.h"

void HideAfter::Update() {
  left_ -= eng::GameTime::DeltaTime();
  if (left_ <= 0)
    if (auto* t = gameObject()->GetComponent<Toast>()) t->Hide();
}
