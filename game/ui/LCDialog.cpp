#include "game/ui/LCDialog.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/Text.h"
#include "game/flow/GameManager.h"
#include "game/flow/LevelManager.h"

void LCDialog::SetStars(int star) {
  for (int i = 0; i < 3 && i < static_cast<int>(stars.size()); ++i)
    if (eng::Selectable* s = stars[static_cast<size_t>(i)].Get()) s->SetInteractable(i < star);
}

void LCDialog::OnEnable() {
  if (titled_) return;
  titled_ = true;
  if (eng::Text* t = title.Get()) t->SetText("Level " + LevelManager::LevelToString(LevelManager::level) + " completed!");
}

TutorialDialog::TutorialDialog() {
  BindOperation("Finish", [this](const eng::Value&) { Finish(); });
}

void TutorialDialog::Update() {
  if (eng::Input::GetMouseButtonDown(0) || eng::Input::AnyTouchBegan())
    if (eng::Animator* a = anim.Get()) a->SetTrigger("Next");
}

void TutorialDialog::Finish() {
  gameObject()->SetActive(false);
  if (GameManager* gm = GameManager::instance.Get()) gm->StartGame();
}
