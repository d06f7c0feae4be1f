/*
 * The small threshold counts a panel faded almost to zero as invisible.
 */
#include "game/ui/TapsWhileVisible.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"

void TapsWhileVisible::Update() {
  if (auto* g = gameObject()->GetComponent<eng::CanvasGroup>()) g->blocksRaycasts = g->alpha > 0.001f;
}
