/*
 * Titles the dialog and lights its stars; the first SetTitle call writes the text, and titled_
 * makes later calls do nothing.
 */
#include "game/ui/LCDialog.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/flow/LevelManager.h"
#include "game/flow/RunState.h"

void LCDialog::SetStars(int star) {
  // SetStars(2) makes stars 0 and 1 interactable and star 2 not; a list shorter than three ends
  // the loop early.
  for (int i = 0; i < 3 && i < static_cast<int>(stars.size()); ++i)
    if (eng::Selectable* s = stars[static_cast<size_t>(i)].Get()) s->SetInteractable(i < star);
}

void LCDialog::OnEnable() { SetTitle(); }

void LCDialog::SetTitle() {
  if (titled_) return;
  titled_ = true;
  if (eng::Text* t = title.Get())
    t->SetText(RunState::Current().IsPlayTest() ? std::string(kPlayTestTitle)
                                                : "Level " + LevelManager::LevelToString(LevelManager::level) + " completed!");
}
