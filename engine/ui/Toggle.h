#pragma once

#include "engine/core/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UIEvent.h"

namespace eng {

class Graphic;
class ToggleGroup;

// An on/off switch. A click flips it (see Button for what a click is); the
// checkmark graphic is shown exactly while it is on. In a ToggleGroup,
// turning one on turns the others off.
class Toggle : public Selectable, public IPointerClickHandler {
 public:
  ~Toggle() override;

  Ref<Graphic> graphic;
  UIEvent<bool> onValueChanged;

  bool IsOn() const { return isOn_; }
  void SetIsOn(bool on);
  void SetIsOnWithoutNotify(bool on);
  ToggleGroup* Group() const { return group_.Get(); }
  void SetGroup(ToggleGroup* group);

  void OnPointerClick(PointerEventData& e) override;
  void Start() override;
  void OnEnable() override;

 private:
  void Set(bool on, bool notify);
  void ShowGraphic();
  bool isOn_ = false;
  Ref<ToggleGroup> group_;
};

}  // namespace eng
