/*
 * Rebuilds the whole readout on each update from the event system, the touches and the two scroll
 * views; a scroll view that is not set just drops its part.
 */
#include "game/ui/PointerStatus.h"

#include <string>

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

void PointerStatus::Update() {
  eng::Text* t = status.Get();
  eng::EventSystem* es = eng::EventSystem::Current();
  if (!t || !es) return;
  std::string s = std::string("Over UI: ") + (es->IsPointerOverGameObject() ? "yes" : "no");
  for (int i = 0; i < eng::Input::TouchCount(); ++i) {
    eng::Touch touch = eng::Input::GetTouch(i);
    s += ", finger " + std::to_string(touch.fingerId) + ": " + (es->IsPointerOverGameObject(touch.fingerId) ? "yes" : "no");
  }
  // to_string writes six decimals and the first four characters keep two of them: 0.537812 shows
  // as 0.53, cut and not rounded.
  if (eng::ScrollRect* l = list.Get()) s += "\nList y " + std::to_string(l->VerticalNormalizedPosition()).substr(0, 4);
  if (eng::ScrollRect* h = strip.Get()) s += ", strip x " + std::to_string(h->HorizontalNormalizedPosition()).substr(0, 4);
  t->SetText(s);
}
