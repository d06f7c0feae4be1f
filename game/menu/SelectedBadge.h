#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/Button.h"

// The "Selected" badge of a shop entry: shown while the entry's button is
// off, which is exactly while the entry is the selected one.
class SelectedBadge : public eng::Component {
 public:
  eng::Ref<eng::Button> button;
  eng::Ref<eng::GameObject> badge;

  void Update() override {
    eng::Button* b = button.Get();
    eng::GameObject* o = badge.Get();
    if (!b || !o) return;
    const bool selected = !b->Interactable();
    if (o->ActiveSelf() != selected) o->SetActive(selected);
  }
};
