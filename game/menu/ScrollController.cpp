/*
 * Moves the map between whole sections, at once through SetPosition or over several frames through
 * ScrollTo and Update. A finished drag and the callback form of ScrollTo both set a target that
 * Update approaches; on arrival it stores the section and runs the pending action. While
 * isScrolling is set, the target cannot be replaced.
 */
#include "game/menu/ScrollController.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Runtime.h"
#include "engine/platform/Prefs.h"
#include "engine/ui/ScrollRect.h"
#include "game/flow/Strings.h"

void ScrollController::Start() {
  scrollRect = gameObject()->GetComponent<eng::ScrollRect>();
  if (eng::ScrollRect* s = scrollRect.Get()) {
    eng::Ref<ScrollController> self(this);
    s->onEndDrag.AddListener([self] {
      if (ScrollController* c = self.Get()) c->OnEndDrag();
    });
  }
  SetPosition(eng::Prefs::GetInt(Strings::MAP_POSITION, 0));
}

int ScrollController::GetMaxPosition() const {
  int level = eng::Prefs::GetInt(Strings::CURRENT_LEVEL, 0);
  // The bounds are exclusive: level 30 still gives section 0, and level 31 gives 1.
  if (level > 90) return 3;
  if (level > 60) return 2;
  if (level > 30) return 1;
  return 0;
}

void ScrollController::set_currentPosition(int value) { _currentPosition = std::clamp(value, 0, GetMaxPosition()); }

void ScrollController::SetPosition(int p) {
  if (eng::ScrollRect* s = scrollRect.Get())
    s->SetVerticalNormalizedPosition(static_cast<float>(p) / static_cast<float>(fragmentCount - 1));
  set_currentPosition(p);
}

void ScrollController::ScrollTo(int position, float speed) {
  if (isScrolling) return;
  isScrolling = true;
  targetId = position;
  target = static_cast<float>(position) / static_cast<float>(fragmentCount - 1);
  scrollSpeed = speed;
}

void ScrollController::ScrollTo(std::function<void()> action) {
  // Stored before the scroll is requested, so the action is kept even if that request is refused;
  // it replaces one still waiting.
  toogleActionAfterScroll = std::move(action);
  ScrollTo(GetMaxPosition(), 0.25f);
}

void ScrollController::OnEndDrag() {
  eng::ScrollRect* s = scrollRect.Get();
  if (!s) return;
  double y = s->VerticalNormalizedPosition();
  int c = currentPosition();
  double n = fragmentCount;
  // Distance from the current section, scaled by the section count. With 4 sections, section 1 and
  // y = 0.4, (0.4 - 0.333) * 4 is about 0.27; that is above 0.1, so the map moves on to section 2
  // if progress allows, and otherwise snaps back.
  double d = (y - c / (n - 1)) * n;
  if (d > 0.1)
    set_currentPosition(c + 1);
  else if (d < -0.1)
    set_currentPosition(c - 1);
  ScrollTo(currentPosition(), 1.0f);
}

void ScrollController::Update() {
  if (!isScrolling) return;
  eng::ScrollRect* s = scrollRect.Get();
  if (!s) return;
  float y = s->VerticalNormalizedPosition();
  float step = scrollSpeed * eng::GameTime::DeltaTime();
  float rest = target - y;
  // The last step lands exactly on the target; a full step could overshoot and swing around it.
  y = std::fabs(rest) <= step ? target : y + (rest > 0 ? step : -step);
  s->SetVerticalNormalizedPosition(y);
  if (std::fabs(target - s->VerticalNormalizedPosition()) >= 0.001f) return;
  s->SetVerticalNormalizedPosition(target);
  set_currentPosition(targetId);
  isScrolling = false;
  eng::Prefs::SetInt(Strings::MAP_POSITION, currentPosition());
  if (toogleActionAfterScroll) {
    // Moved out and cleared before the call, so an action that requests another scroll with its
    // own callback does not have that callback wiped.
    auto action = std::move(toogleActionAfterScroll);
    toogleActionAfterScroll = nullptr;
    action();
  }
}
