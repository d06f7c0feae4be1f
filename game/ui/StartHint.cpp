/*
 * Asks ShouldShow at start and on each update, and switches the hint to match.
 */
#include "game/ui/StartHint.h"

#include "engine/core/GameObject.h"
#include "game/flow/GameManager.h"
#include "game/ui/Dialog.h"

bool StartHint::ShouldShow() const {
  GameManager* gm = GameManager::instance.Get();
  if (!gm || gm->state != GameManager::State::START || gm->unplayable) return false;
  // Unset entries are skipped, and a single open dialog is enough to hide the hint.
  for (const auto& r : over)
    if (Dialog* d = r.Get(); d && d->IsShown()) return false;
  return true;
}

void StartHint::Show() {
  eng::GameObject* h = hint.Get();
  if (!h) return;
  const bool show = ShouldShow();
  if (h->ActiveSelf() != show) h->SetActive(show);
}
