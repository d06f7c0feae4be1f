/*
 * Shows and hides a panel through its canvas group's opacity. Awake publishes the instance, and
 * Start makes a click on the object's own button, if it has one, hide the panel.
 */
#include "game/ads/MissRewardView.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"

void MissRewardView::Awake() { Instance = this; }

void MissRewardView::Start() {
  if (auto* b = gameObject()->GetComponent<eng::Button>()) {
    // The listener holds a weak reference, so a click after the view has gone does nothing.
    eng::Ref<MissRewardView> self(this);
    b->onClick.AddListener([self] {
      if (MissRewardView* v = self.Get()) v->Hide();
    });
  }
}

void MissRewardView::Show() { SetAlpha(1.0f); }
void MissRewardView::Hide() { SetAlpha(0.0f); }

void MissRewardView::SetAlpha(float alpha) {
  auto* group = gameObject()->GetComponent<eng::CanvasGroup>();
  if (!group) group = gameObject()->AddComponent<eng::CanvasGroup>();
  group->alpha = alpha;
}
