#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/ui/PointerHandlers.h"

namespace eng {

class Graphic;

// Base of the widgets the player presses (buttons, toggles, input fields),
// and on its own a widget whose only state is its look: the interactable
// flag greys it out (the lit/unlit stars are Selectables).
//
// The look goes to the target graphic (by default the first graphic on the
// same object): ColorTint multiplies it by normalColor, pressedColor or
// disabledColor; SpriteSwap shows pressedSprite / disabledSprite on a
// target Image. A Selectable is interactable when its own flag is set and
// no enclosing CanvasGroup says otherwise.
class Selectable : public Component, public IPointerDownHandler, public IPointerUpHandler {
 public:
  enum class Transition { None, ColorTint, SpriteSwap };

  Transition transition = Transition::ColorTint;
  Ref<Graphic> targetGraphic;
  Color normalColor{1, 1, 1, 1};
  Color pressedColor{0.78f, 0.78f, 0.78f, 1};
  Color disabledColor{0.55f, 0.55f, 0.55f, 0.6f};
  std::string pressedSprite;
  std::string disabledSprite;

  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on);
  bool IsInteractable() const;
  bool IsPressed() const { return pressCount_ > 0; }

  void OnPointerDown(PointerEventData& e) override;
  void OnPointerUp(PointerEventData& e) override;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Update() override;

  // Brings the target graphic's look in line with the state now.
  void ApplyLook();

 private:
  bool interactable_ = true;
  int pressCount_ = 0;
};

}  // namespace eng
