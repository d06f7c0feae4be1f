/*
 * Holds the toggles that registered themselves and, when one reports turning on, switches off the
 * others through their own setters.
 */
#include "engine/ui/ToggleGroup.h"

#include <algorithm>

#include "engine/ui/Toggle.h"

namespace eng {

void ToggleGroup::Register(Toggle* t) {
  if (!t) return;
  for (auto& r : toggles_)
    if (r.Get() == t) return;
  toggles_.emplace_back(t);
}

void ToggleGroup::Unregister(Toggle* t) {
  // Also sweeps out references whose toggle is gone.
  toggles_.erase(std::remove_if(toggles_.begin(), toggles_.end(), [t](const Ref<Toggle>& r) { return !r || r.Get() == t; }),
                 toggles_.end());
}

void ToggleGroup::NotifyToggleOn(Toggle* on) {
  // SetIsOn runs listeners, which may register or unregister toggles; walking a copy keeps the
  // loop valid.
  std::vector<Ref<Toggle>> copy = toggles_;
  for (auto& r : copy)
    if (Toggle* t = r.Get(); t && t != on && t->IsOn()) t->SetIsOn(false);
}

bool ToggleGroup::AnyTogglesOn() const { return ActiveToggle() != nullptr; }

Toggle* ToggleGroup::ActiveToggle() const {
  for (const auto& r : toggles_)
    if (Toggle* t = r.Get(); t && t->IsOn()) return t;
  return nullptr;
}

}  // namespace eng
