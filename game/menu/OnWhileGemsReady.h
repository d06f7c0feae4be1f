#pragma once

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"
#include "game/menu/MainMenu.h"

// The gem tab's take button is on only while the machine has gems to give.
class OnWhileGemsReady : public eng::Component {
 public:
  eng::Ref<eng::Button> button;
  eng::Ref<MainMenu> menu;

  void Update() override {
    eng::Button* b = button.Get();
    MainMenu* m = menu.Get();
    if (b && m && b->Interactable() != m->gemReady) b->SetInteractable(m->gemReady);
  }
};
