/*
 * Animates a bar between two widths. ToggleMenu flips the state, changes the sprite and icon
 * position at once and raises isToggling; Update then resizes the content frame by frame and
 * clears the flag on arrival. Start measures the open width before it toggles, because opening
 * uses that width as its target.
 */
#include "game/menu/HorizontalPopoutMenu.h"

#include <cmath>

#include "engine/core/Log.h"
#include "engine/core/Runtime.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

void HorizontalPopoutMenu::Start() {
  if (eng::RectTransform* r = content.Get()) width = r->Size().x;
  // A bar authored open starts closing at once.
  if (isOn) ToggleMenu();
  if (eng::Image* icon = iconGraphic.Get()) {
    eng::Vector2 p = icon->rectTransform()->anchoredPosition;
    iconPosition = {p.x, p.y, 0};
  }
}

void HorizontalPopoutMenu::ToggleMenu() {
  isToggling = true;
  isOn = !isOn;
  if (eng::Image* bg = targetGraphic.Get()) bg->SetSprite(isOn ? enableSprite : disableSprite);
  if (eng::Image* icon = iconGraphic.Get()) {
    eng::Vector3 p =
        isOn ? iconPosition : eng::Vector3{iconPosition.x + iconOffset.x, iconPosition.y + iconOffset.y, 0};
    icon->rectTransform()->anchoredPosition = {p.x, p.y};
  }
}

void HorizontalPopoutMenu::Update() {
  if (!isToggling) return;
  eng::RectTransform* r = content.Get();
  if (!r) {
    isToggling = false;
    return;
  }
  eng::Vector2 size = r->Size();
  float w = size.x;
  const float h = size.y;
  // A closed bar is exactly as wide as it is tall.
  const float target = isOn ? width : h;
  // Each frame covers DeltaTime * speed of the gap: at speed 10 and 0.02 s a fifth of it, so from
  // 200 toward 100 the next width is 180. The steps shrink with the gap, so the last 10 units are
  // taken at once.
  if (std::fabs(w - target) > 10) {
    w = eng::Mathf::Lerp(w, target, eng::GameTime::DeltaTime() * speed);
  } else {
    w = target;
    isToggling = false;
  }
  r->SetSizeWithCurrentAnchors(0, w);
  r->SetSizeWithCurrentAnchors(1, h);
}

void HorizontalPopoutMenu::OnPointerClick(eng::PointerEventData&) { ToggleMenu(); }

void HorizontalPopoutMenu::OnBeginDrag(eng::PointerEventData&) {}

void HorizontalPopoutMenu::OnDrag(eng::PointerEventData&) { eng::Log::Info("Drag"); }

void HorizontalPopoutMenu::OnEndDrag(eng::PointerEventData&) {}
