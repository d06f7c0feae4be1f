#include "engine/ui/Selectable.h"

#include "engine/core/GameObject.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

namespace eng {

void Selectable::SetInteractable(bool on) {
  if (interactable_ == on) return;
  interactable_ = on;
  if (!on) pressCount_ = 0;
  ApplyLook();
}

bool Selectable::IsInteractable() const { return interactable_ && CanvasGroup::InteractableAt(gameObject()); }

void Selectable::OnPointerDown(PointerEventData& /*e*/) {
  if (!IsInteractable()) return;
  ++pressCount_;
  ApplyLook();
}

void Selectable::OnPointerUp(PointerEventData& /*e*/) {
  if (pressCount_ > 0) --pressCount_;
  ApplyLook();
}

void Selectable::Awake() {
  if (!targetGraphic) targetGraphic = gameObject()->GetComponent<Graphic>();
}

void Selectable::OnEnable() { ApplyLook(); }

void Selectable::OnDisable() {
  pressCount_ = 0;
  ApplyLook();
}

void Selectable::Update() { ApplyLook(); }

void Selectable::ApplyLook() {
  Graphic* g = targetGraphic.Get();
  if (!g) return;
  const bool usable = IsInteractable();
  const bool pressed = usable && pressCount_ > 0;
  switch (transition) {
    case Transition::None:
      g->SetTransitionTint(Color::White());
      break;
    case Transition::ColorTint:
      g->SetTransitionTint(!usable ? disabledColor : pressed ? pressedColor : normalColor);
      break;
    case Transition::SpriteSwap:
      g->SetTransitionTint(Color::White());
      if (auto* img = dynamic_cast<Image*>(g)) img->SetOverrideSprite(!usable ? disabledSprite : pressed ? pressedSprite : "");
      break;
  }
}

}  // namespace eng
