/*
 * Keeps a switch's state, its checkmark and its group in step. Clicks and both setters end in Set,
 * which stores the state before telling the group and the listeners.
 */
#include "engine/ui/Toggle.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/ToggleGroup.h"

namespace eng {

Toggle::~Toggle() {
  if (ToggleGroup* g = group_.Get()) g->Unregister(this);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = group_.Get()) old->Unregister(this);
  group_ = group;
  if (group) {
    group->Register(this);
    if (isOn_) group->NotifyToggleOn(this);
  }
}

void Toggle::SetIsOn(bool on) { Set(on, true); }
void Toggle::SetIsOnWithoutNotify(bool on) { Set(on, false); }

void Toggle::Set(bool on, bool notify) {
  if (on == isOn_) {
    // Shown even without a change, as the graphic may have been assigned after the state was set.
    ShowGraphic();
    return;
  }
  isOn_ = on;
  ShowGraphic();
  // The group goes first, so listeners of the toggles it turns off run before this one's.
  if (on)
    if (ToggleGroup* g = group_.Get()) g->NotifyToggleOn(this);
  if (notify) onValueChanged.Invoke(on);
}

void Toggle::OnPointerClick(PointerEventData& /*e*/) {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  ToggleGroup* g = group_.Get();
  if (isOn_ && g && !g->allowSwitchOff) return;
  SetIsOn(!isOn_);
}

void Toggle::Start() { ShowGraphic(); }

void Toggle::OnEnable() {
  Selectable::OnEnable();
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = graphic.Get()) g->SetEnabled(isOn_);
}

}  // namespace eng
