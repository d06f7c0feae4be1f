/*
 * Turns presses into "Next" triggers for the animator, which alone keeps track of the page; Finish
 * closes the panel before it starts the game.
 */
#include "game/ui/TutorialDialog.h"

#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/input/Input.h"
#include "game/flow/GameManager.h"

TutorialDialog::TutorialDialog() {
  BindOperation("Finish", [this](const eng::Value&) { Finish(); });
}

void TutorialDialog::Update() {
  // One condition covers mouse and touch, so a tap reported as both sets the trigger once.
  if (eng::Input::GetMouseButtonDown(0) || eng::Input::AnyTouchBegan())
    if (eng::Animator* a = anim.Get()) a->SetTrigger("Next");
}

void TutorialDialog::Finish() {
  gameObject()->SetActive(false);
  if (GameManager* gm = GameManager::instance.Get()) gm->StartGame();
}
